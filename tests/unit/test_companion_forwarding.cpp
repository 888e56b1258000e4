// The companion functions hand their arguments to the prompter and their
// answers back with the designed in/out rules.

#include "companion/Companion.h"
#include "tests/support/Fakes.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace yorne {
namespace {

using test::FakePrompter;
using test::Prompt;

// One answer given to the fake prompter, with the return value and the caller's variables expected
// from it.
struct CellCase {
    const char* name;
    // The first number of an answer is the dialog's result, followed by zeroMode, shift and
    // fillZero.
    std::optional<FakePrompter::CellAnswer> answer;
    int32_t result;
    int16_t zeroMode, shift, fillZero; // what the caller holds afterwards
};

TEST(CompanionForwarding, CellSetupTakesTheValuesBackOnlyWhenAccepted)
{
    // Each case starts from 1, 0, 2. Result 1 replaces them with 3, 2, 1; result 0 keeps them,
    // even when the answer carries 3, 2, 3.
    const CellCase cases[] = {
        {"accepted", FakePrompter::CellAnswer{1, 3, 2, 1}, 1, 3, 2, 1},
        {"cancelled", std::nullopt, 0, 1, 0, 2},
        // A prompter that touched the values but did not accept leaves the
        // caller's values as they came in.
        {"touched but cancelled", FakePrompter::CellAnswer{0, 3, 2, 3}, 0, 1, 0, 2},
    };
    for (const auto& c : cases) {
        FakePrompter prompter;
        // With nothing queued, the fake prompter has to act as if the user cancelled.
        if (c.answer) prompter.cellAnswers.push_back(*c.answer);
        QWidget owner;
        // Every starting value differs from the accepted answer, so a field that was not copied
        // back would be noticed.
        int16_t zeroMode = 1, shift = 0, fillZero = 2;
        EXPECT_EQ(Call_dlg100(prompter, &owner, 3, zeroMode, shift, fillZero), c.result) << c.name;
        EXPECT_EQ(zeroMode, c.zeroMode) << c.name;
        EXPECT_EQ(shift, c.shift) << c.name;
        EXPECT_EQ(fillZero, c.fillZero) << c.name;
        // This has to be an ASSERT: the lines below index the first prompt and must not run when
        // there is none.
        ASSERT_EQ(prompter.shown.size(), 1) << c.name;
        EXPECT_EQ(prompter.shown[0].kind, Prompt::Kind::CellSetup);
        EXPECT_EQ(prompter.shown[0].keta, 3);
        EXPECT_EQ(prompter.shown[0].owner, &owner);
    }
}

TEST(CompanionForwarding, MessageDialogShowsTheTextUnchanged)
{
    FakePrompter prompter;
    QWidget owner;
    const QString text = QStringLiteral("型番：RB\r\nバージョン：4.0.0\r\n\r\n株式会社");
    Call_dlg110(prompter, &owner, 1, text);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].kind, Prompt::Kind::TextDialog);
    // The carriage returns are still there at this level; turning them into plain line feeds is
    // left to the dialog itself.
    EXPECT_EQ(prompter.shown[0].text, text);
    EXPECT_EQ(prompter.shown[0].owner, &owner);
}

struct DateCase {
    QDate answer; // invalid: cancelled
    // The day of the week counts from Sunday as 0 to Saturday as 6.
    int16_t year, month, day, dayOfWeek;
};

TEST(CompanionForwarding, DatePickerFillsTheRecordWhenConfirmed)
{
    // QDate numbers Monday 1 to Sunday 7, so Sunday is the one day whose number must change, from
    // 7 to 0. Saturday stays 6, and the leap day in 2000, a Tuesday, stays 2.
    const DateCase cases[] = {
        {QDate(2024, 3, 10), 2024, 3, 10, 0}, // a Sunday is day 0
        {QDate(2024, 3, 9), 2024, 3, 9, 6},
        {QDate(2000, 2, 29), 2000, 2, 29, 2},
    };
    for (const auto& c : cases) {
        FakePrompter prompter;
        prompter.dateAnswers.push_back(c.answer);
        DateRecord date;
        EXPECT_NE(Call_dlg111(prompter, nullptr, date), 0);
        EXPECT_EQ(date.wYear, c.year);
        EXPECT_EQ(date.wMonth, c.month);
        EXPECT_EQ(date.wDay, c.day);
        EXPECT_EQ(date.wDayOfWeek, c.dayOfWeek) << c.answer.toString().toStdString();
        // A date picker supplies no time of day, so these fields have to be zero even after a
        // confirmed choice.
        EXPECT_EQ(date.wHour + date.wMinute + date.wSecond + date.wMilliseconds, 0);
    }
}

