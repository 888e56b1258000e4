// The file pickers of the options dialog as the real picker shows them:
// each entry once, with its pattern once.

#include "companion/WidgetPrompter.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace yorne {
namespace {

using test::FakeClock;
using test::FakePrompter;
using test::Prompt;

TEST(OptionPickers, EveryEntryShowsItsPatternOnce)
{
    FakePrompter prompter;
    FakeClock clock;
    frmOption opt(prompter, clock);
    struct Case {
        const char* picker;
        // The closures hold the dialog by reference and run only in the loop below, while it still
        // exists.
        std::function<void()> open;
        QStringList shown;
    };
    const Case cases[] = {
        {"sound",
         [&] { opt.cmdSelectSound_Click(7); },
         {"Waveサウンド(*.wav)", "MP3サウンド(*.mp3)", "MIDIシーケンス(*.mid)"}},
        {"panel picture",
         [&] { opt.Command6_Click(0); },
         {"ビットマップ(*.bmp)", "GIF画像(*.gif)", "JPEG画像(*.jpg)"}},
        {"plug-in", [&] { opt.Command1_Click(); }, {"整理券プラグイン(*.4SP)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        prompter.shown.clear();
        c.open(); // cancelled
        // At least one, because a cancelled plug-in picker is followed by an error box. The picker
        // is the first prompt in each case.
        ASSERT_GE(prompter.shown.size(), 1);
        const Prompt& picker = prompter.shown.first();
        ASSERT_EQ(picker.kind, Prompt::Kind::FilePicker);
        // The queued description and pattern are passed through the real picker's own formatting,
        // which must not add the pattern a second time.
        EXPECT_EQ(WidgetPrompter::nameFilters(picker.filters), c.shown);
    }
}

TEST(OptionPickers, AnEntryWithoutItsPatternGetsItOnce)
{
    struct Case {
        FileFilter filter;
        const char* shown;
    };
    // Brackets at the end that match the pattern in any case are rewritten with the pattern, so
    // (*.4sp) becomes (*.4SP). Otherwise the pattern is added after a space. Several patterns are
    // parted by ; on the way in and by spaces on the way out, as Qt's name filters expect.
    const Case cases[] = {
        {{"Waveサウンド(*.wav)", "*.wav"}, "Waveサウンド(*.wav)"},
        {{"整理券プラグイン(*.4sp)", "*.4SP"}, "整理券プラグイン(*.4SP)"}, // the pattern as matched
        {{"整理券プラグイン", "*.4SP"}, "整理券プラグイン (*.4SP)"},
        {{"ビットマップ (*.bmp)", "*.bmp"}, "ビットマップ (*.bmp)"},
        {{"画像(*.png)", "*.jpg"}, "画像(*.png) (*.jpg)"}, // brackets that are not its pattern
        {{"JPEG画像(*.jpg;*.jpeg)", "*.jpg;*.jpeg"}, "JPEG画像(*.jpg *.jpeg)"},
        {{"", "*.mid"}, "(*.mid)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetPrompter::nameFilter(c.filter), QString::fromUtf8(c.shown))
            << c.filter.description.toStdString();
}

} // namespace
} // namespace yorne
