// The console's commands from the keyboard, on the console and on the board
// window: each key does what a click on its button does, only when a click
// could, never while a dialog is open, and in the lamp test's hold as
// clicks are.

#include "board/ConsoleKeys.h"
#include "companion/SystemServices.h"
#include "core/Cp932.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/fare_file_bytes.h"
#include "tests/unit/real_waits_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace yorne::test {
namespace {

enum class Window { Console, Board };

// Route 12 (5 stops) with three announcements; the key, route-setting and
// step sounds are files, so that each press shows on its channel.
class KeysTest : public BoardTest {
public:
    // What the table's cases read.
    using BoardTest::app;
    using BoardTest::pause;
    using BoardTest::speech;
    using BoardTest::ui;

protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        controls(opt()).Text2(0)->setText(dir.path());
        controls(opt()).Text2(1)->setText(dir.path());
        for (int i : {0, 1, 7}) {
            const QString file = path(QStringLiteral("sound%1.wav").arg(i));
            writeWav(file, 441, constantSignal(0.25f));
            controls(opt()).txtSelectSound(size_t(i))->setText(file);
        }
        writeRoute(12, makeRoute(5));
        bool ok = false;
        ASSERT_TRUE(writeBytes(path(QStringLiteral("12tp.csv")),
                               cp932::encode(QStringLiteral("一つ目,0,0\n二つ目,0,0\n三つ目,0,0\n"), &ok)));
    }
    void writeRoute(int number, const std::vector<FareRow>& rows)
    {
        const Result<QByteArray> file = serializeFareFile(rows);
        ASSERT_TRUE(file) << file.message().toStdString();
        const QByteArray& bytes = *file;
        ASSERT_TRUE(writeBytes(path(QStringLiteral("%1.hy3").arg(number)), bytes));
    }
    // 系統 12 区間 2, リセット, clicked.
    void setRoute12()
    {
        for (int key : {10, 1, 2, 11, 2})
            ui().CommandButton1(key)->click();
        ui().Command1(1)->click();
        ASSERT_EQ(route().ShownRow(), 2);
        speech.log.calls.clear();
    }
    QWindow* windowOf(Window w)
    {
        return (w == Window::Console ? static_cast<QWidget&>(ctl()) : board()).windowHandle();
    }
    void key(Window w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(windowOf(w), Qt::Key(k), mods);
    }
    // How often each sound channel has been started.
    std::vector<uint64_t> sounds()
    {
        std::vector<uint64_t> out;
        for (const char* c : {"S1", "S2", "S3"})
            out.push_back(mixer.serialOf(app->snd().alias(QString::fromLatin1(c))));
        return out;
    }
    // The sounds started since `before`, channel by channel.
    std::vector<uint64_t> soundsSince(const std::vector<uint64_t>& before)
    {
        std::vector<uint64_t> now = sounds();
        for (size_t i = 0; i < now.size(); ++i)
            now[i] -= before[i];
        return now;
    }
};

// One row of the key map: the key, the button it presses, and what the
// board shows afterwards.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* button;
    std::function<void(KeysTest&)> arrange; // after the route is set
    std::function<QString(KeysTest&)> state;
    const char* expected;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

QString sectionShown(KeysTest& t)
{
    return ConsoleControls{t.app->ctl()}.Label2(2)->text();
}
QString routeShown(KeysTest& t)
{
    return ConsoleControls{t.app->ctl()}.Label2(0)->text();
}
QString rowShown(KeysTest& t)
{
    return QString::number(t.app->route().ShownRow());
}
QString lampTests(KeysTest& t)
{
    return QString::number(t.pause.holds.size());
}
QString speechCalls(KeysTest& t)
{
    return t.speech.log.calls.join(QLatin1Char('|')) + QStringLiteral(" at ") +
           QString::number(t.app->tape().GetTapePos());
}
QString backlight(KeysTest& t)
{
    return QString::number(t.app->ctl().backlightButtonDown());
}

