/*
 * Gives the automatic run its window, a timer built on Qt, and a board that clicks the console's
 * own buttons. Changes in the widgets go to the run's setters and into the view settings file; the
 * route's times are read when the window is shown without an active run, or when a start finds
 * another route set. In the other direction the run reports through its changed callback, and
 * refresh() redraws the buttons and the status from the run's state.
 */
#include "board/AutoRunWindow.h"

#include "board/BoardApp.h"
#include "board/DataIo.h"
#include "board/Route.h"
#include "board/ViewSettings.h"
#include "board/frmCtl.h"
#include "settings/OptionModel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace yorne {

namespace {

// The console as the run presses it: the buttons themselves, so that a
// press does exactly what a click does and nothing while a click could not.
class ConsoleRunBoard : public AutoRunBoard {
public:
    explicit ConsoleRunBoard(BoardApp& app) : app_(app) {}
    int shownRow() const override { return app_.route().ShownRow(); }
    int rowCount() const override { return app_.route().RowCount(); }
    void announceNext() override { press(QStringLiteral("cmdTapeNext")); }
    void stepForward() override { press(QStringLiteral("Command2(1)")); }

private:
    void press(const QString& name)
    {
        // The button is looked up by object name at each press, so the names given above must
        // match the console's. When none is found the press does nothing, and the run goes on.
        if (auto* button = app_.ctl().findChild<QAbstractButton*>(name)) button->click();
    }
    BoardApp& app_;
};

// Hours appear only when needed: 65 gives 1:05 and 3725 gives 1:02:05. Negative values count as 0.
QString clockText(int seconds)
{
    if (seconds < 0) seconds = 0;
    return seconds >= 3600
               ? QStringLiteral("%1:%2:%3")
                     .arg(seconds / 3600)
                     .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(seconds % 60, 2, 10, QLatin1Char('0'))
               : QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QtAutoRunTimer::QtAutoRunTimer() : timer_(std::make_unique<QTimer>())
{
    clock_.start();
    timer_->setSingleShot(true);
    // A coarse timer may be off by some percent of its interval; the run counts on waking close to
    // an event's time.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        // The callback is tested when the timer fires, not when connected, because AutoRun sets it
        // later and clears it when destroyed.
        if (timeout) timeout();
    });
}

// Defined here, where QTimer is a complete type, as the unique_ptr needs in order to delete it.
QtAutoRunTimer::~QtAutoRunTimer() = default;

void QtAutoRunTimer::wakeAfter(int ms)
{
    // Starting a QTimer that is already running restarts it, which gives the one pending wake-up
    // that AutoRunTimer asks for.
    timer_->start(ms);
}

void QtAutoRunTimer::cancel()
{
    timer_->stop();
}

