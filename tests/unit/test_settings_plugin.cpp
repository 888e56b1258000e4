// The options dialog's ticket plug-in: the capability lines, the company
// list, choosing (and cancelling) and clearing a plug-in.

#include "companion/Kz4Plugin.h"
#include "settings/BoardFace.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/unit/options_controls.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yorne {
namespace {

using test::controls;
using test::FakeClock;
using test::FakePrompter;
using test::Prompt;

// The console's side of the plug-in: its company list and preview size, as
// values. The list takes the plug-in's names as the console's does.
class PreviewBoard : public BoardFace {
public:
    // Stands for the console's own list. Some tests append to it directly, so that a later check
    // can tell whether old names were cleared, kept or added to.
    QStringList companies;
    QStringList addedFrom; // the plug-in of each addCompanies
    int clears = 0;
    // Keeps every size it was given, so a test can compare the number of calls as well as the last
    // value.
    QList<QSize> sizes;

    void setTicketLabelsVisible(bool) override {}
    void setTicketLabelColour(uint32_t) override {}
    void setDigitColours(uint32_t, uint32_t, uint32_t) override {}
    void setChimeiColours(uint32_t, uint32_t) override {}
    void setChimeiFont(int16_t, bool) override {}
    void SeirikenNumSet(int16_t, int16_t) override {}
    int backlightButtonDown() const override { return 0; }
    void Option4_Click(int16_t) override {}
    void setPreviewSize(int width, int height) override { sizes.append(QSize(width, height)); }
    // Appends without clearing first. Loading the same two-company plug-in twice with no
    // clearCompanies between would therefore leave four names, which is what lets a test notice
    // doubling.
    void addCompanies(const QString& pluginPath) override
    {
        addedFrom.append(pluginPath);
        QComboBox list;
        // The names come through the real loader into a throwaway combo box, so the entries a test
        // sees are the ones KZ4_SetCorpAddList chose and not the raw JSON array.
        KZ4_SetCorpAddList(pluginPath, &list);
        for (int i = 0; i < list.count(); ++i)
            companies.append(list.itemText(i));
    }
    // The call is counted even if the list is already empty, and addedFrom stays as it was, so
    // clears and additions can be checked apart.
    void clearCompanies() override
    {
        ++clears;
        companies.clear();
    }
};

// The capability table fills this by position, so the order of the members matters. A shorter list
// leaves the rest at their defaults: {1, 0, 1, 1, 0} still has maxRoute 999 and corpCount 0.
struct Info {
    int canDate = 1, canTime = 0, canRoute = 1, canStop = 1, canBarcode = 0;
    int barcodeCount = 0, maxRoute = 999, scheme = 0, stopFrom = 1, stopTo = 99, corpCount = 0;
};

class PluginOptionsTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    PreviewBoard board;
    // Declared after the prompter, the clock and the board, so it is built after them and
    // destroyed before them; it is handed all three.
    frmOption opt{prompter, clock};
    QTemporaryDir dir;
    // Shared by plugin() and notAPlugin(), so no two files of one test have the same name.
    int serial = 0;

    void SetUp() override { opt.setBoardFace(&board); }

    // Writes a plug-in file and returns its path. The names and i.corpCount are written
    // independently, so a test can make them disagree.
    QString plugin(const Info& i, const QStringList& companies = {},
                   const QString& remarks = QStringLiteral("特記事項"))
    {
        const QJsonObject info{{"Spare", 0},
                               {"PrevWidth", 150},
                               {"PrevHeight", 60},
                               {"CanDate", i.canDate},
                               {"CanTime", i.canTime},
                               {"CanRouteNo", i.canRoute},
                               {"CanStopName", i.canStop},
                               {"CanBarcode", i.canBarcode},
                               {"BarcodeCount", i.barcodeCount},
                               {"MaxRouteNo", i.maxRoute},
                               {"BarcodeScheme", i.scheme},
                               {"StopRangeFrom", i.stopFrom},
                               {"StopRangeTo", i.stopTo},
                               {"CorpCount", i.corpCount}};
        const QJsonObject doc{{"format", "ticket-plugin"},
                              {"version", 1},
                              {"remarks", remarks},
                              {"companies", QJsonArray::fromStringList(companies)},
                              {"info", info},
                              {"items", QJsonArray()}};
        const QString path = dir.filePath(QStringLiteral("t%1.4SP").arg(++serial));
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns
        // void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(doc).toJson());
        // The QFile closes as it goes out of scope, which flushes the JSON before the caller opens
        // the path.
        return path;
    }
    QString notAPlugin()
    {
        const QString path = dir.filePath(QStringLiteral("bad%1.4SP").arg(++serial));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // This overload of write stops at the first zero byte, so three bytes reach the file, and
        // they are not JSON.
        f.write("MZ\x90\x00");
        return path;
    }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < controls(opt).List1()->count(); ++i)
            out << controls(opt).List1()->item(i)->text();
        return out;
    }
    QStringList companyNames() const { return board.companies; }
};