const std::vector<KeyCase>& keyCases()
{
    static const std::vector<KeyCase> cases{
        {"Digit", Qt::Key_1, {}, "CommandButton1(1)", {}, sectionShown, "21"},
        {"KeypadDigit", Qt::Key_7, Qt::KeypadModifier, "CommandButton1(7)", {}, sectionShown, "27"},
        {"KeypadZero", Qt::Key_0, Qt::KeypadModifier, "CommandButton1(0)", {}, sectionShown, "20"},
        {"K", Qt::Key_K, {}, "CommandButton1(10)", {}, routeShown, ""},
        {"Slash", Qt::Key_Slash, {}, "CommandButton1(10)", {}, routeShown, ""},
        {"Minus", Qt::Key_Minus, {}, "CommandButton1(11)", {}, sectionShown, ""},
        {"Return", Qt::Key_Return, {}, "Command1(1)", {}, lampTests, "2"},
        {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "Command1(1)", {}, lampTests, "2"},
        {"PageDown", Qt::Key_PageDown, {}, "Command2(1)", {}, rowShown, "3"},
        {"PageUp", Qt::Key_PageUp, {}, "Command2(0)", {}, rowShown, "1"},
        {"B",
         Qt::Key_B,
         {},
         "Check1",
         {},
         [](KeysTest& t) { return QString::number(ConsoleControls{t.app->ctl()}.Check1()->isChecked()); },
         "1"},
        {"F1", Qt::Key_F1, {}, "Option4(0)", [](KeysTest& t) { t.ui().Option4(2)->click(); }, backlight, "0"},
        {"F2", Qt::Key_F2, {}, "Option4(1)", {}, backlight, "1"},
        {"F3", Qt::Key_F3, {}, "Option4(2)", {}, backlight, "2"},
        {"F4",
         Qt::Key_F4,
         {},
         "Check2",
         {},
         [](KeysTest& t) { return QString::number(ConsoleControls{t.app->ctl()}.Check2()->isChecked()); },
         "1"},
        {"F5", Qt::Key_F5, {}, "cmdTapeBack", {}, speechCalls, " at 1"},
        {"F6", Qt::Key_F6, {}, "cmdTapeNext", {}, speechCalls, "stop|speak:一つ目 at 1"},
        {"F7", Qt::Key_F7, {}, "cmdTapeStop", {}, speechCalls, "stop at 0"},
        {"F8", Qt::Key_F8, {}, "cmdTapeSet", {}, speechCalls, "dialog:音声の調節 at 0"},
    };
    return cases;
}

class KeyMapTest : public KeysTest, public ::testing::WithParamInterface<std::tuple<KeyCase, Window>> {};

// Each key, typed into either window, changes the board as a click on its
// button does, sounds included.
TEST_P(KeyMapTest, KeyDoesWhatAClickOnItsButtonDoes)
{
    const auto& [c, window] = GetParam();
    setRoute12();
    if (c.arrange) c.arrange(*this);
    ASSERT_NE(c.state(*this), QString::fromUtf8(c.expected)) << "the case shows no change";

    std::vector<uint64_t> before = sounds();
    key(window, c.key, c.mods);
    const QString byKey = c.state(*this);
    const std::vector<uint64_t> keySounds = soundsSince(before);
    EXPECT_EQ(byKey, QString::fromUtf8(c.expected));

    // The same from a fresh board, by a click (once for both windows).
    if (window == Window::Board) return;
    SetUp();
    pause.holds.clear();
    setRoute12();
    if (c.arrange) c.arrange(*this);
    before = sounds();
    ui().find<QAbstractButton>(QString::fromLatin1(c.button))->click();
    EXPECT_EQ(c.state(*this), byKey);
    EXPECT_EQ(soundsSince(before), keySounds);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest,
                         ::testing::Combine(::testing::ValuesIn(keyCases()),
                                            ::testing::Values(Window::Console, Window::Board)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Window::Console ? "OnConsole" : "OnBoard");
                         });

