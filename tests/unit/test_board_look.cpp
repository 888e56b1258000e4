// How the console shows its state: enabled and disabled controls, the
// latching display clear, the platform face of the buttons without colours,
// and the two backward scroll bars.

#include "settings/IniValues.h"
#include "tests/support/PixelDiff.h"
#include "tests/unit/board_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace yorne::test {
namespace {

// Checks the console's appearance and its backward scroll bars on the real widgets of the board
// fixture. Differences in look are measured by grabbing a widget in two states and comparing the
// pictures, while exact colours are read from the palettes. For the bars, sliderOption and partOf
// work out where the style draws each arrow, trough and thumb, so that the tests can click there
// and compare the value and its read-out. Cases in one test share the same widgets, so each sets
// the state it starts from.
class LookTest : public BoardTest {};

// ---------------------------------------------------------------------------
// Every control of the console's state table looks different disabled.

struct StateControl {
    // Printed with a failure to tell which row of the table it belongs to.
    const char* name;
    // The control switched by the state table, and the one looked at.
    std::function<QWidget*(const ConsoleControls&)> switched;
    // Often a child of the switched widget: Qt disables children along with their parent, so key 7
    // is tested by switching the frame around it. Where both functions return the same widget, the
    // control is switched directly.
    std::function<QWidget*(const ConsoleControls&)> seen;
};

TEST_F(LookTest, EveryControlLooksDifferentWhenDisabled)
{
    const ConsoleControls c{ctl()};
    // The displays need digits to draw, since an empty label has no text that could turn grey. The
    // selected row below likewise gives the route list a highlight to compare.
    c.Label2(0)->setText(QStringLiteral("12"));
    c.Label2(2)->setText(QStringLiteral("3"));
    c.List2(0)->setCurrentRow(4);
    // A child cannot become enabled while its parent is disabled. Without this, the cases for the
    // buttons inside the group could stop at the check that they are enabled.
    c.grpM_Tape()->setEnabled(true);
    const StateControl controls[] = {
        {"key 7", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.CommandButton1(7); }},
        {"key 0", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.CommandButton1(0); }},
        {"key 系統", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.CommandButton1(10); }},
        {"key 区間", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.CommandButton1(11); }},
        {"route display", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.Label2(0); }},
        {"section display", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.Label2(2); }},
        {"keypad リセット", [](const ConsoleControls& f) { return f.Frame1(1); },
         [](const ConsoleControls& f) { return f.Command1(1); }},
        {"route list", [](const ConsoleControls& f) { return f.Frame1(0); },
         [](const ConsoleControls& f) { return f.List2(0); }},
        {"section list", [](const ConsoleControls& f) { return f.Frame1(0); },
         [](const ConsoleControls& f) { return f.List3(2); }},
        {"list caption", [](const ConsoleControls& f) { return f.Frame1(0); },
         [](const ConsoleControls& f) { return f.lblListCaption(0); }},
        {"list リセット", [](const ConsoleControls& f) { return f.Frame1(0); },
         [](const ConsoleControls& f) { return f.Command1(0); }},
        {"データ戻し", [](const ConsoleControls& f) { return f.Command2(0); },
         [](const ConsoleControls& f) { return f.Command2(0); }},
        {"データ送り", [](const ConsoleControls& f) { return f.Command2(1); },
         [](const ConsoleControls& f) { return f.Command2(1); }},
        {"表示消去", [](const ConsoleControls& f) { return f.Check1(); },
         [](const ConsoleControls& f) { return f.Check1(); }},
        {"announcement group", [](const ConsoleControls& f) { return f.grpM_Tape(); },
         [](const ConsoleControls& f) { return f.grpM_Tape(); }},
        {"戻し", [](const ConsoleControls& f) { return f.cmdTapeBack(); },
         [](const ConsoleControls& f) { return f.cmdTapeBack(); }},
        {"送り", [](const ConsoleControls& f) { return f.cmdTapeNext(); },
         [](const ConsoleControls& f) { return f.cmdTapeNext(); }},
        {"■", [](const ConsoleControls& f) { return f.cmdTapeStop(); },
         [](const ConsoleControls& f) { return f.cmdTapeStop(); }},
        {"調整", [](const ConsoleControls& f) { return f.cmdTapeSet(); },
         [](const ConsoleControls& f) { return f.cmdTapeSet(); }},
        {"speed bar", [](const ConsoleControls& f) { return f.Frame6(); },
         [](const ConsoleControls& f) { return f.HScroll1(0); }},
        {"interval bar", [](const ConsoleControls& f) { return f.Frame6(); },
         [](const ConsoleControls& f) { return f.HScroll1(1); }},
        {"speed read-out", [](const ConsoleControls& f) { return f.Frame6(); },
         [](const ConsoleControls& f) { return f.Label1(0); }},
        {"speed caption", [](const ConsoleControls& f) { return f.Frame6(); },
         [](const ConsoleControls& f) { return f.Label3(0); }},
        {"深夜料金", [](const ConsoleControls& f) { return f.Frame6(); },
         [](const ConsoleControls& f) { return f.Check2(); }},
    };
    for (const StateControl& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget* switched = control.switched(c);
        QWidget* seen = control.seen(c);
        // Some controls may be disabled at this point, so the first picture is taken only after
        // switching on. The check on the next line also catches a disabled parent further up,
        // which would make both pictures show the disabled look.
        switched->setEnabled(true);
        ASSERT_TRUE(seen->isEnabled());
        const QImage enabled = seen->grab().toImage();
        switched->setEnabled(false);
        ASSERT_FALSE(seen->isEnabled());
        const QImage disabled = seen->grab().toImage();
        // Left enabled for the rows that follow: the announcement group comes before its own
        // buttons, and they could not be enabled inside a disabled group.
        switched->setEnabled(true);
        EXPECT_GT(visiblyDifferentShare(enabled, disabled), 0.03);
    }
}

