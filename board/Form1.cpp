/*
 * Builds and runs the board's window: twelve fare cells with their ticket labels in two rows of
 * six, two clock cells, a stop name display and the picture behind them. Controls are created
 * once, placed by coordinates in twips that are converted to pixels, and afterwards changed
 * through the setters for colour and visibility. A timer copies the hours and minutes into the
 * clock cells. The window has no frame, so it handles its own dragging, and it passes a close
 * request on to the console. Double-clicking a fare cell can change the display settings of all
 * twelve.
 */
#include "board/Form1.h"

#include "board/BoardZoom.h"
#include "companion/JapaneseFonts.h"
#include "companion/Services.h"
#include "companion/TextValue.h"
#include "companion/Units.h"
#include "controls/BuiltInFaces.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWindow>

namespace yorne {

namespace {

// Left edges in twips of the six columns, 975 apart. Each label starts 22 twips to the right of
// its cell.
constexpr std::array<int, 6> kCellLefts{2655, 3630, 4605, 5580, 6555, 7530};
constexpr std::array<int, 6> kLabelLefts{2677, 3652, 4627, 5602, 6577, 7552};

// Expects place in pixels, already converted from twips. The background is left transparent so
// that the board's picture shows around the text. The parent owns the label.
QLabel* makeLabel(QWidget* parent, const QRect& place, const QString& caption, double pointSize, bool bold)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    QFont font(kPGothic);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    setLabelTextColour(label, 0x00FFFFFF);
    return label;
}

} // namespace

// The colour is kept in the label's palette and nowhere else, which is why labelTextColour can
// read it back from there.
void setLabelTextColour(QLabel* label, uint32_t bgr)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, fromBgr(bgr));
    label->setPalette(pal);
}

uint32_t labelTextColour(const QLabel* label)
{
    return toBgr(label->palette().color(QPalette::WindowText));
}

