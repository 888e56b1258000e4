// The readings given before MeCab: numbers with what they count, Latin
// capitals, the bus vocabulary with its context rules, and the longest
// match first when dictionaries are added.

#include "readings/BusVocabulary.h"
#include "readings/ReadingRules.h"

#include <gtest/gtest.h>
#include <vector>

using namespace yorne;

namespace {

struct Case {
    const char* text;
    const char* prepared;
};

void expectPrepared(const ReadingTable& table, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(applyReadingRules(QString::fromUtf8(c.text), table).toStdString(), c.prepared) << c.text;
}

} // namespace

TEST(ReadingRules, NumbersAreReadAsAJapaneseSpeakerSaysThem)
{
    const struct {
        const char* digits;
        const char* reading;
    } cases[] = {
        {"0", "ゼロ"},
        {"7", "ナナ"},
        {"10", "ジュウ"},
        {"14", "ジュウヨン"},
        {"120", "ヒャクニジュウ"},
        {"230", "ニヒャクサンジュウ"},
        {"300", "サンビャク"},
        {"600", "ロッピャク"},
        {"800", "ハッピャク"},
        {"1000", "セン"},
        {"3000", "サンゼン"},
        {"8000", "ハッセン"},
        {"10000", "イチマン"},
        {"15000", "イチマンゴセン"},
        {"100000000", "イチオク"},
        {"230000005", "ニオクサンゼンマンゴ"},
        {"9999999999999999",
         "キュウセンキュウヒャクキュウジュウキュウチョウキュウセンキュウヒャクキュウジュウキュウオク"
         "キュウセンキュウヒャクキュウジュウキュウマンキュウセンキュウヒャクキュウジュウキュウ"},
        {"12345678901234567", ""}, // too long
        {"12a", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberReading(QString::fromUtf8(c.digits)).toStdString(), c.reading) << c.digits;
}

TEST(ReadingRules, ACountedNumberTakesTheSoundOfWhatItCounts)
{
    const ReadingTable none;
    expectPrepared(none, {
                             {"230円", "ニヒャクサンジュウエン"},
                             {"1,000円札", "センエンサツ"},
                             {"5,000円", "ゴセンエン"},
                             {"4円", "ヨエン"},
                             {"100円玉", "ヒャクエンダマ"},
                             {"10時15分", "ジュウジジュウゴフン"},
                             {"4時", "ヨジ"},
                             {"7時", "シチジ"},
                             {"9時", "クジ"},
                             {"14時", "ジュウヨジ"},
                             {"1時間", "イチジカン"},
                             {"1分", "イップン"},
                             {"3分", "サンプン"},
                             {"4分", "ヨンプン"},
                             {"6分", "ロップン"},
                             {"8分", "ハップン"},
                             {"10分", "ジュップン"},
                             {"20分", "ニジュップン"},
                             {"5分", "ゴフン"},
                             {"1本", "イッポン"},
                             {"3本", "サンボン"},
                             {"1人", "ヒトリ"},
                             {"2人", "フタリ"},
                             {"4人", "ヨニン"},
                             {"3階", "サンガイ"},
                             {"1丁目", "イッチョウメ"},
                             {"北4条", "北ヨジョウ"},
                             {"24条", "ニジュウヨジョウ"},
                             {"7条", "ナナジョウ"},
                             {"3番のりば", "サンバンのりば"},
                             {"12系統", "ジュウニケイトウ"},
                             {"2番線", "ニバンセン"},
                             {"4月", "シガツ"},
                             {"3.5km", "サンテンゴキロメートル"},
                             {"2.5", "ニテンゴ"},
                             {"10:15発", "ジュウジジュウゴフン発"},
                             {"8:00", "ハチジ"},
                             {"25:00", "ニジュウゴ:ゼロゼロ"}, // no time
                             {"0120", "ゼロイチニゼロ"},       // a code, digit by digit
                             {"1,00", "イチ,ゼロゼロ"},        // no thousands separator
                             {"3ml", "サンml"},
                             {"3m先", "サンメートル先"},
                             {"3ヶ月", "サンカゲツ"},
                             {"1か月", "イッカゲツ"},
                             {"6ヶ所", "ロッカショ"},
                         });
}

TEST(ReadingRules, DaysDatesPercentsAndYearsAreReadAsAnnouncementsSayThem)
{
    const ReadingTable none;
    expectPrepared(none, {
                             // Dates: the first after 月 is ツイタチ, a day on its own イチニチ.
                             {"4月1日", "シガツツイタチ"},
                             {"1日", "イチニチ"},
                             {"2日", "フツカ"},
                             {"3日", "ミッカ"},
                             {"4日", "ヨッカ"},
                             {"8日", "ヨウカ"},
                             {"10日", "トオカ"},
                             {"14日", "ジュウヨッカ"},
                             {"17日", "ジュウシチニチ"},
                             {"19日", "ジュウクニチ"},
                             {"20日", "ハツカ"},
                             {"24日", "ニジュウヨッカ"},
                             {"31日", "サンジュウイチニチ"},
                             {"2日間", "フツカカン"},
                             {"1日間", "イチニチカン"},
                             {"3日目", "ミッカメ"},
                             {"午前0時", "午前レイジ"},
                             {"0時30分", "レイジサンジュップン"},
                             {"1%", "イッパーセント"},
                             {"3%", "サンパーセント"},
                             {"6%", "ロッパーセント"},
                             {"8%", "ハッパーセント"},
                             {"10%", "ジュッパーセント"},
                             {"80%", "ハチジュッパーセント"},
                             {"100%", "ヒャクパーセント"},
                             {"4本", "ヨンホン"},
                             {"3本", "サンボン"},
                             {"4階", "ヨンカイ"},
                             {"2027年", "ニセンニジュウナナネン"},
                             {"4年", "ヨネン"},
                             {"6番のりば", "ロクバンのりば"},
                             {"30分の発車", "サンジュップンの発車"},
                         });
}

TEST(ReadingRules, CapitalsAreReadAsLetterNames)
{
    const ReadingTable none;
    expectPrepared(none, {
                             {"JR線", "ジェイアール線"},
                             {"ICカード", "アイシーカード"},
                             {"A系統", "エー系統"},
                             {"ＪＲ", "ジェイアール"}, // full-width forms first become plain ones
                             {"２３０円", "ニヒャクサンジュウエン"},
                             {"ｶﾀｶﾅ", "カタカナ"},
                             {"Bus", "Bus"},       // a word, not letters
                             {"ABCDEF", "ABCDEF"}, // too long to spell
                         });
}

TEST(ReadingRules, TheBusVocabularyReadsTheCommonPhrasesRight)
{
    const ReadingTable bus = busReadingTable();
    expectPrepared(bus, {
                            {"次は市役所前です。お降りの方はお知らせください。",
                             "次はシヤクショ前です。オオリノカタはオシラセクダサイ。"},
                            {"お降りの際は", "オオリノサイは"},
                            {"おいでの方は", "おいでのカタは"},
                            {"体の不自由な方に", "体のフジユウなカタに"},
                            {"両方", "両方"},                         // 方 after a kanji is left to MeCab
                            {"大学方面行き", "ダイガクホウメンユキ"}, // the direction
                            {"駅へ行きます", "駅へ行きます"},         // 行き after kana is going
                            {"中央駅止まり", "中央駅ドマリ"},
                            {"県庁前行き", "ケンチョウマエユキ"}, // 前 before ユキ is no prefix ゼン
                            {"駅前行き", "エキマエユキ"},
                            {"バスが止まります", "バスが止まります"},
                            {"運賃表示器", "ウンチンヒョウジキ"}, // the longer word wins
                            {"池ノ上、星ヶ丘、関ケ原", "池ノウエ、星ガ丘、関ガハラ"},
                            {"ノ上", "ノ上"}, // after nothing: not a name
                            {"ケーキ", "ケーキ"},
                        });
    EXPECT_GT(bus.size(), 150);
}

TEST(ReadingRules, ADictionaryEntryReplacesEveryBuiltInReadingOfItsForm)
{
    ReadingTable table = busReadingTable();
    table.add(QList<ReadingEntry>{{QStringLiteral("方"), QStringLiteral("ほう")},
                                  {QStringLiteral("髙田橋"), QStringLiteral("たかたばし")},
                                  {QStringLiteral("中央駅前"), QStringLiteral("ちゅうおうえきまえ")}});
    expectPrepared(table, {
                              {"お越しの方", "オコシのホウ"},
                              {"両方", "両ホウ"},
                              {"高田橋", "タカタバシ"}, // the entry's form is unified too
                              {"髙田橋", "タカタバシ"},
                              {"中央駅前", "チュウオウエキマエ"}, // longer than 駅前
                              {"お降りの方", "オオリノカタ"},     // a longer built-in phrase still wins
                          });
    // A later entry for the same form replaces the earlier one.
    const qsizetype before = table.size();
    table.add(QList<ReadingEntry>{{QStringLiteral("中央駅前"), QStringLiteral("チュウオウエキ")}});
    EXPECT_EQ(table.size(), before);
    expectPrepared(table, {{"中央駅前", "チュウオウエキ"}});
}

namespace {

// A word of a hand-made analysis: where it stands and its pronunciation.
struct Word {
    qsizetype begin, end;
    const char* pron;
};

QString featureOf(const char* pron)
{
    const QString p = QString::fromUtf8(pron);
    return QStringLiteral("名詞,一般,*,*,*,*,*,%1,%1").arg(p);
}

} // namespace

// An entry of a reading dictionary may end inside one of MeCab's words when
// the lattice also holds the rest of that word as a word of its own (names
// take their suffixes after them); the rest keeps the lattice's reading that
// completes MeCab's reading of the whole word. A built-in rule never does,
// and an entry never starts inside a word nor leaves a rest MeCab does not
// know.
TEST(ReadingRules, ADictionaryEntryMayEndWhereTheLatticeSplitsACompound)
{
    struct Split {
        const char* text;
        std::vector<Word> best;
        std::vector<std::pair<Word, int>> lattice; // every known word with its cost
        const char* surface;
        const char* reading;
        bool dictionary;
        const char* pieces; // begin-end:reading, joined by blanks
    };
    const std::vector<Split> cases = {
        // 小倉|駅前|に; the lattice also has 駅 and 前 (as the noun マエ and the prefix ゼン)
        {"小倉駅前に",
         {{0, 2, "オグラ"}, {2, 4, "エキマエ"}, {4, 5, "ニ"}},
         {{{2, 3, "エキ"}, 300}, {{3, 4, "ゼン"}, 100}, {{3, 4, "マエ"}, 500}},
         "小倉駅",
         "こくらえき",
         true,
         "0-3:コクラエキ 3-4:マエ"},
        {"小倉駅前に",
         {{0, 2, "オグラ"}, {2, 4, "エキマエ"}, {4, 5, "ニ"}},
         {{{2, 3, "エキ"}, 300}, {{3, 4, "マエ"}, 500}},
         "小倉駅",
         "こくらえき",
         false,
         ""},
        // no reading of the rest completes the whole word's: the likeliest one
        {"観音寺市役所前",
         {{0, 3, "カンノンジ"}, {3, 7, "シヤクショマエ"}},
         {{{6, 7, "ゼン"}, 900}, {{6, 7, "サキ"}, 200}},
         "観音寺市役所",
         "かんおんじしやくしょ",
         true,
         "0-6:カンオンジシヤクショ 6-7:サキ"},
        // the rest 留所 is no word: 停留所 stays whole
        {"各停留所",
         {{0, 1, "カク"}, {1, 4, "テイリュウジョ"}},
         {{{1, 2, "テイ"}, 100}, {{2, 3, "ル"}, 100}},
         "各停",
         "かくてい",
         true,
         ""},
        // an entry that would start inside 美術館
        {"美術館前",
         {{0, 3, "ビジュツカン"}, {3, 4, "マエ"}},
         {{{0, 2, "ビジュツ"}, 100}, {{2, 3, "カン"}, 100}},
         "館前",
         "たてまえ",
         true,
         ""},
        // a whole word as MeCab chose it, as before
        {"美術館前",
         {{0, 3, "ビジュツカン"}, {3, 4, "マエ"}},
         {},
         "美術館",
         "びじゅつかん",
         true,
         "0-3:ビジュツカン"},
    };
    for (const Split& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QList<WordSpan> spans;
        for (const Word& w : c.best)
            spans.append({w.begin, w.end, text.sliced(w.begin, w.end - w.begin), featureOf(w.pron), false});
        WordBounds bounds(text, spans);
        QList<WordBounds::LatticeSpan> lattice;
        for (const auto& [w, cost] : c.lattice)
            lattice.append({w.begin, w.end, featureOf(w.pron), cost});
        for (const Word& w : c.best)
            lattice.append({w.begin, w.end, featureOf(w.pron), 0});
        bounds.setLatticeWords(lattice);
        ReadingTable table;
        if (c.dictionary)
            table.add(QList<ReadingEntry>{{QString::fromUtf8(c.surface), QString::fromUtf8(c.reading)}});
        else
            table.add(ReadingRule{QString::fromUtf8(c.surface), QString::fromUtf8(c.reading)});
        QStringList got;
        for (const ReadPiece& p : readingPieces(text, table, bounds))
            got << QStringLiteral("%1-%2:%3").arg(p.begin).arg(p.end).arg(p.reading);
        EXPECT_EQ(got.join(QLatin1Char(' ')).toStdString(), c.pieces) << c.text << " " << c.surface;
    }
}