TEST_F(LookTest, AnAnnouncementGroupWithoutSpeechLooksDisabled)
{
    // Has to be taken before the restart below, while the group still has speech to work with.
    const QImage usable = ui().grpM_Tape()->grab().toImage();
    // Set before start, because the board made there must find no speech available.
    speech.available = false;
    start(QStringLiteral("TST"));
    // Both conditions must hold before the pictures are compared; otherwise a difference could
    // come from something other than missing speech.
    ASSERT_FALSE(ui().grpM_Tape()->isEnabled());
    ASSERT_EQ(ui().grpM_Tape()->title(), QStringLiteral("音合使用不可"));
    // Both look alike but for the caption's colour and words and the
    // buttons' faces.
    const QImage unusable = ui().grpM_Tape()->grab().toImage();
    EXPECT_GT(visiblyDifferentShare(usable, unusable), 0.03);
    // Its greyed caption can still be read on the grey.
    const QColor greyed = ui().grpM_Tape()->palette().color(QPalette::Disabled, QPalette::WindowText);
    // qGray gives a brightness from 0 to 255, and 0x96, or 150, is that of the group's grey face.
    // A distance above 48 means the caption must be at most 101 or at least 199.
    EXPECT_GT(std::abs(qGray(greyed.rgb()) - 0x96), 48);
}

// Reads the palettes instead of pixels, so the result does not depend on how the platform's style
// shades a button or smooths its text.
TEST_F(LookTest, TheDesignedColoursRemainWhenEnabled)
{
    const ConsoleControls c{ctl()};
    struct Case {
        const char* name;
        QWidget* w;
        // The palette entry that holds the colour depends on the kind of widget: Button and
        // ButtonText for push buttons, Window and WindowText for labels, the group box and the
        // check box.
        QPalette::ColorRole role;
        QColor colour;
    };
    const Case cases[] = {
        {"digit key face", c.CommandButton1(5), QPalette::Button, QColor(0xE0, 0xE0, 0xE0)},
        {"系統 face", c.CommandButton1(10), QPalette::Button, QColor(0xFF, 0xFF, 0x00)},
        {"データ送り face", c.Command2(1), QPalette::Button, QColor(0xFF, 0xFF, 0x00)},
        {"送り face", c.cmdTapeNext(), QPalette::Button, QColor(0x00, 0xC0, 0x00)},
        {"group face", c.grpM_Tape(), QPalette::Window, QColor(0x96, 0x96, 0x96)},
        {"group caption", c.grpM_Tape(), QPalette::WindowText, QColor(0xFF, 0xFF, 0x00)},
        {"route display", c.Label2(0), QPalette::WindowText, QColor(0xFF, 0x80, 0x00)},
        {"read-out", c.Label1(0), QPalette::WindowText, QColor(0xFF, 0xC0, 0x80)},
        {"深夜料金 face", c.Check2(), QPalette::Window, QColor(0x00, 0x00, 0x80)},
        {"深夜料金 text", c.Check2(), QPalette::WindowText, QColor(0xFF, 0xFF, 0xC0)},
        {"ON1 text", c.Option4(1), QPalette::ButtonText, QColor(0xFF, 0x00, 0x00)},
        {"ON2 text", c.Option4(2), QPalette::ButtonText, QColor(0x00, 0x00, 0xFF)},
        {"console", &c.console, QPalette::Window, QColor(Qt::black)},
    };
    for (const Case& k : cases) {
        // Qt uses the Active group in the window that has the focus and the Inactive group in
        // others. Both are checked so that the colours do not change when the user turns to
        // another window.
        EXPECT_EQ(k.w->palette().color(QPalette::Active, k.role), k.colour) << k.name;
        EXPECT_EQ(k.w->palette().color(QPalette::Inactive, k.role), k.colour) << k.name;
    }
    // A disabled frame keeps its black; only what is drawn on it greys.
    EXPECT_EQ(c.Frame1(1)->palette().color(QPalette::Disabled, QPalette::Window), QColor(Qt::black));
}