// right and bottom lie just outside the region, as the - 1 for QRect's inclusive corner shows: (0,
// 0, 10, 5) covers 10 x 5 pixels, less the four corners, so 46.
QRegion roundRectRegion(int left, int top, int right, int bottom)
{
    // A 2 x 2 corner ellipse leaves out exactly the corner pixel at each
    // corner of the rectangle.
    QRegion region(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    // A region two pixels or less in either direction keeps its corners; a 2 x 2 one would
    // otherwise vanish.
    if (right - left > 2 && bottom - top > 2) {
        region -= QRect(left, top, 1, 1);
        region -= QRect(right - 1, top, 1, 1);
        region -= QRect(left, bottom - 1, 1, 1);
        region -= QRect(right - 1, bottom - 1, 1, 1);
    }
    return region;
}

Form1::Form1(Prompter& prompter, Clock& clock, Pause& pause, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), prompter_(prompter), clock_(clock), pause_(pause)
{
    setFixedSize(kWidth, kHeight);
    // This promises Qt that each paint covers the whole window, so nothing is erased beforehand.
    // paintFace keeps the promise by filling the full rectangle before it draws the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The built-in OFF and ON1 faces; ON2 receives a copy of ON1 with the
    // start-up defaults.
    imgRes[0] = builtInFace(QStringLiteral(":/panels/off.face"));
    imgRes[1] = builtInFace(QStringLiteral(":/panels/on1.face"));
    createControls();
    // Last, so that it lies over every control when shown.
    surface_ = new ZoomSurface(*this, [this](QMouseEvent* event) { beginDrag(event); });
    buildContextMenu();
}

void Form1::createControls()
{
    // Cell 0 is created hidden and lies outside the grid. The cells of the board are 1 to 12, and
    // the loops over the grid start at 1 for that reason.
    Degit[0] = new M_Degit(this, &prompter_);
    Degit[0]->setGeometry(twipsRect(2100, 30, 780, 300));
    Degit[0]->hide();
    for (int i = 1; i <= 12; ++i) {
        // Six cells to a row: cell 6 is in column 5 of the upper row, and cell 7 is back in column
        // 0 of the lower one.
        const int column = (i - 1) % 6;
        const int top = i <= 6 ? 975 : 1830;
        auto* cell = new M_Degit(this, &prompter_);
        cell->move(twipsToPx(kCellLefts[column]), twipsToPx(top));
        cell->setKeta(3);
        cell->setDegitSize(2);
        cell->setDegitStyle(1);
        Degit[i] = cell;
    }
    for (int i = 0; i <= 12; ++i) {
        Degit[i]->setObjectName(QStringLiteral("Degit(%1)").arg(i));
        // The index is captured by value, so each cell reports its own number to the shared
        // handler.
        connect(Degit[i], &M_Degit::DblClick, this, [this, i] { Degit_DblClick(i); });
    }

    lblSeiriNum[0] = makeLabel(this, twipsRect(1185, 45, 780, 240), QStringLiteral("１"), 11.25, true);
    lblSeiriNum[0]->hide();
    for (int i = 1; i <= 12; ++i) {
        const int column = (i - 1) % 6;
        const int top = i <= 6 ? 630 : 1470;
        lblSeiriNum[i] = makeLabel(this, twipsRect(kLabelLefts[column], top, 810, 315), QStringLiteral("10"),
                                   17.25, false);
    }
    for (int i = 0; i <= 12; ++i)
        lblSeiriNum[size_t(i)]->setObjectName(QStringLiteral("lblSeiriNum(%1)").arg(i));

    TimeDegit[0] = new M_Degit(this, &prompter_);
    TimeDegit[0]->setGeometry(twipsRect(5445, 30, 390, 300));
    TimeDegit[0]->setKeta(2);
    TimeDegit[0]->hide();
    TimeDegit[1] = new M_Degit(this, &prompter_);
    TimeDegit[1]->setGeometry(twipsRect(5850, 30, 390, 300));
    TimeDegit[1]->setKeta(2);
    TimeDegit[1]->hide();
    for (int i = 0; i <= 1; ++i)
        TimeDegit[size_t(i)]->setObjectName(QStringLiteral("TimeDegit(%1)").arg(i));

    ChimeiCtl = new ChimeiCtl_B(this, pause_);
    ChimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    ChimeiCtl->setGeometry(twipsRect(510, 345, 525, 2880));
    // The board's saved form of the display: amber dots, flat look.
    ChimeiCtl->loadProperties(
        {{QStringLiteral("ForeColor"), 0x0080C0FFu}, {QStringLiteral("Appearance"), 0}});
    ChimeiCtl->hide();

    // The timer is only set up here, with a period of one second; it is not started.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

void Form1::setTicketLabelsVisible(bool visible)
{
    // Starts at 1, so label 0 keeps the hidden state it was created with.
    for (int i = 1; i <= 12; ++i)
        lblSeiriNum[size_t(i)]->setVisible(visible);
}

void Form1::setTicketLabelColour(uint32_t colour)
{
    for (int i = 1; i <= 12; ++i)
        setLabelTextColour(lblSeiriNum[size_t(i)], colour);
}

void Form1::setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit)
{
    // Cell 0 is left out, while both clock cells take the same colours as the fare cells.
    for (int i = 1; i <= 12; ++i)
        Degit[size_t(i)]->setColours(back, unlit, lit);
    for (M_Degit* cell : TimeDegit)
        cell->setColours(back, unlit, lit);
}

void Form1::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void Form1::applyShape()
{
    shaped_ = true;
    applyView();
    update();
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintFace(p);
}

void Form1::paintFace(QPainter& p) const
{
    // The picture at its own size from the top-left corner over the
    // button-face grey, which shows where the picture does not reach and
    // through its transparent pixels (never the face drawn before).
    p.fillRect(QRect(QPoint(0, 0), size()), QApplication::palette().color(QPalette::Button));
    if (!picture_.isNull()) p.drawImage(QPoint(0, 0), picture_);
}

// QWidget::close returns false when the console declines to close, and the board then stays open.
// Without a console the request is ignored as well.
void Form1::closeEvent(QCloseEvent* event)
{
    // The board has no close of its own: a request to close it (from the
    // window system) is the console's quit question, which ends the whole
    // program on Yes.
    if (console_ && console_->close())
        event->accept();
    else
        event->ignore();
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Only the window's own surface drags it, not a control on it.
    if (childAt(event->position().toPoint()) != nullptr) return;
    beginDrag(event);
}

void Form1::beginDrag(QMouseEvent* event)
{
    if (fullScreen_) return;
    // A widget that still holds the mouse is made to let go before the window system is asked to
    // take over the move.
    if (QWidget::mouseGrabber()) QWidget::mouseGrabber()->releaseMouse();
    // The handle is null while the window has no native window. In that case, or when the system
    // move is not supported, the manual drag below takes over.
    QWindow* w = windowHandle();
    if (w && w->startSystemMove()) return;
    // The window system cannot move the window: it follows the mouse by the
    // mouse's own travel, whatever the zoom factor.
    dragging_ = true;
    dragMouse_ = event->globalPosition().toPoint();
    dragWindow_ = pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) return;
    // The release may have gone to another window. A move without the left button held therefore
    // ends the drag instead of letting the window stick to the mouse.
    if (!(event->buttons() & Qt::LeftButton)) {
        dragging_ = false;
        return;
    }
    // The position is worked out from the start of the drag in global coordinates, as local ones
    // would shift with the window. Pressed at (500, 300) with the window at (100, 50), a mouse at
    // (520, 290) puts it at (120, 40).
    move(dragWindow_ + (event->globalPosition().toPoint() - dragMouse_));
}

