// Place names MeCab's dictionary does not know as a whole or reads as a
// common word: first on lattices written by hand (no dictionary needed),
// then as the voice reads them with the system's dictionary.

#include "readings/BusVocabulary.h"
#include "readings/PlaceLexicon.h"
#include "readings/PlaceNames.h"
#include "speech/MeCabReader.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace yorne;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// A lattice written word by word: the words of MeCab's choice in order,
// then those it passed over. Every connection costs the same.
class Lattice {
public:
    explicit Lattice(const char* text) : text(u(text))
    {
        lattice.connection = [](int, int) { return 0; };
    }
    // The next word of MeCab's choice.
    Lattice& word(const char* surface, const char* feature, bool unknown = false)
    {
        const LatticeWord w = make(pos, surface, feature, 5000, unknown);
        pos = w.end;
        lattice.best.append(w);
        lattice.words.append(w);
        return *this;
    }
    // Another word the dictionary offers at begin.
    Lattice& other(qsizetype begin, const char* surface, const char* feature, int cost)
    {
        lattice.words.append(make(begin, surface, feature, cost, false));
        return *this;
    }
    // What the place names read: "surface=reading" for each piece.
    QStringList read(const QList<ReadPiece>& taken = {}) const
    {
        QStringList out;
        for (const ReadPiece& p : placeNamePieces(text, lattice, taken))
            out << text.mid(p.begin, p.end - p.begin) + u("=") + p.reading;
        return out;
    }

    QString text;
    PlaceLattice lattice;

private:
    LatticeWord make(qsizetype begin, const char* surface, const char* feature, int cost, bool unknown)
    {
        const QString s = u(surface);
        EXPECT_EQ(text.mid(begin, s.size()), s) << surface;
        return {begin, begin + s.size(), s, u(feature), 1, 1, cost, unknown};
    }
    qsizetype pos = 0;
};

const char kNoun[] = "名詞,一般,*,*,*,*,";
std::string noun(const char* rest)
{
    return std::string(kNoun) + rest;
}

} // namespace