TEST(CompanionForwarding, CancelledDatePickerLeavesTheRecordZeroed)
{
    FakePrompter prompter;
    // An invalid date stands for a cancelled picker, and the call reports it as 0.
    prompter.dateAnswers.push_back(QDate());
    DateRecord date;
    EXPECT_EQ(Call_dlg111(prompter, nullptr, date), 0);
    EXPECT_EQ(date.wYear, 0);
    EXPECT_EQ(date.wMonth, 0);
    EXPECT_EQ(date.wDay, 0);
    EXPECT_EQ(date.wDayOfWeek, 0);
}

TEST(CompanionForwarding, FileAndFolderPickersPassTitleFiltersAndAnswer)
{
    FakePrompter prompter;
    // Answers are used up in order. The empty second file name is a cancelled picker; the folder
    // list has one entry, so the second folder call finds nothing queued and must also give an
    // empty string.
    prompter.fileAnswers = {QStringLiteral("/snd/chime.wav"), QString()};
    prompter.folderAnswers = {QStringLiteral("/data/fares")};
    QWidget owner;
    const QList<FileFilter> filters = {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
                                       {QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3")}};

    EXPECT_EQ(Kz3FileDlg(prompter, &owner, 0, filters, QString(), QStringLiteral("サウンドの選択")),
              QStringLiteral("/snd/chime.wav"));
    EXPECT_EQ(Kz3FileDlg(prompter, &owner, 0, filters, QString(), QStringLiteral("サウンドの選択")),
              QString());
    EXPECT_EQ(Kz3FolderDlg(prompter, &owner, QStringLiteral("フォルダーを選択してください")),
              QStringLiteral("/data/fares"));
    EXPECT_EQ(Kz3FolderDlg(prompter, &owner, QStringLiteral("フォルダーを選択してください")), QString());

    // The file and folder prompts share one list in call order: 0 and 1 are the file pickers, 2
    // and 3 the folder pickers.
    ASSERT_EQ(prompter.shown.size(), 4);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("サウンドの選択"));
    ASSERT_EQ(prompter.shown[0].filters.size(), 2);
    EXPECT_EQ(prompter.shown[0].filters[1].description, QStringLiteral("MP3サウンド(*.mp3)"));
    EXPECT_EQ(prompter.shown[0].filters[1].pattern, QStringLiteral("*.mp3"));
    EXPECT_EQ(prompter.shown[0].owner, &owner);
    EXPECT_EQ(prompter.shown[2].kind, Prompt::Kind::FolderPicker);
    // For a folder picker the caller's wording is recorded as the prompt's text, while for a file
    // picker it is the title.
    EXPECT_EQ(prompter.shown[2].text, QStringLiteral("フォルダーを選択してください"));
}

// A colour picker whose user also redefines a custom colour.
class CustomColourPrompter : public FakePrompter {
public:
    bool colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom) override
    {
        // Both inputs are copied before anything is altered, so they show what the caller passed
        // in.
        seenCustom = custom;
        seenColour = colour;
        // This happens before the base class decides the answer, so the table changes even when
        // the picker is then cancelled.
        custom[3] = 0x00112233;
        return FakePrompter::colourPicker(owner, colour, custom);
    }
    // Overwritten at each call, so after two calls it holds the table the second one received.
    CustomColours seenCustom{};
    uint32_t seenColour = 0;
};

TEST(CompanionForwarding, ColourPickerKeepsColourOnCancelAndCustomTableInOut)
{
    CustomColourPrompter prompter;
    // The first picker is confirmed with a new colour, the second is cancelled.
    prompter.colourAnswers = {0x0000FF00u, std::nullopt};
    CustomColours custom{};
    // Set once and not touched again, this entry must still be in the table when the second picker
    // opens.
    custom[16] = 0x00ABCDEF;
    uint32_t colour = 0x000000FF;

    EXPECT_NE(Kz3ChooseColor(prompter, nullptr, colour, custom), 0);
    EXPECT_EQ(prompter.seenColour, 0x000000FFu);
    EXPECT_EQ(colour, 0x0000FF00u);
    EXPECT_EQ(custom[3], 0x00112233);

    // A change the caller makes between two calls has to reach the next picker.
    custom[5] = 0x00445566;
    EXPECT_EQ(Kz3ChooseColor(prompter, nullptr, colour, custom), 0);
    // The cancelled call keeps the colour chosen in the first one, not the 0x000000FF from the
    // start.
    EXPECT_EQ(colour, 0x0000FF00u);
    EXPECT_EQ(prompter.seenCustom[5], 0x00445566);
    EXPECT_EQ(prompter.seenCustom[16], 0x00ABCDEF);
}

TEST(CompanionForwarding, OsNameComesFromTheOsService)
{
    test::FakeOsInfo os;
    os.name = QStringLiteral("Windows Vista");
    EXPECT_EQ(GetOsInfo(os), QStringLiteral("Windows Vista"));
    // The name is changed on the same object, so the second call must ask the service again and
    // pass the longer text on unaltered.
    os.name = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(GetOsInfo(os), os.name);
}

} // namespace
} // namespace yorne