// ---------------------------------------------------------------------------
// The display clear and the buttons the design gives no colour.

TEST_F(LookTest, DisplayClearLooksPressedWhenSet)
{
    QPushButton* clear = ui().Check1();
    // Enabled in both pictures, so that being pressed is the only difference between them.
    clear->setEnabled(true);
    clear->setChecked(false);
    const QImage released = clear->grab().toImage();
    clear->setChecked(true);
    const QImage pressed = clear->grab().toImage();
    // The whole face darkens as the platform's pressed buttons do.
    EXPECT_GT(visiblyDifferentShare(released, pressed, 16), 0.5);
}

TEST_F(LookTest, ButtonsWithoutDesignedColoursShowThePlatformFace)
{
    const ConsoleControls c{ctl()};
    // The application's palette serves as the reference, so the test holds on any platform theme
    // without naming a colour.
    const QPalette platform = QApplication::palette();
    struct Case {
        const char* name;
        QPushButton* button;
        // False for the three switches, whose text colour when enabled is not compared here. Their
        // faces and their disabled text are still compared with the platform's.
        bool platformText;
    };
    const Case cases[] = {
        {"keypad リセット", c.Command1(1), true},
        {"list リセット", c.Command1(0), true},
        {"表示消去", c.Check1(), true},
        {"設定...", c.Command4(), true},
        {"ﾊﾞｰｼﾞｮﾝ", c.Command8(), true},
        {">>", c.Check4(), true},
        {"■", c.cmdTapeStop(), true},
        {"調整", c.cmdTapeSet(), true},
        {"OFF", c.Option4(0), false},
        {"ON1", c.Option4(1), false},
        {"ON2", c.Option4(2), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QPalette pal = k.button->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(pal.color(g, QPalette::Button), platform.color(g, QPalette::Button)) << g;
        if (k.platformText) {
            // Asked without a group, a palette answers for its current group, which is Active
            // unless it has been changed.
            EXPECT_EQ(pal.color(QPalette::Active, QPalette::ButtonText),
                      platform.color(QPalette::ButtonText));
        }
        // Checked for every button, the switches included: ON1 has red text while enabled but must
        // turn the platform's grey when disabled.
        EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::ButtonText),
                  platform.color(QPalette::Disabled, QPalette::ButtonText));
    }
    // Nor are the scroll bars and the company list black like the console.
    for (QWidget* w : {static_cast<QWidget*>(c.HScroll1(0)), static_cast<QWidget*>(c.HScroll1(1)),
                       static_cast<QWidget*>(c.Combo1())}) {
        // A child widget takes over palette colours from its parent, so without colours of their
        // own the bars and the list would get the black of the console around them.
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Button), platform.color(QPalette::Button));
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Window), platform.color(QPalette::Window));
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base), platform.color(QPalette::Base));
    }
}

// ---------------------------------------------------------------------------
// The scroll bars run backwards, and every way of moving them agrees with
// the thumb: left is larger.