// A key whose button is disabled, or hidden behind the other entry frame,
// does nothing; once a click could reach the button, the key does too.
TEST_F(KeysTest, KeyActsOnlyWhenAClickCould)
{
    // No route yet: stepping, display clear and the announcements are off.
    const std::vector<uint64_t> before = sounds();
    for (int k :
         {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_B, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
        key(Window::Console, k);
    EXPECT_EQ(route().ShownRow(), 1);
    EXPECT_FALSE(ui().Check1()->isChecked());
    EXPECT_TRUE(speech.log.calls.isEmpty());
    EXPECT_EQ(soundsSince(before), std::vector<uint64_t>(3, 0));

    setRoute12();
    // Display cleared: the entry and the stepping are off; B brings it back.
    key(Window::Board, Qt::Key_B);
    ASSERT_TRUE(ui().Check1()->isChecked());
    for (int k : {Qt::Key_3, Qt::Key_K, Qt::Key_Return, Qt::Key_PageDown})
        key(Window::Board, k);
    EXPECT_EQ(ui().Label2(2)->text(), QStringLiteral("2"));
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(pause.holds.size(), 1);
    EXPECT_EQ(route().ShownRow(), 2);
    key(Window::Board, Qt::Key_B);
    EXPECT_FALSE(ui().Check1()->isChecked());
    key(Window::Board, Qt::Key_PageDown);
    EXPECT_EQ(route().ShownRow(), 3);

    // A modifier makes it another key; a key held down presses once.
    for (Qt::KeyboardModifier mod : {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier})
        key(Window::Console, Qt::Key_PageDown, mod);
    EXPECT_EQ(route().ShownRow(), 3);
    for (bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&ctl(), &press);
    }
    EXPECT_EQ(route().ShownRow(), 2);
}

// With the digit lists in front, the keypad's keys are out of reach: the
// digits go to the list that has the focus, and Enter sets the route from
// the lists.
TEST_F(KeysTest, WithTheListsInFrontEnterSetsTheRouteFromTheLists)
{
    writeRoute(5, makeRoute(4));
    QTest::mouseDClick(ui().Frame1(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(ctl().rearEntryFrame(), 1);
    ctl().activateWindow();
    ui().List2(4)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().List2(4)->hasFocus(); }));

    key(Window::Console, Qt::Key_5);
    key(Window::Console, Qt::Key_Minus);
    EXPECT_EQ(ui().Label2(2)->text(), QString());
    ASSERT_NE(ui().List2(4)->currentItem(), nullptr);
    EXPECT_EQ(ui().List2(4)->currentItem()->text(), QStringLiteral("5"));

    key(Window::Console, Qt::Key_Return);
    EXPECT_EQ(route().RouteText(), QStringLiteral("5"));
    EXPECT_EQ(route().StartSection(), 1);
    EXPECT_EQ(pause.holds, QList<int>{3000});
}

// While a dialog is open, the keys belong to it: a message box over the
// console, the options dialog with the focus in a text field.
TEST_F(KeysTest, NoKeyActsWhileADialogIsOpen)
{
    setRoute12();
    QDialog box(&ctl());
    bool ran = false;
    QTimer::singleShot(0, &box, [&] {
        // Through the window system, and straight to the windows.
        for (Window w : {Window::Console, Window::Board})
            for (int k : {Qt::Key_PageDown, Qt::Key_B, Qt::Key_1, Qt::Key_F6}) {
                key(w, k);
                QTest::keyClick(w == Window::Console ? static_cast<QWidget*>(&ctl()) : &board(), Qt::Key(k));
            }
        ran = true;
        box.accept();
    });
    box.exec();
    ASSERT_TRUE(ran);
    EXPECT_EQ(route().ShownRow(), 2);
    EXPECT_FALSE(ui().Check1()->isChecked());
    EXPECT_EQ(ui().Label2(2)->text(), QStringLiteral("2"));
    EXPECT_TRUE(speech.log.calls.isEmpty());

    ran = false;
    QLineEdit* folder = controls(opt()).Text2(0);
    const QString typedInto = folder->text();
    QTimer::singleShot(0, &opt(), [&] {
        ran = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &opt());
        folder->setFocus();
        folder->end(false);
        for (int k : {Qt::Key_1, Qt::Key_B, Qt::Key_PageDown, Qt::Key_F6})
            QTest::keyClick(folder, Qt::Key(k));
        for (Window w : {Window::Console, Window::Board}) {
            key(w, Qt::Key_PageDown);
            QTest::keyClick(w == Window::Console ? static_cast<QWidget*>(&ctl()) : &board(),
                            Qt::Key_PageDown);
        }
        opt().Command4_Click(); // OK, the dialog's only way out
    });
    ui().Command4()->click();
    ASSERT_TRUE(ran);
    EXPECT_EQ(folder->text(), typedInto + QStringLiteral("1b"));
    EXPECT_EQ(route().ShownRow(), 2);
    EXPECT_EQ(pause.holds.size(), 1);

    // Closed, the keys are the board's again.
    key(Window::Console, Qt::Key_PageDown);
    EXPECT_EQ(route().ShownRow(), 3);
}

class KeysInHoldTest : public RealWaitsBoardTest {
protected:
    void SetUp() override
    {
        RealWaitsBoardTest::SetUp();
        if (HasFatalFailure()) return;
        for (int number : {12, 42}) {
            ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("%1.hy3").arg(number)),
                                   serializeFareFile(makeRoute(5)).value()));
        }
        for (int k : {10, 1, 2, 11, 2})
            ui().CommandButton1(k)->click(); // 系統 12 区間 2
    }

    QWindow* console() { return app->ctl().windowHandle(); }
    QWindow* board() { return app->form1().windowHandle(); }
};

