#pragma once
// The small window of the automatic run (自動運行): speed, start, pause and
// stop, and how long until the next stop. The run itself is AutoRun; this
// window hands it the route's times file and presses the console's buttons
// for it.

#include "board/AutoRun.h"

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace yorne {

class BoardApp;

// Wall time for the run: a QTimer and a monotonic clock.
class QtAutoRunTimer : public AutoRunTimer {
public:
    QtAutoRunTimer();
    ~QtAutoRunTimer() override;
    qint64 elapsedMs() const override { return clock_.elapsed(); }
    void wakeAfter(int ms) override;
    void cancel() override;

private:
    QElapsedTimer clock_;
    std::unique_ptr<QTimer> timer_;
};

class AutoRunWindow : public QWidget {
    Q_OBJECT
public:
    explicit AutoRunWindow(BoardApp& app, QWidget* parent = nullptr);
    ~AutoRunWindow() override;

    AutoRun& run() { return *run_; }
    // Reads the times file of the route on display again and shows where
    // the times come from.
    void loadRouteTimes();
    // The start button: the run from the current stop or the time entered.
    void startRun();
    void togglePause();
    // Shift+F9: starts a run that is not under way, else pauses or resumes it.
    void startOrPause();
    void stopRun();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    // The choices of the last run, from the board's view file, and back to it on every change.
    void restoreSettings();
    void storeSettings();
    bool restoring_ = false;

    BoardApp& app_;
    std::unique_ptr<AutoRunBoard> board_;
    QtAutoRunTimer timer_;
    std::unique_ptr<AutoRun> run_;
    QString loadedFor_; // the route whose times are held

    QLabel* source_ = nullptr;
    QComboBox* speed_ = nullptr;
    QRadioButton* fromStop_ = nullptr;
    QRadioButton* fromTime_ = nullptr;
    QLineEdit* startTime_ = nullptr;
    QSpinBox* announceDelay_ = nullptr;
    QSpinBox* interval_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace yorne