// All cases load into the same dialog, so the rows must be replaced and not appended: the list
// goes from six to six to ten to ten.
TEST_F(PluginOptionsTest, CapabilityLinesShowWhatThePluginCanDo)
{
    struct Case {
        const char* what;
        Info info;
        QStringList expected;
    };
    // Only the value 1 counts as able in these cases. The four barcode rows appear only when
    // canBarcode is 1, so the 3 and 5 of the second case are not shown. The last case must keep
    // its barcode rows, because the check after the loop reads row 7, the route range.
    const Case cases[] = {
        {"no barcode: six lines",
         {1, 0, 1, 1, 0},
         {"日付の印字 ---> 可能", "時刻の印字 ---> 不可", "系統番号の印字 ---> 可能", "停名の印字 ---> 可能",
          "バーコード印字 ---> 不可", "社名切り替え:---> 不可"}},
        {"a capability of 2 is no",
         {2, 1, 2, 0, 2, 3, 5, 1, 0, 0, 0},
         {"日付の印字 ---> 不可", "時刻の印字 ---> 可能", "系統番号の印字 ---> 不可", "停名の印字 ---> 不可",
          "バーコード印字 ---> 不可", "社名切り替え:---> 不可"}},
        {"barcode with serial numbering: ten lines",
         {1, 1, 1, 1, 1, 2, 9999, 1, 3, 120, 2},
         {"日付の印字 ---> 可能", "時刻の印字 ---> 可能", "系統番号の印字 ---> 可能", "停名の印字 ---> 可能",
          "バーコード印字 ---> 可能", "バーコード本数 ---> 2", "バーコード系統方式 ---> 連番式",
          "設定可能な系統範囲 ---> 1 ～ 9999", "停留所認識範囲 ---> 3 ～ 120", "社名切り替え:---> 可能"}},
        {"barcode with route number and round-trip flag",
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 301, 0},
         {"日付の印字 ---> 不可", "時刻の印字 ---> 不可", "系統番号の印字 ---> 不可", "停名の印字 ---> 不可",
          "バーコード印字 ---> 可能", "バーコード本数 ---> 0", "バーコード系統方式 ---> 系統番号＋往復フラグ",
          "設定可能な系統範囲 ---> 1 ～ 0", "停留所認識範囲 ---> 0 ～ 301", "社名切り替え:---> 不可"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList names = c.info.corpCount ? QStringList{"甲交通", "乙バス"} : QStringList{};
        ASSERT_NE(opt.SetPlgin(plugin(c.info, names, QString::fromUtf8(c.what))), 0);
        EXPECT_EQ(lines(), c.expected);
        // The case's title doubles as its remarks, so text left over from the previous plug-in
        // would fail here.
        EXPECT_EQ(controls(opt).txtPlginComment()->toPlainText(), QString::fromUtf8(c.what));
        EXPECT_EQ(board.sizes.last(), QSize(150, 60));
    }
    // The ～ is the full-width tilde that code page 932 writes as 0x8160.
    EXPECT_TRUE(lines()[7].contains(QChar(0xFF5E)));
}

// Calls SetPlgin directly, without the picker. The name put in beforehand shows that loading alone
// never clears the list, and a CorpCount of 0 means addCompanies is not called at all.
TEST_F(PluginOptionsTest, CompaniesAreAppendedOnlyWhenThePluginHasSome)
{
    board.companies.append(QStringLiteral("前の社名"));
    Info none;
    ASSERT_NE(opt.SetPlgin(plugin(none)), 0);
    EXPECT_EQ(companyNames(), QStringList{"前の社名"});
    EXPECT_TRUE(board.addedFrom.isEmpty());

    Info two;
    two.corpCount = 2;
    // Three names but a count of 2: the third must not arrive.
    const QString path = plugin(two, {"甲交通", "乙バス", "丙観光"});
    ASSERT_NE(opt.SetPlgin(path), 0);
    EXPECT_EQ(companyNames(), (QStringList{"前の社名", "甲交通", "乙バス"})); // not cleared; CorpCount names
    EXPECT_EQ(board.addedFrom, QStringList{path});
    EXPECT_EQ(board.clears, 0);
}

TEST_F(PluginOptionsTest, ChoosingAPluginSetsItsPathAndNeverDoublesTheCompanies)
{
    Info two;
    two.corpCount = 2;
    const QString path = plugin(two, {"甲交通", "乙バス"});
    // One answer for each click, both the same file.
    prompter.fileAnswers = {path, path};
    opt.Command1_Click();
    opt.Command1_Click();

    ASSERT_EQ(prompter.count(Prompt::Kind::FilePicker), 2);
    const Prompt& picker = prompter.shown.first();
    EXPECT_EQ(picker.title, QStringLiteral("プラグインの選択"));
    ASSERT_EQ(picker.filters.size(), 1);
    EXPECT_EQ(picker.filters[0].description, QStringLiteral("整理券プラグイン(*.4SP)"));
    EXPECT_EQ(picker.filters[0].pattern, QStringLiteral("*.4SP"));
    EXPECT_EQ(picker.owner, &opt);

    EXPECT_EQ(controls(opt).txtSeiriPlgDir()->text(), path);
    EXPECT_EQ(companyNames(), (QStringList{"甲交通", "乙バス"}));
    // Each click clears once and adds once, so the second leaves two names where adding alone
    // would leave four.
    EXPECT_EQ(board.clears, 2);
    EXPECT_EQ(board.addedFrom, (QStringList{path, path}));
    EXPECT_EQ(prompter.count(Prompt::Kind::MessageBox), 0);
}

// A cancelled picker answers with a null string and ends in the same error box as a file that is
// no plug-in. By then the companies are already gone, while path, rows, remarks and preview size
// stay those of the good plug-in.
TEST_F(PluginOptionsTest, CancelOrABadFileEmptiesTheCompaniesAndKeepsTheRest)
{
    Info two;
    two.corpCount = 2;
    const QString good = plugin(two, {"甲交通", "乙バス"}, QStringLiteral("良い整理券"));
    prompter.fileAnswers = {good};
    opt.Command1_Click();
    const QStringList before = lines();
    ASSERT_EQ(before.size(), 6);
    const qsizetype sizesBefore = board.sizes.size();
    const QStringList addedBefore = board.addedFrom;

    for (const QString& answer : {QString(), notAPlugin()}) {
        SCOPED_TRACE(answer.toStdString());
        // The first pass empties the list, so without this the second would find it empty whatever
        // the click did.
        board.companies.append(QStringLiteral("甲交通"));
        // Drops earlier prompts, so the count of one message box belongs to this pass alone.
        prompter.shown.clear();
        prompter.fileAnswers = {answer};
        opt.Command1_Click();

        ASSERT_EQ(prompter.count(Prompt::Kind::MessageBox), 1);
        const Prompt& box = prompter.shown.last();
        EXPECT_EQ(box.text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        EXPECT_EQ(box.title, QStringLiteral("プラグインロードエラー"));
        EXPECT_EQ(box.icon, MsgIcon::Error);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);

        EXPECT_TRUE(board.companies.isEmpty());
        EXPECT_EQ(controls(opt).txtSeiriPlgDir()->text(), good);
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(controls(opt).txtPlginComment()->toPlainText(), QStringLiteral("良い整理券"));
        EXPECT_EQ(board.sizes.size(), sizesBefore);
        EXPECT_EQ(board.addedFrom, addedBefore);
    }
}

// The counterpart of the failing click: SetPlgin only returns 0. Emptying the companies and
// showing the error box are left to Command1_Click.
TEST_F(PluginOptionsTest, SetPlginFailsWithoutChangesForNoPlugin)
{
    controls(opt).List1()->addItem(QStringLiteral("前の行"));
    controls(opt).txtPlginComment()->setPlainText(QStringLiteral("前の特記事項"));
    board.companies.append(QStringLiteral("前の社名"));
    // An empty path, a file with the wrong content and a file that was never created.
    for (const QString& path : {QString(), notAPlugin(), dir.filePath(QStringLiteral("none.4SP"))}) {
        EXPECT_EQ(opt.SetPlgin(path), 0);
        EXPECT_EQ(lines(), QStringList{"前の行"});
        EXPECT_EQ(controls(opt).txtPlginComment()->toPlainText(), QStringLiteral("前の特記事項"));
        EXPECT_EQ(companyNames(), QStringList{"前の社名"});
        EXPECT_TRUE(board.sizes.isEmpty());
    }
    EXPECT_TRUE(board.addedFrom.isEmpty());
    EXPECT_EQ(board.clears, 0);
    EXPECT_EQ(prompter.count(Prompt::Kind::MessageBox), 0);
}

TEST_F(PluginOptionsTest, ClearingEmptiesPathListAndRemarksOnly)
{
    Info two;
    two.corpCount = 2;
    prompter.fileAnswers = {plugin(two, {"甲交通", "乙バス"})};
    opt.Command1_Click();
    ASSERT_FALSE(controls(opt).txtSeiriPlgDir()->text().isEmpty());
    // Taken after the choice, which itself sets a size and clears the companies once; only changes
    // made by Command11_Click should count.
    const qsizetype sizes = board.sizes.size();
    const int clears = board.clears;

    opt.Command11_Click();
    EXPECT_TRUE(controls(opt).txtSeiriPlgDir()->text().isEmpty());
    EXPECT_EQ(controls(opt).List1()->count(), 0);
    EXPECT_TRUE(controls(opt).txtPlginComment()->toPlainText().isEmpty());
    EXPECT_EQ(companyNames(), (QStringList{"甲交通", "乙バス"}));
    EXPECT_EQ(board.sizes.size(), sizes);
    EXPECT_EQ(board.clears, clears);
}

} // namespace
} // namespace yorne