QStyleOptionSlider sliderOption(const QScrollBar* bar)
{
    // QScrollBar fills such an option itself in initStyleOption, but that method is protected, so
    // the fields the style needs are copied here by hand.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    // Set whatever the orientation, so this helper suits horizontal bars only.
    opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    // Tells the style to mirror the thumb. Without it the computed thumb would lie at the opposite
    // end from the drawn one, and clicks meant for the trough would miss.
    opt.upsideDown = bar->invertedAppearance();
    return opt;
}

// Gives the part's rectangle in the bar's own coordinates, as mouseClick expects them. The thumb
// and both troughs move with the value, so ask again after each change and do not keep the result.
QRect partOf(const QScrollBar* bar, QStyle::SubControl part)
{
    const QStyleOptionSlider opt = sliderOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

// Sends one wheel event to the middle of the bar. A delta of 120 is one notch in Qt's units,
// positive when turned away from the user. sendEvent returns after the event is handled, so the
// value can be read at once.
void wheel(QScrollBar* bar, int delta)
{
    const QPointF at = QRectF(bar->rect()).center();
    QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &e);
}

// Left and right mean places on the screen, not the direction in which the value changes; Key
// stands for whichever key the case names.
enum class Move { LeftArrow, RightArrow, TroughLeft, TroughRight, WheelUp, WheelDown, Key };

struct BarCase {
    const char* name;
    // Index of the bar and also of the read-out label that must show its value: 0 for speed, 1 for
    // interval.
    int bar;
    int start;
    Move move;
    int expected;
    // Read only when the move is Key, so the mouse and wheel cases leave it out.
    Qt::Key key = Qt::Key_unknown;
};

TEST_F(LookTest, BackwardBarsMoveAsTheyPoint)
{
    // The distance for one notch is a user setting, so it is asked for and not assumed. With 3
    // lines and a single step of 1, wheel up from 1000 must give 1003.
    const int wheelStep = QApplication::wheelScrollLines();
    // An arrow moves by 1 and a click in the trough by 10, so the speed bar goes from 1 to 11.
    // Speed runs from 1 to 2000 and interval starts at 0, and a move past an end leaves the value
    // where it is.
    const BarCase cases[] = {
        {"speed: left arrow at the start", 0, 1, Move::LeftArrow, 2},
        {"speed: right arrow at the start does nothing", 0, 1, Move::RightArrow, 1},
        {"speed: right arrow", 0, 1000, Move::RightArrow, 999},
        {"speed: left arrow at the left end does nothing", 0, 2000, Move::LeftArrow, 2000},
        {"speed: trough left of the thumb at the start", 0, 1, Move::TroughLeft, 11},
        {"speed: trough right of the thumb", 0, 1000, Move::TroughRight, 990},
        {"speed: trough left of the thumb", 0, 1000, Move::TroughLeft, 1010},
        {"speed: wheel up", 0, 1000, Move::WheelUp, 1000 + wheelStep},
        {"speed: wheel down", 0, 1000, Move::WheelDown, 1000 - wheelStep},
        {"speed: key left", 0, 1000, Move::Key, 1001, Qt::Key_Left},
        {"speed: key right", 0, 1000, Move::Key, 999, Qt::Key_Right},
        {"speed: key up", 0, 1000, Move::Key, 1001, Qt::Key_Up},
        {"speed: key down", 0, 1000, Move::Key, 999, Qt::Key_Down},
        {"speed: page up", 0, 1000, Move::Key, 1010, Qt::Key_PageUp},
        {"speed: page down", 0, 1000, Move::Key, 990, Qt::Key_PageDown},
        {"speed: home is the left end", 0, 1000, Move::Key, 2000, Qt::Key_Home},
        {"speed: end is the right end", 0, 1000, Move::Key, 1, Qt::Key_End},
        {"interval: left arrow at the start", 1, 0, Move::LeftArrow, 1},
        {"interval: right arrow", 1, 1500, Move::RightArrow, 1499},
        {"interval: trough left of the thumb at the start", 1, 0, Move::TroughLeft, 10},
        {"interval: trough right of the thumb", 1, 1500, Move::TroughRight, 1490},
        {"interval: wheel up", 1, 0, Move::WheelUp, wheelStep},
        {"interval: key left", 1, 0, Move::Key, 1, Qt::Key_Left},
        {"interval: key right at the start does nothing", 1, 0, Move::Key, 0, Qt::Key_Right},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        QScrollBar* bar = ui().HScroll1(c.bar);
        // Comes before any call to partOf, since the places to click depend on where the thumb now
        // lies.
        bar->setValue(c.start);
        switch (c.move) {
        case Move::LeftArrow:
            // The style names the left arrow SubLine and the left trough SubPage by their place.
            // On these backward bars they raise the value, so from 1 the left arrow must give 2.
            QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, QStyle::SC_ScrollBarSubLine).center());
            break;
        case Move::RightArrow:
            QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, QStyle::SC_ScrollBarAddLine).center());
            break;
        case Move::TroughLeft: {
            const QRect trough = partOf(bar, QStyle::SC_ScrollBarSubPage);
            // With the thumb at an end, the trough on that side has no width and a click at its
            // centre would hit something else. The cases therefore use only troughs with room in
            // them.
            ASSERT_FALSE(trough.isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, {}, trough.center());
            break;
        }
        case Move::TroughRight: {
            const QRect trough = partOf(bar, QStyle::SC_ScrollBarAddPage);
            ASSERT_FALSE(trough.isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, {}, trough.center());
            break;
        }
        case Move::WheelUp:
            wheel(bar, 120);
            break;
        case Move::WheelDown:
            wheel(bar, -120);
            break;
        case Move::Key:
            QTest::keyClick(bar, c.key);
            break;
        }
        // The value and the read-out are compared separately, so a bar that moves without updating
        // its label fails too.
        EXPECT_EQ(bar->value(), c.expected);
        EXPECT_EQ(ui().Label1(c.bar)->text(), QString::number(c.expected));
    }
}

