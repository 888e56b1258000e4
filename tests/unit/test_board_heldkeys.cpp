// A key held down steps once, on the console and on the board, however the
// window system's repeats come: flagged as repeats, as presses with no
// release between, or as a release and a press at the same moment (what a
// busy X server's repeats look like to Qt). Keys typed quickly each count.

#include "board/ConsoleKeys.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/fare_file_bytes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

namespace yorne::test {
namespace {

// One key event as the window system delivers it: X keycodes start at 8,
// and every event carries the server's time.
struct Stroke {
    QEvent::Type type;
    int key;
    quint64 time;
    bool flaggedRepeat = false;
    quint32 scanCode = 117; // Page Down's keycode on a PC keyboard
};

constexpr auto Down = QEvent::KeyPress;
constexpr auto Up = QEvent::KeyRelease;

// A key held from `from`: the first press, then a release and a press at
// each repeat's moment, the last release at `to`.
std::vector<Stroke> heldAsPairs(int key, quint64 from, int repeats, quint64 to)
{
    std::vector<Stroke> s{{Down, key, from}};
    for (int i = 0; i < repeats; ++i) {
        const quint64 t = from + 500 + 33 * quint64(i);
        s.push_back({Up, key, t});
        s.push_back({Down, key, t});
    }
    s.push_back({Up, key, to});
    return s;
}

std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct HeldCase {
    const char* name;
    std::vector<Stroke> strokes;
    int rowAfter; // from row 1 of ten stops
};

std::vector<HeldCase> heldCases()
{
    const int PD = Qt::Key_PageDown;
    const int PU = Qt::Key_PageUp;
    return {
        {"RepeatsAsReleaseAndPressAtOneMoment", heldAsPairs(PD, 1000, 60, 3500), 2},
        {"RepeatsAsPressesWithoutRelease",
         {{Down, PD, 1000}, {Down, PD, 1500}, {Down, PD, 1533}, {Down, PD, 1566}, {Up, PD, 1600}},
         2},
        {"RepeatsFlaggedByQt",
         {{Down, PD, 1000},
          {Up, PD, 1500, true},
          {Down, PD, 1500, true},
          {Up, PD, 1533, true},
          {Down, PD, 1533, true},
          {Up, PD, 1560}},
         2},
        // Held twice, with a moment between: two steps.
        {"HeldAgainStepsAgain", heldAsPairs(PD, 1000, 5, 2000) + heldAsPairs(PD, 2300, 5, 3300), 3},
        {"QuickTapsEachStep",
         {{Down, PD, 1000},
          {Up, PD, 1040},
          {Down, PD, 1080},
          {Up, PD, 1120},
          {Down, PD, 1160},
          {Up, PD, 1200}},
         4},
        // Another key pressed while one is held acts; the held one still
        // does not repeat.
        {"AnotherKeyWhileOneIsHeld",
         {{Down, PD, 1000},
          {Up, PD, 1500},
          {Down, PD, 1500},
          {Down, PU, 1510, false, 112},
          {Up, PU, 1520, false, 112},
          {Up, PD, 1533},
          {Down, PD, 1533},
          {Up, PD, 1600}},
         1},
        // Sent by a program (no keycode, and no time of the server's): a
        // release and a press in the same millisecond are two keys typed.
        {"SentByAProgramWithinOneMillisecond",
         {{Down, PD, 7, false, 0}, {Up, PD, 7, false, 0}, {Down, PD, 7, false, 0}, {Up, PD, 7, false, 0}},
         3},
    };
}

enum class Window { Console, Board };

// Route 12 of ten stops, set from its first.
class TenStopsTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        controls(opt()).Text2(0)->setText(dir.path());
        ASSERT_TRUE(writeBytes(path(QStringLiteral("12.hy3")), serializeFareFile(makeRoute(10)).value()));
        for (int key : {10, 1, 2, 11, 1})
            ui().CommandButton1(key)->click(); // 系統 12 区間 1
        ui().Command1(1)->click();
        ASSERT_EQ(route().ShownRow(), 1);
    }
    void send(QWidget* to, const Stroke& s)
    {
        QKeyEvent event(s.type, s.key, Qt::NoModifier, s.scanCode, 0, 0, QString(), s.flaggedRepeat);
        event.setTimestamp(s.time);
        QApplication::sendEvent(to, &event);
    }
};

class HeldKeysTest : public TenStopsTest,
                     public ::testing::WithParamInterface<std::tuple<HeldCase, Window>> {};

void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(HeldKeysTest, HeldKeyStepsOnce)
{
    const auto& [c, window] = GetParam();
    QWidget* to = window == Window::Console ? static_cast<QWidget*>(&ctl()) : &board();
    for (const Stroke& s : c.strokes)
        send(to, s);
    EXPECT_EQ(route().ShownRow(), c.rowAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeysTest,
                         ::testing::Combine(::testing::ValuesIn(heldCases()),
                                            ::testing::Values(Window::Console, Window::Board)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Window::Console ? "OnConsole" : "OnBoard");
                         });

// A key let go over another window of the program (a dialog, a text field)
// is let go all the same: its next press steps.
TEST_F(TenStopsTest, KeyReleasedElsewhereCountsAgain)
{
    QLineEdit elsewhere;
    const int PD = Qt::Key_PageDown;
    send(&ctl(), {Down, PD, 1000});
    send(&elsewhere, {Up, PD, 1100});
    send(&board(), {Down, PD, 1200});
    send(&board(), {Up, PD, 1300});
    EXPECT_EQ(route().ShownRow(), 3);
}

// A key let go while another program had the keyboard never reports its
// release here: once the program is no longer active, no key counts as held.
TEST_F(TenStopsTest, NoKeyIsHeldOnceTheProgramIsLeft)
{
    const int PD = Qt::Key_PageDown;
    send(&ctl(), {Down, PD, 1000});
    QEvent left(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &left);
    send(&ctl(), {Down, PD, 9000});
    send(&ctl(), {Up, PD, 9100});
    EXPECT_EQ(route().ShownRow(), 3);
}

} // namespace
} // namespace yorne::test
