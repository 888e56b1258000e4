// What the driver waits for on a real board with fake services: one stop
// rendered (a short stop name that rests), a click on "データ送り" up to the
// board's repaint, and the backlight switch with the built-in faces and with
// 579 x 284 JPEG user panels. Targets: under 1 ms, 16 ms and 5 ms.
//
// Headless by default; with QT_QPA_PLATFORM=xcb and a DISPLAY the repaints
// go to a real X server.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "bench/support/fake_board_services.h"
#include "board/BoardApp.h"
#include "board/DataIo.h"
#include "board/Form1.h"
#include "board/Route.h"
#include "board/frmCtl.h"
#include "companion/JapaneseFonts.h"
#include "settings/frmOption.h"
#include "speech/SpeechEngine.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace yorne;

constexpr int kRouteRows = 300;
const QString kRouteNumber = QStringLiteral("7");

// Short names only: each rests on the stop-name display without scrolling.
std::vector<FareRow> shortNameRoute()
{
    const QStringList names = {QStringLiteral("駅前"),     QStringLiteral("本町"),
                               QStringLiteral("市役所前"), QStringLiteral("中央公園"),
                               QStringLiteral("市民病院"), QStringLiteral("図書館前"),
                               QStringLiteral("緑ヶ丘")};
    std::vector<FareRow> rows(kRouteRows);
    for (int r = 0; r < kRouteRows; ++r) {
        FareRow& row = rows[size_t(r)];
        row.StopName = names[r % names.size()];
        row.TicketNo = int16_t(r + 1);
        // Every fare changes from one row to the next, so every cell redraws.
        for (int k = 0; k < 12; ++k)
            row.cols[size_t(k)] = int16_t(170 + 10 * ((r + k) % 50));
    }
    return rows;
}

// The benchmarks speak nothing: no engine.
// A started board whose route has been set from the keypad.
class RoutedBoard : public bench::FakeBoardServices {
public:
    RoutedBoard()
    {
        app_ = std::make_unique<BoardApp>(services(), QStringLiteral("BENCH"), dir_.path());
        app_->start();
        QFile file(dir_.filePath(kRouteNumber + QStringLiteral(".hy3")));
        const QByteArray bytes = serializeFareFile(shortNameRoute()).value();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
        file.close();
        app_->option().findChild<QLineEdit*>(QStringLiteral("Text2(0)"))->setText(dir_.path());
        setRoute();
    }

    // 系統 7 区間 1 リセット; the lamp test's pause passes at once.
    void setRoute()
    {
        frmCtl& c = ctl();
        c.CommandButton1_Click(10);
        for (QChar digit : kRouteNumber)
            c.CommandButton1_Click(digit.digitValue());
        c.CommandButton1_Click(11);
        c.CommandButton1_Click(1);
        c.Command1_Click(1);
        QCoreApplication::processEvents();
    }

    bool routeSet() const { return app_->route().RowCount() == kRouteRows && prompter.shown.isEmpty(); }

