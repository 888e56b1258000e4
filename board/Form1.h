#pragma once
// The board window: the simulated fare display board itself. Borderless,
// painted over the current panel picture, holding the twelve fare cells,
// the ticket-number labels, the clock cells and the stop-name display.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QMenu;
class QTimer;

namespace yorne {

class Prompter;
class Clock;
class Pause;
class M_Degit;
class ChimeiCtl_B;

class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(Prompter& prompter, Clock& clock, Pause& pause, QWidget* parent = nullptr);

    // Design size of the client area: 8685 x 4260 twips.
    static constexpr int kWidth = 579;
    static constexpr int kHeight = 284;

    std::array<M_Degit*, 13> Degit{};
    std::array<QLabel*, 13> lblSeiriNum{};
    std::array<M_Degit*, 2> TimeDegit{};
    ChimeiCtl_B* ChimeiCtl = nullptr;
    QTimer* Timer1 = nullptr;
    // Store of the built-in panel pictures (OFF, ON1, ON2).
    std::array<QImage, 3> imgRes;

    // The picture painted as the window's background.
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // Applies the window's shape: a rounded rectangle over the whole client
    // area with a 2 x 2 corner ellipse.
    void applyShape();

    // The console, disabled while a cell's set-up dialog is open, and asked
    // to close when the board is.
    void setConsole(QWidget* console) { console_ = console; }

    // The clock tick: hours and minutes of the current time into the clock cells.
    void Timer1_Timer();
    // Double-click on fare cell `index`: set-up dialog, then copy to all cells.
    void Degit_DblClick(int index);

    // Adds entries to the board's context menu each time it is built.
    void setMenuEntries(std::function<void(QMenu&)> add) { menuEntries_ = std::move(add); }

    // Window place in twips, for the settings file.
    void GetFormInfo(int32_t& left, int32_t& top) const;
    void SetFormInfo(int32_t left, int32_t top);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();

    Prompter& prompter_;
    Clock& clock_;
    Pause& pause_;
    QWidget* console_ = nullptr;
    QImage picture_;
    std::function<void(QMenu&)> menuEntries_;
};

// The rounded-rectangle region of a window shape from (0,0) to (w,h),
// right and bottom edges excluded, with a 2 x 2 corner ellipse.
QRegion roundRectRegion(int left, int top, int right, int bottom);

} // namespace yorne
