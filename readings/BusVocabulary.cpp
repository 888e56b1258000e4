#include "readings/BusVocabulary.h"

#include <QStringList>

namespace yorne {

namespace {

struct Word {
    const char16_t* surface;
    const char16_t* reading;
    ReadingContext context = ReadingContext::Anywhere;
};

constexpr ReadingContext kAfterKana = ReadingContext::AfterKana;
constexpr ReadingContext kAfterWord = ReadingContext::AfterWord;

// Each reading as it is said in a bus. Longer forms win over the shorter
// ones they hold, so a phrase can carry the reading of a word that differs
// on its own.
const Word kWords[] = {
    // Getting off and on.
    {u"お降りの方", u"オオリノカタ"},
    {u"お降りの際", u"オオリノサイ"},
    {u"お降り", u"オオリ"},
    {u"お乗りの方", u"オノリノカタ"},
    {u"お乗りの際", u"オノリノサイ"},
    {u"お乗り換え", u"オノリカエ"},
    {u"お乗り", u"オノリ"},
    {u"乗り換え", u"ノリカエ"},
    {u"乗換え", u"ノリカエ"},
    {u"乗換", u"ノリカエ"},
    {u"乗り継ぎ", u"ノリツギ"},
    {u"お知らせください", u"オシラセクダサイ"},
    {u"お知らせ", u"オシラセ"},
    {u"降車ボタン", u"コウシャボタン"},
    {u"降車口", u"コウシャグチ"},
    {u"降車", u"コウシャ"},
    {u"乗車口", u"ジョウシャグチ"},
    {u"乗車券", u"ジョウシャケン"},
    {u"一日乗車券", u"イチニチジョウシャケン"},
    {u"乗車", u"ジョウシャ"},
    {u"途中下車", u"トチュウゲシャ"},
    {u"下車", u"ゲシャ"},
    {u"のりば", u"ノリバ"},
    {u"乗り場", u"ノリバ"},
    {u"乗場", u"ノリバ"},
    {u"降り場", u"オリバ"},
    {u"前扉", u"マエトビラ"},
    {u"中扉", u"ナカトビラ"},
    {u"後扉", u"ウシロトビラ"},
    {u"扉", u"トビラ"},
    {u"後払い", u"アトバライ"},
    {u"前払い", u"マエバライ"},
    {u"後乗り", u"アトノリ"},
    {u"前乗り", u"マエノリ"},
    {u"お立ち", u"オタチ"},
    {u"お越し", u"オコシ"},
    // The person, not the direction: "お越しの方", "不自由な方".
    {u"方", u"カタ", kAfterKana},
    {u"方々", u"カタガタ", kAfterKana},
    {u"方面", u"ホウメン"},
    {u"方向", u"ホウコウ"},
    {u"方法", u"ホウホウ"},
    // Routes and destinations: "中央駅行き", "中央駅止まり".
    {u"行き", u"ユキ", kAfterWord},
    {u"止まり", u"ドマリ", kAfterWord},
    // 前 of a stop before them: read alone before the katakana of ユキ it
    // would be the prefix ゼン ("県庁前行き").
    {u"前行き", u"マエユキ", kAfterWord},
    {u"前止まり", u"マエドマリ", kAfterWord},
    // MeCab's dictionary lacks 停まる: "バスが停まってから".
    {u"停まら", u"トマラ"},
    {u"停まり", u"トマリ"},
    {u"停まっ", u"トマッ"},
    {u"停まる", u"トマル"},
    {u"停まれ", u"トマレ"},
    {u"停まろ", u"トマロ"},
    {u"経由", u"ケイユ"},
    {u"系統", u"ケイトウ"},
    {u"循環", u"ジュンカン"},
    {u"各停", u"カクテイ"},
    {u"急行", u"キュウコウ"},
    {u"快速", u"カイソク"},
    {u"直行", u"チョッコウ"},
    {u"臨時便", u"リンジビン"},
    {u"最終便", u"サイシュウビン"},
    {u"運休", u"ウンキュウ"},
    {u"迂回", u"ウカイ"},
    {u"終点", u"シュウテン"},
    {u"始発", u"シハツ"},
    {u"停留所", u"テイリュウジョ"},
    {u"停留場", u"テイリュウジョウ"},
    {u"営業所", u"エイギョウショ"},
    {u"車庫", u"シャコ"},
    {u"発車", u"ハッシャ"},
    {u"停車中", u"テイシャチュウ"},
    {u"停車", u"テイシャ"},
    {u"走行中", u"ソウコウチュウ"},
    {u"車内", u"シャナイ"},
    {u"車外", u"シャガイ"},
    {u"運転士", u"ウンテンシ"},
    {u"運転手", u"ウンテンシュ"},
    {u"乗務員", u"ジョウムイン"},
    {u"地下鉄", u"チカテツ"},
    {u"私鉄", u"シテツ"},
    // Fares and change.
    {u"整理券", u"セイリケン"},
    {u"整理番号", u"セイリバンゴウ"},
    {u"両替機", u"リョウガエキ"},
    {u"両替", u"リョウガエ"},
    {u"運賃箱", u"ウンチンバコ"},
    {u"運賃表", u"ウンチンヒョウ"},
    {u"運賃表示器", u"ウンチンヒョウジキ"},
    {u"表示器", u"ヒョウジキ"},
    {u"運賃", u"ウンチン"},
    {u"回数券", u"カイスウケン"},
    {u"定期券", u"テイキケン"},
    {u"千円札", u"センエンサツ"},
    {u"二千円札", u"ニセンエンサツ"},
    {u"五千円札", u"ゴセンエンサツ"},
    {u"一万円札", u"イチマンエンサツ"},
    {u"硬貨", u"コウカ"},
    {u"紙幣", u"シヘイ"},
    {u"小銭", u"コゼニ"},
    {u"お釣り", u"オツリ"},
    {u"お釣", u"オツリ"},
    {u"釣り銭", u"ツリセン"},
    {u"釣銭", u"ツリセン"},
    {u"精算", u"セイサン"},
    {u"乗り越し", u"ノリコシ"},
    {u"大人", u"オトナ"},
    {u"小児", u"ショウニ"},
    {u"半額", u"ハンガク"},
    {u"一律", u"イチリツ"},
    {u"残額", u"ザンガク"},
    {u"残高", u"ザンダカ"},
    {u"読み取り機", u"ヨミトリキ"},
    {u"読取機", u"ヨミトリキ"},
    // Safety and manners.
    {u"吊り革", u"ツリカワ"},
    {u"つり革", u"ツリカワ"},
    {u"吊革", u"ツリカワ"},
    {u"手すり", u"テスリ"},
    {u"手摺り", u"テスリ"},
    {u"おつかまり", u"オツカマリ"},
    {u"お掴まり", u"オツカマリ"},
    {u"お手回り品", u"オテマワリヒン"},
    {u"手回り品", u"テマワリヒン"},
    {u"お忘れ物", u"オワスレモノ"},
    {u"忘れ物", u"ワスレモノ"},
    {u"お足元", u"オアシモト"},
    {u"足元", u"アシモト"},
    {u"優先席", u"ユウセンセキ"},
    {u"携帯電話", u"ケイタイデンワ"},
    {u"お年寄り", u"オトシヨリ"},
    {u"お子様", u"オコサマ"},
    {u"お体", u"オカラダ"},
    {u"不自由", u"フジユウ"},
    {u"車椅子", u"クルマイス"},
    {u"車いす", u"クルマイス"},
    {u"ご遠慮", u"ゴエンリョ"},
    {u"ご注意", u"ゴチュウイ"},
    {u"ご協力", u"ゴキョウリョク"},
    {u"ご利用", u"ゴリヨウ"},
    {u"お客様", u"オキャクサマ"},
    {u"皆様", u"ミナサマ"},
    // Parts of stop names.
    {u"駅前", u"エキマエ"},
    // "池ノ上", "坂ノ上"; ヶ and ケ between the parts of a name are ガ: "星ヶ丘", "関ケ原".
    {u"ノ上", u"ノウエ", kAfterWord},
    {u"ヶ", u"ガ", kAfterWord},
    {u"ヶ谷", u"ガヤ", kAfterWord},
    {u"ケ丘", u"ガオカ", kAfterWord},
    {u"ケ原", u"ガハラ", kAfterWord},
    {u"ケ谷", u"ガヤ", kAfterWord},
    {u"ケ崎", u"ガサキ", kAfterWord},
    {u"ケ島", u"ガシマ", kAfterWord},
    {u"ケ浦", u"ガウラ", kAfterWord},
    {u"ケ関", u"ガセキ", kAfterWord},
    {u"百合", u"ユリ"},
    {u"入口", u"イリグチ"},
    {u"入り口", u"イリグチ"},
    {u"出口", u"デグチ"},
    {u"東口", u"ヒガシグチ"},
    {u"西口", u"ニシグチ"},
    {u"南口", u"ミナミグチ"},
    {u"北口", u"キタグチ"},
    {u"中央口", u"チュウオウグチ"},
    {u"正面口", u"ショウメングチ"},
    {u"丁目", u"チョウメ"},
    {u"一丁目", u"イッチョウメ"},
    {u"二丁目", u"ニチョウメ"},
    {u"三丁目", u"サンチョウメ"},
    {u"四丁目", u"ヨンチョウメ"},
    {u"五丁目", u"ゴチョウメ"},
    {u"六丁目", u"ロクチョウメ"},
    {u"七丁目", u"ナナチョウメ"},
    {u"八丁目", u"ハッチョウメ"},
    {u"九丁目", u"キュウチョウメ"},
    {u"十丁目", u"ジュッチョウメ"},
    {u"市役所", u"シヤクショ"},
    {u"区役所", u"クヤクショ"},
    {u"町役場", u"マチヤクバ"},
    {u"役場", u"ヤクバ"},
    {u"県庁", u"ケンチョウ"},
    {u"市民病院", u"シミンビョウイン"},
    {u"病院", u"ビョウイン"},
    {u"郵便局", u"ユウビンキョク"},
    {u"図書館", u"トショカン"},
    {u"公民館", u"コウミンカン"},
    {u"公園", u"コウエン"},
    {u"団地", u"ダンチ"},
    {u"小学校", u"ショウガッコウ"},
    {u"中学校", u"チュウガッコウ"},
    {u"高等学校", u"コウトウガッコウ"},
    {u"高校", u"コウコウ"},
    {u"大学", u"ダイガク"},
    {u"正門", u"セイモン"},
    {u"市場前", u"イチバマエ"},
    // Latin words said as loanwords.
    {u"Wi-Fi", u"ワイファイ"},
    {u"WiFi", u"ワイファイ"},
    {u"Wifi", u"ワイファイ"},
    {u"wifi", u"ワイファイ"},
    {u"Web", u"ウェブ"},
    {u"WEB", u"ウェブ"},
    // The abbreviations of the motorway a coach takes.
    {u"JCT", u"ジャンクション"},
    {u"SA", u"サービスエリア", kAfterWord},
    {u"PA", u"パーキングエリア", kAfterWord},
    // Cards.
    {u"Suica", u"スイカ"},
    {u"PASMO", u"パスモ"},
    {u"ICOCA", u"イコカ"},
    {u"manaca", u"マナカ"},
    {u"PiTaPa", u"ピタパ"},
};

// English words of signs and names read as the loanword, written in
// capitals, capitalised or small ("BUS", "Bus", "bus"). Abbreviations said
// letter by letter (IC, JR, BRT, ATM) need no entry: a run of capitals is
// read as letter names.
const Word kLatinWords[] = {
    {u"bus stop", u"バスストップ"}, {u"bus", u"バス"},
    {u"stop", u"ストップ"},         {u"taxi", u"タクシー"},
    {u"express", u"エクスプレス"},  {u"liner", u"ライナー"},
    {u"limited", u"リミテッド"},    {u"rapid", u"ラピッド"},
    {u"local", u"ローカル"},        {u"airport", u"エアポート"},
    {u"station", u"ステーション"},  {u"terminal", u"ターミナル"},
    {u"city", u"シティ"},           {u"park", u"パーク"},
    {u"loop", u"ループ"},           {u"free", u"フリー"},
    {u"exit", u"イグジット"},       {u"information", u"インフォメーション"},
};

} // namespace

const QList<ReadingRule>& busVocabulary()
{
    static const QList<ReadingRule> rules = [] {
        QList<ReadingRule> list;
        for (const Word& w : kWords)
            list.append({QString::fromUtf16(w.surface), QString::fromUtf16(w.reading), w.context});
        for (const Word& w : kLatinWords) {
            const QString small = QString::fromUtf16(w.surface);
            QString capitalised = small;
            capitalised[0] = capitalised[0].toUpper();
            for (const QString& form : QStringList{small.toUpper(), capitalised, small})
                list.append({form, QString::fromUtf16(w.reading), w.context});
        }
        return list;
    }();
    return rules;
}

ReadingTable busReadingTable()
{
    ReadingTable table;
    for (const ReadingRule& rule : busVocabulary())
        table.add(rule);
    return table;
}

} // namespace yorne