void Form1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void Form1::Timer1_Timer()
{
    // The clock is read once, so hours and minutes belong to the same moment. "09:05:30" gives 9
    // from position 0 and 5 from position 3.
    const QString now = clock_.now().toString(QStringLiteral("HH:mm:ss"));
    const int64_t hours = numericValue(now.mid(0, 2));
    const int64_t minutes = numericValue(now.mid(3, 2));
    TimeDegit[0]->setValue(QVariant::fromValue<int16_t>(int16_t(hours)));
    TimeDegit[1]->setValue(QVariant::fromValue<int16_t>(int16_t(minutes)));
}

void Form1::Degit_DblClick(int index)
{
    M_Degit* cell = Degit[index];
    // Leaves before the console is disabled, so each path that disables it also reaches the line
    // that enables it again.
    if (!cell->UserSet()) return;
    if (console_) console_->setEnabled(false);
    if (cell->ShowSetDlg() == 1) {
        // The settings are read from the edited cell before the loop, which writes to the cells 1
        // to 12.
        const int16_t zeroMode = cell->ZeroMode();
        const int16_t shift = cell->Shift();
        const int16_t fillZero = cell->FillZero();
        for (int j = 1; j <= 12; ++j) {
            // Each cell's own value is kept and set again after the settings, so the cells share
            // the new format but not the number.
            const QVariant shown = Degit[j]->Value();
            Degit[j]->setShift(shift);
            Degit[j]->setFillZero(fillZero);
            Degit[j]->setZeroMode(zeroMode);
            Degit[j]->setValue(shown);
        }
    }
    if (console_) console_->setEnabled(true);
}

// Gives the place in twips, the unit SetFormInfo takes. It comes from windowedPlace rather than
// from the window's current position.
void Form1::GetFormInfo(int32_t& left, int32_t& top) const
{
    const QPoint place = windowedPlace();
    left = pxToTwips(place.x());
    top = pxToTwips(place.y());
}

void Form1::SetFormInfo(int32_t left, int32_t top)
{
    const QPoint place(twipsToPx(left), twipsToPx(top));
    // In full screen the window itself must not move, so the place is only stored.
    if (fullScreen_)
        placeBeforeFullScreen_ = place;
    else
        move(place);
}

} // namespace yorne