    frmCtl& ctl() const { return app_->ctl(); }
    Route& route() const { return app_->route(); }
    Form1& board() const { return app_->form1(); }
    frmOption& option() const { return app_->option(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<BoardApp> app_;
};

void BM_DispDataShortName(benchmark::State& state)
{
    RoutedBoard b;
    if (!b.routeSet()) {
        state.SkipWithError("the route could not be set");
        return;
    }
    int16_t row = 1;
    bool rendered = true;
    for (auto _ : state) {
        row = int16_t(row % kRouteRows + 1);
        rendered = b.ctl().DispData(row) && rendered;
    }
    if (!rendered) state.SkipWithError("DispData ended early");
}
BENCHMARK(BM_DispDataShortName)->Unit(benchmark::kMicrosecond);

// A click on "データ送り", then the board repainted at once. At the end of the
// route the route is set again, outside the timing.
void BM_StepForwardClickToRepaint(benchmark::State& state)
{
    RoutedBoard b;
    if (!b.routeSet()) {
        state.SkipWithError("the route could not be set");
        return;
    }
    QPushButton* forward = b.ctl().findChild<QPushButton*>(QStringLiteral("Command2(1)"));
    int64_t steps = 0;
    for (auto _ : state) {
        if (b.route().ShownRow() >= b.route().RowCount()) {
            state.PauseTiming();
            b.setRoute();
            state.ResumeTiming();
        }
        const int16_t before = b.route().ShownRow();
        QTest::mouseClick(forward, Qt::LeftButton);
        b.board().repaint();
        steps += b.route().ShownRow() == before + 1;
    }
    if (steps != int64_t(state.iterations())) state.SkipWithError("a click on データ送り did not step");
}
BENCHMARK(BM_StepForwardClickToRepaint)->Unit(benchmark::kMicrosecond);

enum PanelMode { BuiltIn = 0, UserJpeg = 1 };

// Per-state mode with the OFF and ON1 faces saved as 579 x 284 JPEG files.
bool useJpegPanels(RoutedBoard& b)
{
    const QString off = b.path(QStringLiteral("off.jpg"));
    const QString on1 = b.path(QStringLiteral("on1.jpg"));
    if (!b.board().builtInPanel(0).save(off, "JPG", 90) || !b.board().builtInPanel(1).save(on1, "JPG", 90))
        return false;
    frmOption& opt = b.option();
    opt.findChild<QRadioButton*>(QStringLiteral("Option3(1)"))->setChecked(true); // 個別に設定する
    opt.findChild<QRadioButton*>(QStringLiteral("Option3(6)"))->setChecked(true); // OFF: ユーザーパネル
    opt.findChild<QRadioButton*>(QStringLiteral("Option3(2)"))->setChecked(true); // ON1: ユーザーパネル
    opt.findChild<QLineEdit*>(QStringLiteral("txtSelectPanel(0)"))->setText(off);
    opt.findChild<QLineEdit*>(QStringLiteral("txtSelectPanel(1)"))->setText(on1);
    return true;
}

// Whether the board shows what the mode asks for after switching to state:
// that built-in face, or a decoded user panel of the board's size.
bool showsPanel(RoutedBoard& b, PanelMode mode, int state)
{
    const QImage& shown = b.board().picture();
    if (mode == BuiltIn) return shown.cacheKey() == b.board().builtInPanel(state).cacheKey();
    return shown.size() == QSize(Form1::kWidth, Form1::kHeight) &&
           shown.cacheKey() != b.board().builtInPanel(0).cacheKey() &&
           shown.cacheKey() != b.board().builtInPanel(1).cacheKey();
}

// The switch alone: OFF and ON1 in turn.
void BM_BacklightSwitch(benchmark::State& state)
{
    const auto mode = PanelMode(state.range(0));
    RoutedBoard b;
    if (mode == UserJpeg && !useJpegPanels(b)) {
        state.SkipWithError("could not write the JPEG panels");
        return;
    }
    int16_t next = 1;
    for (auto _ : state) {
        b.ctl().Option4_Click(next);
        next = int16_t(1 - next);
    }
    if (!showsPanel(b, mode, 1 - next) || !b.prompter.shown.isEmpty())
        state.SkipWithError("the switch did not show the panel");
}
BENCHMARK(BM_BacklightSwitch)
    ->ArgName("user_jpeg")
    ->Arg(BuiltIn)
    ->Arg(UserJpeg)
    ->Unit(benchmark::kMicrosecond);

// A click on "ON1" or "OFF" in turn, then the board repainted at once.
void BM_BacklightClickToRepaint(benchmark::State& state)
{
    const auto mode = PanelMode(state.range(0));
    RoutedBoard b;
    if (mode == UserJpeg && !useJpegPanels(b)) {
        state.SkipWithError("could not write the JPEG panels");
        return;
    }
    int next = 1;
    for (auto _ : state) {
        QTest::mouseClick(b.ctl().findChild<QPushButton*>(QStringLiteral("Option4(%1)").arg(next)),
                          Qt::LeftButton);
        b.board().repaint();
        next = 1 - next;
    }
    if (!showsPanel(b, mode, 1 - next) || b.ctl().backlightButtonDown() != 1 - next ||
        !b.prompter.shown.isEmpty())
        state.SkipWithError("the click did not show the panel");
}
BENCHMARK(BM_BacklightClickToRepaint)
    ->ArgName("user_jpeg")
    ->Arg(BuiltIn)
    ->Arg(UserJpeg)
    ->Unit(benchmark::kMicrosecond);

// The headless platform's notes that it cannot raise or shape windows would
// bury the figures.
QtMessageHandler otherMessages = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (otherMessages) otherMessages(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    otherMessages = qInstallMessageHandler(dropPlatformNotes);
    QApplication app(argc, argv);
    yorne::installJapaneseFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