TEST_F(LookTest, TheThumbSitsLeftForTheLargerValue)
{
    for (QScrollBar* bar : ui().all<QScrollBar, 2>("HScroll1")) {
        bar->setValue(bar->maximum());
        // The centre of the thumb is compared with the middle of the bar, which works for any
        // thumb width a style may choose.
        const int atLargest = partOf(bar, QStyle::SC_ScrollBarSlider).center().x();
        bar->setValue(bar->minimum());
        const int atSmallest = partOf(bar, QStyle::SC_ScrollBarSlider).center().x();
        EXPECT_LT(atLargest, bar->width() / 2);
        EXPECT_GT(atSmallest, bar->width() / 2);
    }
    // At the start both thumbs lie at the right end, at the smallest values.
    start(QStringLiteral("TST"));
    // The lowest values differ: speed begins at 1 and interval at 0.
    EXPECT_EQ(ui().Label1(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().Label1(1)->text(), QStringLiteral("0"));
    for (QScrollBar* bar : ui().all<QScrollBar, 2>("HScroll1"))
        EXPECT_GT(partOf(bar, QStyle::SC_ScrollBarSlider).center().x(), bar->width() / 2);
}

TEST_F(LookTest, TheSavedScrollValuesKeepTheirMeaning)
{
    // One step left on each bar: the settings receive the larger values.
    for (QScrollBar* bar : ui().all<QScrollBar, 2>("HScroll1"))
        QTest::mouseClick(bar, Qt::LeftButton, {}, partOf(bar, QStyle::SC_ScrollBarSubLine).center());
    // Filled from the console after the clicks. One step left takes speed from 1 to 2 and interval
    // from 0 to 1, and the board's own control must have received the same numbers.
    IniValues saved;
    ctl().GetCtrlDataInfo(saved);
    EXPECT_EQ(saved.scrollSpeed, 2);
    EXPECT_EQ(saved.scrollInterval, 1);
    EXPECT_EQ(boardUi().ChimeiCtl()->Speed(), 2);
    EXPECT_EQ(boardUi().ChimeiCtl()->ScrollStartWait(), 1);

    // The values just read are used again with two of them changed, so everything else goes back
    // to the console as it was.
    saved.scrollSpeed = 1500;
    saved.scrollInterval = 2500;
    ASSERT_TRUE(ctl().SetCtrlDataInfo(saved));
    EXPECT_EQ(ui().Label1(0)->text(), QStringLiteral("1500"));
    EXPECT_EQ(ui().Label1(1)->text(), QStringLiteral("2500"));
    // 1500 lies about three quarters of the way from 1 to 2000, counted from the right, so the
    // thumb must be in the left half.
    EXPECT_LT(partOf(ui().HScroll1(0), QStyle::SC_ScrollBarSlider).center().x(),
              ui().HScroll1(0)->width() / 2);
}

} // namespace
} // namespace yorne::test
