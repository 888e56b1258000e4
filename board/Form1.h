#pragma once
// The board window: the simulated fare display board itself. Borderless,
// painted over the current panel picture, holding the twelve fare cells,
// the ticket-number labels, the clock cells and the stop-name display.
//
// The controls always keep their 1x layout. Shown larger (zoomed or full
// screen), the board's 1x picture is scaled up as pixels onto a surface
// that covers the controls and hands the mouse on to them.

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QMenu;
class QPainter;
class QAction;
class QTimer;

namespace yorne {

class Prompter;
class Clock;
class Pause;
class M_Degit;
class ChimeiCtl_B;
class ZoomSurface;

// The one way a ticket-number label's text colour is written and read.
void setLabelTextColour(QLabel* label, uint32_t bgr);
uint32_t labelTextColour(const QLabel* label);

class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(Prompter& prompter, Clock& clock, Pause& pause, QWidget* parent = nullptr);

    // Design size of the client area: 8685 x 4260 twips.
    static constexpr int kWidth = 579;
    static constexpr int kHeight = 284;

    // The board's controls, each also found by its designed object name
    // ("Degit(3)", "lblSeiriNum(3)", "TimeDegit(0)", "ChimeiCtl", "Timer1").
    M_Degit* degit(int i) const { return Degit[size_t(i)]; }              // 0..12
    QLabel* seiriNumLabel(int i) const { return lblSeiriNum[size_t(i)]; } // 0..12
    std::array<QLabel*, 13>& seiriNumLabels() { return lblSeiriNum; }
    M_Degit* timeDegit(int i) const { return TimeDegit[size_t(i)]; } // 0..1

    // The ticket-number labels lblSeiriNum(1..12): shown or hidden, and
    // their text colour (0x00BBGGRR). Label 0 is never touched.
    void setTicketLabelsVisible(bool visible);
    void setTicketLabelColour(uint32_t colour);
    // Background, unlit and lit colours of the fare cells Degit(1..12) and
    // the clock cells; cell 0 is never touched.
    void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit);
    ChimeiCtl_B* chimei() const { return ChimeiCtl; }
    QTimer* clockTimer() const { return Timer1; }
    // The built-in panel pictures: 0 OFF, 1 ON1, 2 ON2.
    const QImage& builtInPanel(int i) const { return imgRes[size_t(i)]; }
    void setBuiltInPanel(int i, const QImage& picture) { imgRes[size_t(i)] = picture; }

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

    // Adds entries to the board's context menu, after its own, each time
    // it is built.
    void setMenuEntries(std::function<void(QMenu&)> add) { menuEntries_ = std::move(add); }

    // Window place in twips, for the settings file: the top-left corner of
    // the board as placed in its window, at any zoom factor; while full
    // screen, the place it had before.
    void GetFormInfo(int32_t& left, int32_t& top) const;
    void SetFormInfo(int32_t left, int32_t top);

    // The zoom factor of the board in its window, 1..4 (others are clamped).
    // The top-left corner stays where it is.
    int zoom() const { return zoom_; }
    void setZoom(int factor);
    // Full screen on the screen the board is on, at the largest factor that
    // fits, centred over black. Leaving it restores the zoom factor and the
    // place the board had.
    bool isFullScreenShown() const { return fullScreen_; }
    void setFullScreenShown(bool on);
    // The view's keys from either window: F11 switches full screen, Esc
    // leaves it. False when the key does nothing now (Esc in a window).
    bool viewKey(int key);
    // The factors whose window fits the available area of the board's
    // screen, ×1 always; the zoom menu offers only these.
    QList<int> fittingZoomFactors() const;
    // The factor the board is drawn at now.
    int shownFactor() const;
    // The top-left corner of the board in its window (the place kept while
    // full screen).
    QPoint windowedPlace() const;

    // The board's picture at factor: the 1x picture scaled as pixels, the
    // corners outside its shape transparent.
    QImage boardPicture(int factor);
    // The picture to the clipboard.
    void copyPicture(int factor);
    // Asks for a file and saves the picture there as PNG; false when cancelled
    // or not saved (the reason was shown).
    bool savePicture(int factor);
    // Writes the picture as PNG; an empty text when saved, else the reason.
    QString writePicture(const QString& path, int factor);

    // The board's own context-menu entries (zoom, full screen, picture).
    QMenu* contextMenu() const { return menu_; }
    // The whole context menu into menu: the board's own entries, then those
    // of setMenuEntries.
    void fillContextMenu(QMenu& menu);

    // Draws the shown picture afresh from the 1x controls. Runs by itself
    // whenever a control asks to be repainted while the board is zoomed.
    void refreshZoomed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    // The panel picture over the button-face grey.
    void paintFace(QPainter& p) const;
    void buildContextMenu();
    // The menu's checks and picture entries for the present view.
    void updateMenu();
    // The zoom factors that fit the screen enabled, the others not.
    void updateZoomEntries();
    // Sizes the window and its shape, and the surface, for the present view.
    void applyView();
    // Moves the window along with the mouse from a press where the window
    // system cannot move it itself.
    void beginDrag(QMouseEvent* event);
    // The 1x picture as the controls draw it now, at the screen's pixel ratio.
    QImage grabOneX(qreal ratio);

    std::array<M_Degit*, 13> Degit{};
    std::array<QLabel*, 13> lblSeiriNum{};
    std::array<M_Degit*, 2> TimeDegit{};
    ChimeiCtl_B* ChimeiCtl = nullptr;
    QTimer* Timer1 = nullptr;
    // Store of the built-in panel pictures (OFF, ON1, ON2).
    std::array<QImage, 3> imgRes;

    Prompter& prompter_;
    Clock& clock_;
    Pause& pause_;
    QWidget* console_ = nullptr;
    QImage picture_;

    int zoom_ = 1;
    bool fullScreen_ = false;
    QPoint placeBeforeFullScreen_;
    bool shaped_ = false;
    ZoomSurface* surface_ = nullptr;
    QImage shownOneX_; // the 1x picture behind the surface's picture
    bool refreshing_ = false;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 4> zoomActions_{};
    QAction* fullScreenAction_ = nullptr;
    // Copy as shown, copy at 1x, save as shown, save at 1x.
    std::array<QAction*, 4> pictureActions_{};
    // A drag the board does itself: where the mouse and the window were.
    bool dragging_ = false;
    QPoint dragMouse_;
    QPoint dragWindow_;
    std::function<void(QMenu&)> menuEntries_;
};

// The rounded-rectangle region of a window shape from (0,0) to (w,h),
// right and bottom edges excluded, with a 2 x 2 corner ellipse.
QRegion roundRectRegion(int left, int top, int right, int bottom);

} // namespace yorne