// The run keeps references to the board and the timer. Members are initialised in the order of
// their declaration, so both must be declared before run_.
AutoRunWindow::AutoRunWindow(BoardApp& app, QWidget* parent)
    : QWidget(parent, Qt::Tool), app_(app), board_(std::make_unique<ConsoleRunBoard>(app)),
      run_(std::make_unique<AutoRun>(*board_, timer_))
{
    setWindowTitle(tr("自動運行"));
    setObjectName(QStringLiteral("AutoRunWindow"));

    source_ = new QLabel(this);
    source_->setWordWrap(true);
    speed_ = new QComboBox(this);
    // The factor is kept as item data; setSpeed(), the stored setting and findData() use that, not
    // the label.
    for (int factor : AutoRun::kSpeeds)
        speed_->addItem(QStringLiteral("×%1").arg(factor), factor);
    fromStop_ = new QRadioButton(tr("今の停留所の出発から"), this);
    fromTime_ = new QRadioButton(tr("時刻から"), this);
    fromStop_->setChecked(true);
    startTime_ = new QLineEdit(this);
    startTime_->setPlaceholderText(QStringLiteral("H:MM:SS"));
    startTime_->setMaximumWidth(90);
    announceDelay_ = new QSpinBox(this);
    // The same limits as in setAnnounceDelay(), so the number shown is the one the run uses. The
    // interval's range below matches setFixedInterval() likewise.
    announceDelay_->setRange(0, 3600);
    announceDelay_->setValue(AutoRun::kDefaultAnnounceDelaySeconds);
    announceDelay_->setSuffix(tr(" 秒後"));
    interval_ = new QSpinBox(this);
    interval_->setRange(1, 24 * 3600);
    interval_->setValue(AutoRun::kDefaultIntervalSeconds);
    interval_->setSuffix(tr(" 秒"));
    start_ = new QPushButton(tr("開始"), this);
    pause_ = new QPushButton(tr("一時停止"), this);
    stop_ = new QPushButton(tr("停止"), this);
    start_->setToolTip(QStringLiteral("Shift+F9"));
    pause_->setToolTip(QStringLiteral("Shift+F9"));
    stop_->setToolTip(QStringLiteral("Ctrl+F9"));
    status_ = new QLabel(this);
    status_->setMinimumWidth(300);
    // Room for the second line, so that the window keeps its size when it comes.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);
    speed_->setObjectName(QStringLiteral("autoRunSpeed"));
    start_->setObjectName(QStringLiteral("autoRunStart"));
    pause_->setObjectName(QStringLiteral("autoRunPause"));
    stop_->setObjectName(QStringLiteral("autoRunStop"));
    status_->setObjectName(QStringLiteral("autoRunStatus"));
    source_->setObjectName(QStringLiteral("autoRunSource"));
    fromTime_->setObjectName(QStringLiteral("autoRunFromTime"));
    startTime_->setObjectName(QStringLiteral("autoRunStartTime"));
    announceDelay_->setObjectName(QStringLiteral("autoRunAnnounceDelay"));
    interval_->setObjectName(QStringLiteral("autoRunInterval"));

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(fromStop_);
    startRow->addWidget(fromTime_);
    startRow->addWidget(startTime_);
    startRow->addStretch();
    auto* form = new QFormLayout;
    form->addRow(tr("速度"), speed_);
    form->addRow(tr("開始"), startRow);
    form->addRow(tr("次の停留所の放送"), announceDelay_);
    form->addRow(tr("時刻のない路線の停留所間"), interval_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(pause_);
    buttons->addWidget(stop_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    // These connections come before restoreSettings(), so that restored values reach the run
    // through the same signals as a user's changes. A value equal to the one already shown sends
    // no signal, which is fine because the widgets start with the run's own defaults.
    connect(speed_, &QComboBox::currentIndexChanged, this,
            [this](int index) { run_->setSpeed(speed_->itemData(index).toInt()); });
    connect(announceDelay_, &QSpinBox::valueChanged, this, [this](int s) { run_->setAnnounceDelay(s); });
    connect(interval_, &QSpinBox::valueChanged, this, [this](int s) {
        run_->setFixedInterval(s);
        // setFixedInterval() does not notify, unlike setSpeed(), so the window is redrawn from
        // here.
        refresh();
    });
    connect(start_, &QPushButton::clicked, this, &AutoRunWindow::startRun);
    connect(pause_, &QPushButton::clicked, this, &AutoRunWindow::togglePause);
    connect(stop_, &QPushButton::clicked, this, &AutoRunWindow::stopRun);
    for (auto* box : {announceDelay_, interval_})
        connect(box, &QSpinBox::valueChanged, this, &AutoRunWindow::storeSettings);
    connect(speed_, &QComboBox::currentIndexChanged, this, &AutoRunWindow::storeSettings);
    connect(fromTime_, &QRadioButton::toggled, this, &AutoRunWindow::storeSettings);
    restoreSettings();
    run_->changed = [this] { refresh(); };
    refresh();
}

void AutoRunWindow::restoreSettings()
{
    if (app_.viewSettingsFile().isEmpty()) return;
    const AutoRunSettings saved = ViewSettings::load(app_.viewSettingsFile()).autoRun;
    // Each setter below may signal a change, and storeSettings() would then write a half-restored
    // set over the saved one.
    restoring_ = true;
    // findData() gives -1 for a factor that is not offered; the first entry, ×1, is taken then.
    speed_->setCurrentIndex(std::max(0, speed_->findData(saved.speed)));
    announceDelay_->setValue(saved.announceDelaySeconds);
    interval_->setValue(saved.intervalSeconds);
    (saved.fromTime ? fromTime_ : fromStop_)->setChecked(true);
    restoring_ = false;
}

void AutoRunWindow::storeSettings()
{
    if (restoring_ || app_.viewSettingsFile().isEmpty()) return;
    // The view file holds the board's zoom too: only these entries change.
    ViewSettings view = ViewSettings::load(app_.viewSettingsFile());
    // Filled by position, so the order must follow the members of AutoRunSettings: speed,
    // announcement delay, interval, start from a time.
    view.autoRun = {speed_->currentData().toInt(), announceDelay_->value(), interval_->value(),
                    fromTime_->isChecked()};
    view.save(app_.viewSettingsFile());
}

AutoRunWindow::~AutoRunWindow()
{
    // The callback holds this window, and refresh() must not reach its widgets while they are
    // being taken down.
    run_->changed = nullptr;
}

void AutoRunWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An idle or finished run reads the times anew at each showing, so a changed file is picked
    // up. During an active or paused run the source text stays as it is.
    if (run_->state() != AutoRun::State::Running && run_->state() != AutoRun::State::Paused) loadRouteTimes();
}

void AutoRunWindow::loadRouteTimes()
{
    const QString routeText = app_.route().RouteText();
    // Noted before anything can fail, so startRun() does not read again for the same route after
    // an error; showing the window again does.
    loadedFor_ = routeText;
    // Drops the former route's times first, so that the early return and the failures below leave
    // the run on the fixed interval.
    run_->setTimes(RouteTimes());
    const int rows = app_.route().RowCount();
    const QString fixed = tr("停留所の間を一定の間隔で走ります。");
    if (routeText.isEmpty() || rows <= 0) {
        source_->setText(tr("系統が設定されていません。"));
        refresh();
        return;
    }
    const QString path = routeTimesPath(fareFilePath(app_.options().values().fareFolder, routeText));
    const QString name = QFileInfo(path).fileName();
    // Three outcomes are told apart: a failed read shows its message, an empty optional means
    // there is no file, and otherwise there are times to check.
    const Result<std::optional<RouteTimes>> read = readRouteTimes(path);
    if (!read) {
        source_->setText(read.message() + QLatin1Char('\n') + fixed);
    } else if (!*read) {
        source_->setText(tr("時刻ファイル「%1」がありません。").arg(name) + fixed);
    } else {
        const RouteTimes& times = **read;
        run_->setTimes(times);
        // The run makes the choice, and the branches below only explain a refusal: a stop count
        // that differs from the rows, such as 19 against 20, or no known time at all.
        if (run_->usesTimes(rows)) {
            source_->setText(tr("時刻: %1（%2 か所）").arg(name).arg(times.stops.size()));
        } else if (times.stops.size() != size_t(rows)) {
            source_->setText(tr("時刻ファイル「%1」の停留所（%2 か所）が運賃データ（%3 か所）と合いません。")
                                 .arg(name)
                                 .arg(times.stops.size())
                                 .arg(rows) +
                             QLatin1Char('\n') + fixed);
        } else {
            source_->setText(tr("時刻ファイル「%1」に時刻がありません。").arg(name) + fixed);
        }
    }
    const AutoRun::Schedule s = run_->schedule(rows);
    const int row = app_.route().ShownRow();
    // Only an empty field is filled, so a time already entered stays, even when another route is
    // loaded. The row check keeps the index inside the schedule.
    if (startTime_->text().isEmpty() && row >= 1 && row <= rows)
        startTime_->setText(formatTripTime(s.departure[size_t(row)]));
    refresh();
}

void AutoRunWindow::startRun()
{
    // The route may have changed on the console while the window was open.
    if (app_.route().RouteText() != loadedFor_) loadRouteTimes();
    // Left empty, it makes the run begin at the departure from the current stop.
    std::optional<int> at;
    if (fromTime_->isChecked()) {
        at = parseTripTime(startTime_->text().trimmed());
        if (!at) {
            status_->setText(tr("開始の時刻は H:MM:SS で入れてください。"));
            // Returns before start(), so a run already under way goes on when the time cannot be
            // read.
            return;
        }
    }
    // The message has to come after the call: start() first ends an earlier run, and the refresh
    // that follows writes the status text itself.
    if (!run_->start(at)) status_->setText(tr("この先に停留所がありません。"));
}

void AutoRunWindow::togglePause()
{
    if (run_->state() == AutoRun::State::Running)
        run_->pause();
    else if (run_->state() == AutoRun::State::Paused)
        run_->resume();
}

// One action for both buttons: an active run is paused or resumed, and an idle or finished one is
// started.
void AutoRunWindow::startOrPause()
{
    const AutoRun::State state = run_->state();
    if (state == AutoRun::State::Running || state == AutoRun::State::Paused)
        togglePause();
    else
        startRun();
}

void AutoRunWindow::stopRun()
{
    run_->stop();
}

void AutoRunWindow::refresh()
{
    const AutoRun::State state = run_->state();
    const bool active = state == AutoRun::State::Running || state == AutoRun::State::Paused;
    pause_->setEnabled(active);
    pause_->setText(state == AutoRun::State::Paused ? tr("再開") : tr("一時停止"));
    stop_->setEnabled(active);
    start_->setText(active ? tr("最初から") : tr("開始"));
    switch (state) {
    case AutoRun::State::Idle:
        status_->setText(tr("停止中"));
        // Without an active run there is no next stop to show, so this state and the finished one
        // end here.
        return;
    case AutoRun::State::Finished:
        status_->setText(tr("終点に着きました（%1）").arg(formatTripTime(run_->tripTime())));
        return;
    case AutoRun::State::Running:
    case AutoRun::State::Paused:
        break;
    }
    const int next = run_->nextStop();
    const std::optional<int> left = run_->secondsToNextStop();
    QString text = (state == AutoRun::State::Paused ? tr("一時停止中　") : tr("運行中　")) +
                   formatTripTime(run_->tripTime());
    if (next > 0 && left) {
        const QString stop = app_.dataIo().table().Row(int16_t(next)).StopName;
        // The real time is the trip time divided by the speed, rounded up: 65 s at ×10 shows 0:07.
        // The three texts go into one arg() call, so a percent sign with a digit in a stop name is
        // not taken for a place marker.
        text += tr("\n次は %1 まで %2（実時間 %3）")
                    .arg(stop, clockText(*left), clockText((*left + run_->speed() - 1) / run_->speed()));
    }
    status_->setText(text);
}

} // namespace yorne