TEST(PlaceNames, ThePartsOfASplitNameAreReadAsInNames)
{
    const std::string tsugi = noun("次,ツギ,ツギ");
    const char* wa = "助詞,係助詞,*,*,*,*,は,ハ,ワ";
    const char* ten = "記号,読点,*,*,*,*,、,、,、";
    const char* desu = "助動詞,*,*,*,特殊・デス,基本形,です,デス,デス";
    auto sentence = [&](const char* text) {
        Lattice l(text);
        l.word("次", tsugi.c_str()).word("は", wa).word("、", ten);
        return l;
    };
    struct Case {
        Lattice lattice;
        QStringList read;
    };
    Case cases[] = {
        // 橋, 坂, 町 after a word.
        {sentence("次は、駒込橋です")
             .word("駒込", "名詞,固有名詞,人名,姓,*,*,駒込,コマゴメ,コマゴメ")
             .word("橋", "名詞,接尾,一般,*,*,*,橋,キョウ,キョー")
             .word("です", desu),
         {u("駒込橋=コマゴメバシ")}},
        {sentence("次は、梨坂です")
             .word("梨", noun("梨,ナシ,ナシ").c_str())
             .word("坂", "名詞,一般,*,*,*,*,坂,サカ,サカ")
             .word("です", desu),
         {u("梨坂=ナシザカ")}},
        {sentence("次は、錦町です")
             .word("錦", "名詞,固有名詞,地域,一般,*,*,錦,ニシキ,ニシキ")
             .word("町", "名詞,接尾,地域,*,*,*,町,マチ,マチ")
             .word("です", desu),
         {u("錦町=ニシキチョウ")}},
        // A market town keeps MeCab's マチ; a numeral before 橋 its ハシ.
        {sentence("次は、十日町です")
             .word("十日", "名詞,副詞可能,*,*,*,*,十日,トオカ,トーカ")
             .word("町", "名詞,接尾,地域,*,*,*,町,マチ,マチ")
             .word("です", desu),
         {}},
        {sentence("次は、八橋です")
             .word("八", "名詞,数,*,*,*,*,八,ハチ,ハチ")
             .word("橋", "名詞,接尾,一般,*,*,*,橋,キョウ,キョー")
             .word("です", desu),
         {}},
        // ヶ as ガ and the native reading after it; a numeral before ツ.
        {sentence("次は、鷹ヶ峰です")
             .word("鷹", noun("鷹,タカ,タカ").c_str())
             .word("ヶ", "名詞,一般,*,*,*,*,*", true)
             .word("峰", "名詞,接尾,一般,*,*,*,峰,ホウ,ホー")
             .word("です", desu),
         {u("鷹ヶ峰=タカガミネ")}},
        {sentence("次は、四ツ角です")
             .word("四", "名詞,数,*,*,*,*,四,ヨン,ヨン")
             .word("ツ", "名詞,一般,*,*,*,*,*", true)
             .word("角", "名詞,接尾,一般,*,*,*,角,カク,カク")
             .word("です", desu),
         {u("四ツ角=ヨツカド")}},
        // The rows of a grid town.
        {sentence("次は、旭川四条です")
             .word("旭川", "名詞,固有名詞,地域,一般,*,*,旭川,アサヒカワ,アサヒカワ")
             .word("四", "名詞,数,*,*,*,*,四,ヨン,ヨン")
             .word("条", "名詞,接尾,助数詞,*,*,*,条,ジョウ,ジョー")
             .word("です", desu),
         {u("旭川四条=アサヒカワヨジョー")}},
        // The first word of a run is no suffix: 橋 on its own is ハシ.
        {Lattice("橋を")
             .word("橋", noun("橋,ハシ,ハシ").c_str())
             .word("を", "助詞,格助詞,一般,*,*,*,を,ヲ,ヲ"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lattice.text.toStdString());
        EXPECT_EQ(c.lattice.read(), c.read);
    }
}

TEST(PlaceNames, ACommonWordIsReadAsTheNameOfTheSameCharactersOnlyWhereAStopNameStands)
{
    auto withNames = [](Lattice l, qsizetype at) {
        return l.other(at, "一色", "名詞,固有名詞,地域,一般,*,*,一色,イッシキ,イッシキ", 7000)
            .other(at, "一色", "名詞,固有名詞,地域,一般,*,*,一色,イシキ,イシキ", 7200)
            .other(at, "一", "名詞,数,*,*,*,*,一,イチ,イチ", 3000);
    };
    const std::string isshoku = noun("一色,イッショク,イッショク");
    Lattice next = withNames(Lattice("次は、一色です")
                                 .word("次", noun("次,ツギ,ツギ").c_str())
                                 .word("は", "助詞,係助詞,*,*,*,*,は,ハ,ワ")
                                 .word("、", "記号,読点,*,*,*,*,、,、,、")
                                 .word("一色", isshoku.c_str())
                                 .word("です", "助動詞,*,*,*,特殊・デス,基本形,です,デス,デス"),
                             3);
    EXPECT_EQ(next.read(), QStringList{u("一色=イッシキ")}); // the cheaper of the names
    Lattice bound = withNames(
        Lattice("一色行き").word("一色", isshoku.c_str()).word("行き", "名詞,一般,*,*,*,*,行き,ユキ,ユキ"),
        0);
    EXPECT_EQ(bound.read(), QStringList{u("一色=イッシキ")});
    // Elsewhere the common word stays.
    Lattice plain = withNames(Lattice("一色の花")
                                  .word("一色", isshoku.c_str())
                                  .word("の", "助詞,連体化,*,*,*,*,の,ノ,ノ")
                                  .word("花", noun("花,ハナ,ハナ").c_str()),
                              0);
    EXPECT_EQ(plain.read(), QStringList());
    // Nor where the reading rules read it.
    EXPECT_EQ(next.read({{3, 5, u("ヒトイロ")}}), QStringList());
}

// Where a stop name stands, the reading the dictionary's kinds of entry of
// the same characters agree on.
TEST(PlaceNames, AStopNameIsReadAsMostKindsOfEntryOfItsCharactersReadIt)
{
    const char* place = "名詞,固有名詞,地域,一般,*,*,";
    const char* family = "名詞,固有名詞,人名,姓,*,*,";
    const char* given = "名詞,固有名詞,人名,名,*,*,";
    const char* thing = "名詞,固有名詞,一般,*,*,*,";
    const char* common = "名詞,一般,*,*,*,*,";
    struct Entry {
        const char* kind;
        const char* reading;
        int cost;
    };
    struct Case {
        const char* name;
        Entry best; // MeCab's choice
        std::vector<Entry> others;
        QStringList read;
    } cases[] = {
        // A common word and a place agree over a place's rarer reading.
        {"神楽", {common, "カグラ", 0}, {{place, "ジンラク", 8738}, {place, "カグラ", 8741}}, {}},
        // Over the common word, where the names agree.
        {"水上",
         {common, "スイジョー", 0},
         {{common, "ミナカミ", 6086},
          {family, "ミズカミ", 7180},
          {place, "ミズカミ", 8521},
          {place, "ミナカミ", 9396},
          {thing, "ミナカミ", 9152}},
         {u("水上=ミナカミ")}},
        // A given name is no stop's name; a given name alone leaves MeCab's.
        {"康生", {given, "ヤスオ", 0}, {{place, "コーセイ", 8642}}, {u("康生=コーセイ")}},
        {"愛子", {given, "アイコ", 0}, {{common, "イトシゴ", 6484}}, {}},
        // As many kinds each: a place's reading first, then a family name's.
        {"雑色",
         {common, "ザッショク", 0},
         {{common, "ゾウシキ", 6278}, {place, "ゾウシキ", 10188}, {thing, "ザッショク", 7156}},
         {u("雑色=ゾウシキ")}},
        {"郡上",
         {place, "コオリカミ", 0},
         {{place, "グジョウ", 9222}, {family, "グジョウ", 7992}},
         {u("郡上=グジョウ")}},
        // The older spelling ツ for ッ is the same reading.
        {"発寒", {family, "ハッサム", 0}, {{place, "ハツサム", 8676}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("次は、") + c.name + "です";
        const std::string best =
            std::string(c.best.kind) + c.name + "," + c.best.reading + "," + c.best.reading;
        Lattice l(text.c_str());
        l.word("次", noun("次,ツギ,ツギ").c_str())
            .word("は", "助詞,係助詞,*,*,*,*,は,ハ,ワ")
            .word("、", "記号,読点,*,*,*,*,、,、,、")
            .word(c.name, best.c_str())
            .word("です", "助動詞,*,*,*,特殊・デス,基本形,です,デス,デス");
        for (const Entry& e : c.others) {
            const std::string f = std::string(e.kind) + c.name + "," + e.reading + "," + e.reading;
            l.other(3, c.name, f.c_str(), e.cost);
        }
        EXPECT_EQ(l.read(), c.read);
    }
}

TEST(PlaceNames, ANameSaidAgainIsReadAsTheFirstTime)
{
    const char* ten = "記号,読点,*,*,*,*,、,、,、";
    const char* desu = "助動詞,*,*,*,特殊・デス,基本形,です,デス,デス";
    const char* whole = "名詞,固有名詞,地域,一般,*,*,日本平,ニホンダイラ,ニホンダイラ";
    const char* nippon = "名詞,固有名詞,地域,一般,*,*,日本,ニッポン,ニッポン";
    const char* taira = "名詞,一般,*,*,*,*,平,タイラ,タイラ";
    Lattice again("次は、日本平、日本平です");
    again.word("次", noun("次,ツギ,ツギ").c_str())
        .word("は", "助詞,係助詞,*,*,*,*,は,ハ,ワ")
        .word("、", ten)
        .word("日本平", whole)
        .word("、", ten)
        .word("日本", nippon)
        .word("平", taira)
        .word("です", desu);
    EXPECT_EQ(again.read(), QStringList{u("日本平=ニホンダイラ")});
    // Only a name said first where a stop name stands.
    Lattice notAName("日本平と日本平です");
    notAName.word("日本平", whole)
        .word("と", "助詞,並立助詞,*,*,*,*,と,ト,ト")
        .word("日本", nippon)
        .word("平", taira)
        .word("です", desu);
    EXPECT_EQ(notAName.read(), QStringList());
}

TEST(PlaceNames, TheLastPartOfAStopsNameIsReadAsTheWayToOrTheFootOfWhatItNames)
{
    const char* desu = "助動詞,*,*,*,特殊・デス,基本形,です,デス,デス";
    const char* dou = "名詞,接尾,一般,*,*,*,道,ドウ,ドー";
    const char* ka = "名詞,接尾,一般,*,*,*,下,カ,カ";
    const char* chi = "名詞,接尾,一般,*,*,*,池,チ,チ";
    auto stop = [&](const char* text, const char* name, const char* nameFeature, const char* part,
                    const char* partFeature) {
        Lattice l(text);
        l.word("次", noun("次,ツギ,ツギ").c_str())
            .word("は", "助詞,係助詞,*,*,*,*,は,ハ,ワ")
            .word("、", "記号,読点,*,*,*,*,、,、,、")
            .word(name, nameFeature)
            .word(part, partFeature)
            .word("です", desu);
        return l;
    };
    struct Case {
        Lattice lattice;
        QStringList read;
    } cases[] = {
        {stop("次は、銀閣寺道です", "銀閣寺", "名詞,固有名詞,組織,*,*,*,銀閣寺,ギンカクジ,ギンカクジ", "道",
              dou),
         {u("銀閣寺道=ギンカクジミチ")}},
        {stop("次は、公園下です", "公園", noun("公園,コウエン,コーエン").c_str(), "下", ka),
         {u("公園下=コーエンシタ")}},
        {stop("次は、洗足池です", "洗足", noun("洗足,センソク,センソク").c_str(), "池", chi),
         {u("洗足池=センソクイケ")}},
        // Elsewhere the suffix keeps MeCab's reading.
        {Lattice("自転車道を")
             .word("自転車", noun("自転車,ジテンシャ,ジテンシャ").c_str())
             .word("道", dou)
             .word("を", "助詞,格助詞,一般,*,*,*,を,ヲ,ヲ"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lattice.text.toStdString());
        EXPECT_EQ(c.lattice.read(), c.read);
    }
}

TEST(PlaceNames, AfterAGaTheRulesReadTheNativeReadingFollows)
{
    Lattice l("鷹ヶ峰");
    l.word("鷹", noun("鷹,タカ,タカ").c_str())
        .word("ヶ", "名詞,一般,*,*,*,*,*", true)
        .word("峰", "名詞,接尾,一般,*,*,*,峰,ホウ,ホー");
    EXPECT_EQ(l.read({{1, 2, u("ガ")}}), QStringList{u("峰=ミネ")});
}

// As the voice reads them with the system's dictionary and the bus vocabulary.
TEST(PlaceNamesWithMeCab, StopNamesAreReadAsNames)
{
    auto reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
    if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
    const ReadingTable table = busReadingTable();
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"次は、緑橋です。", "ツギワ、ミドリバシデス。"},
        {"次は、蛍ヶ池です。", "ツギワ、ホタルガイケデス。"},
        {"次は、二ツ池です。", "ツギワ、フタツイケデス。"},
        {"次は、寿町です。", "ツギワ、コトブキチョーデス。"},
        {"このバスは、本山行きです。", "コノバスワ、モトヤマユキデス。"},
        // Words MeCab knows whole keep its reading.
        {"次は、大橋です。", "ツギワ、オーハシデス。"},
        {"次は、元町です。", "ツギワ、モトマチデス。"},
        {"橋を渡ります。", "ハシヲワタリマス。"},
        {"本山の教えです。", "ホンザンノオシエデス。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader->readingOf(u(c.text), table).toStdString(), c.read) << c.text;
}

// A name of the place lexicon is read whole, the ヶ in it too.
TEST(PlaceNamesWithMeCab, ANameOfTheLexiconReadsTheGaInIt)
{
    auto reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
    if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
    auto lexicon = std::make_shared<PlaceLexicon>();
    lexicon->addSkkText(u("やながせ /柳ケ瀬/\n"));
    reader->setPlaceLexicon(lexicon);
    const ReadingTable table = busReadingTable();
    for (const char* text : {"まもなく、柳ヶ瀬です。", "まもなく、柳ケ瀬です。"})
        EXPECT_EQ(reader->readingOf(u(text), table).toStdString(), "マモナク、ヤナガセデス。") << text;
}