// Keys typed into either window during the lamp test, between clicks, are
// handled after it, in their order, as the clicks are: "系統 4 2 区間 1
// リセット" sets route 42 from section 1.
TEST_F(KeysInHoldTest, KeysTypedDuringTheLampTestAreHandledAfterItInOrder)
{
    bool typed = false;
    pause.duringHold = [&] {
        QTest::keyClick(console(), Qt::Key_K);
        clickThroughWindow(ui().CommandButton1(4));
        QTest::keyClick(board(), Qt::Key_2);
        QTest::keyClick(board(), Qt::Key_Minus);
        QTest::keyClick(console(), Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(board(), Qt::Key_Return);
        typed = true;
    };
    QTest::keyClick(console(), Qt::Key_Return);
    // Nothing typed was acted on inside the route setting that held it.
    ASSERT_TRUE(typed);
    EXPECT_EQ(app->route().RouteText(), QStringLiteral("12"));
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(pause.holds, QList<int>{3000});

    for (int i = 0; i < 50 && pause.holds.size() < 2; ++i)
        runEventLoop(10);
    runEventLoop(10);
    EXPECT_EQ(pause.holds, (QList<int>{3000, 3000}));
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("42"));
    EXPECT_EQ(ui().Label2(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(app->route().RouteText(), QStringLiteral("42"));
    EXPECT_EQ(app->route().ShownRow(), 1);
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.messages().join('|').toStdString();
}

// Keys and clicks held when the program is asked to quit are dropped alike.
TEST_F(KeysInHoldTest, KeysHeldWhenTheProgramQuitsAreDroppedAsClicksAre)
{
    pause.duringHold = [&] {
        QTest::keyClick(console(), Qt::Key_K);
        QTest::keyClick(board(), Qt::Key_9);
        clickThroughWindow(ui().CommandButton1(3));
        QTest::keyClick(board(), Qt::Key_PageDown);
        prompter.messageAnswers.push_back(MsgResult::Yes);
        app->ctl().close();
    };
    QTimer::singleShot(0, &app->ctl(), [&] {
        QTest::keyClick(console(), Qt::Key_Return);
        // The route setting, its hold and the quit all ran inside the key.
        if (!app->hasShutDown()) QCoreApplication::exit(1);
    });
    const int status = QCoreApplication::exec();

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(app->hasShutDown());
    EXPECT_EQ(pause.holds, QList<int>{3000});
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(ui().Label2(2)->text(), QStringLiteral("2"));
    EXPECT_EQ(app->route().ShownRow(), 2);
}

// Each button the keys press names its key in its tooltip, after any text
// the tooltip already had.
TEST(ConsoleKeysToolTips, NameTheKeys)
{
    QWidget console;
    QWidget board;
    std::vector<std::pair<const char*, const char*>> expected{
        {"CommandButton1(0)", "キー：0（テンキーも）"},
        {"CommandButton1(9)", "キー：9（テンキーも）"},
        {"CommandButton1(10)", "キー：K または /"},
        {"CommandButton1(11)", "キー：-"},
        {"Command1(0)", "キー：Enter"},
        {"Command1(1)", "キー：Enter"},
        {"Command2(0)", "キー：Page Up"},
        {"Command2(1)", "前の停留所へ\nキー：Page Down"},
        {"Check1", "キー：B"},
        {"Option4(0)", "キー：F1"},
        {"Option4(2)", "キー：F3"},
        {"Check2", "キー：F4"},
        {"cmdTapeBack", "キー：F5"},
        {"cmdTapeNext", "キー：F6"},
        {"cmdTapeStop", "キー：F7"},
        {"cmdTapeSet", "キー：F8"},
        {"Command4", ""},
    };
    for (const auto& e : expected) {
        auto* b = new QPushButton(&console);
        b->setObjectName(QString::fromLatin1(e.first));
        if (QByteArray(e.first) == "Command2(1)") b->setToolTip(QStringLiteral("前の停留所へ"));
    }
    ConsoleKeys keys(console, [&board] { return &board; });
    for (const auto& [name, tip] : expected)
        EXPECT_EQ(console.findChild<QWidget*>(QString::fromLatin1(name))->toolTip(), QString::fromUtf8(tip))
            << name;
}

// The console's own buttons carry the keys too.
TEST_F(KeysTest, ConsoleButtonsNameTheirKeys)
{
    EXPECT_EQ(ui().Command2(1)->toolTip(), QStringLiteral("キー：Page Down"));
    EXPECT_EQ(ui().CommandButton1(10)->toolTip(), QStringLiteral("キー：K または /"));
    EXPECT_EQ(ui().Option4(1)->toolTip(), QStringLiteral("キー：F2"));
    EXPECT_EQ(ui().Check4()->toolTip(), QStringLiteral("整理券プレビューを開きます"));
}

} // namespace
} // namespace yorne::test
