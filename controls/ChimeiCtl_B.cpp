#include "controls/ChimeiCtl_B.h"

#include "companion/Companion.h"
#include "companion/EventPump.h"
#include "companion/Services.h"
#include "companion/Units.h"
#include "controls/ShownChange.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace yorne {

namespace {

// Defaults of the saved form.
constexpr uint32_t kDefBackColor = 0x808080;
constexpr uint32_t kDefForeColor = 0x00BEFF;
constexpr int16_t kDefSpeed = 5;
constexpr int32_t kDefScrollStartWait = 1500;
constexpr int16_t kDefMode = 2;
constexpr int16_t kDefAppearance = 1;
constexpr int16_t kDefFontMode = 0;
constexpr bool kDefFontBold = false;

constexpr int kStripWidth = 37;
constexpr int kStripDesignHeight = 192;
constexpr int kCellPitch = 32;
// After a stall (a modal dialog inside a frame's wait) the scroll resumes
// where it was rather than jumping ahead by all the time it missed.
constexpr qint64 kMaxCatchUpMs = 250;

// Where the cells of a name stand, by its cell count n: the first cell's
// top and the distance between cell tops. Seven cells and more scroll at the
// pitch of six.
struct CellLayout {
    int y0;
    int pitch;
};
constexpr std::array<CellLayout, 7> kLayouts = {
    {{0, 0}, {80, 0}, {48, 64}, {16, 64}, {8, 48}, {4, 38}, {0, kCellPitch}}};
// Two cells stand close with Mode 2 and wide apart with any other.
constexpr CellLayout kTwoCellsWide = {32, 96};

CellLayout layoutFor(int n, int16_t mode)
{
    if (n == 2 && mode != 2) return kTwoCellsWide;
    return kLayouts[std::clamp(n, 0, int(kLayouts.size()) - 1)];
}

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

ChimeiCtl_B::ChimeiCtl_B(QWidget* parent, Pause& pause)
    : QWidget(parent), pause_(pause), stepClock_(steadyMs), stripHeight_(kStripDesignHeight),
      strip_(kStripWidth, kStripDesignHeight, QImage::Format_RGB32)
{
    resize(35, 192);
    strip_.fill(fromBgr(backColor_));
}

// ---- properties ------------------------------------------------------------

void ChimeiCtl_B::notify(const char* name)
{
    emit propertyChanged(QString::fromLatin1(name));
}

void ChimeiCtl_B::setBackColor(uint32_t colour)
{
    // A new background erases the strip, as it does on any picture area.
    backColor_ = colour & 0xFFFFFF;
    clearStrip();
    update();
    notify("BackColor");
}

void ChimeiCtl_B::setForeColor(uint32_t colour)
{
    foreColor_ = colour & 0xFFFFFF;
    notify("ForeColor");
}

void ChimeiCtl_B::setSpeed(int16_t v)
{
    speed_ = v;
    notify("Speed");
}

void ChimeiCtl_B::setScrollStartWait(int32_t ms)
{
    scrollStartWait_ = ms;
    notify("ScrollStartWait");
}

void ChimeiCtl_B::setMode(int16_t v)
{
    mode_ = v;
    notify("Mode");
}

void ChimeiCtl_B::setAppearance(int16_t v)
{
    appearance_ = v == 0 ? 0 : 1;
    notify("Appearance");
    clearStrip();
    windowSize_ = appearance_ == 0 ? QSize(35, 185) : QSize(37, 195);
    holdRowsInView();
    update();
}

void ChimeiCtl_B::setFontMode(int16_t v)
{
    fontMode_ = v;
    notify("FontMode");
}

void ChimeiCtl_B::setFontBold(bool v)
{
    fontBold_ = v;
    notify("FontBold");
}

QVariantMap ChimeiCtl_B::saveProperties() const
{
    QVariantMap bag;
    if (backColor_ != kDefBackColor) bag.insert(QStringLiteral("BackColor"), uint(backColor_));
    if (foreColor_ != kDefForeColor) bag.insert(QStringLiteral("ForeColor"), uint(foreColor_));
    if (speed_ != kDefSpeed) bag.insert(QStringLiteral("Speed"), int(speed_));
    if (scrollStartWait_ != kDefScrollStartWait)
        bag.insert(QStringLiteral("ScrollStartWait"), int(scrollStartWait_));
    if (mode_ != kDefMode) bag.insert(QStringLiteral("Mode"), int(mode_));
    if (appearance_ != kDefAppearance) bag.insert(QStringLiteral("Appearance"), int(appearance_));
    if (fontMode_ != kDefFontMode) bag.insert(QStringLiteral("FontMode"), int(fontMode_));
    if (fontBold_ != kDefFontBold) bag.insert(QStringLiteral("FontBold"), fontBold_);
    return bag;
}

void ChimeiCtl_B::loadProperties(const QVariantMap& bag)
{
    // Loading fills the state without notifying and without the resizing
    // that a write of Appearance does.
    backColor_ = uint32_t(bag.value(QStringLiteral("BackColor"), uint(kDefBackColor)).toUInt()) & 0xFFFFFF;
    foreColor_ = uint32_t(bag.value(QStringLiteral("ForeColor"), uint(kDefForeColor)).toUInt()) & 0xFFFFFF;
    speed_ = int16_t(bag.value(QStringLiteral("Speed"), int(kDefSpeed)).toInt());
    scrollStartWait_ = int32_t(bag.value(QStringLiteral("ScrollStartWait"), kDefScrollStartWait).toInt());
    mode_ = int16_t(bag.value(QStringLiteral("Mode"), int(kDefMode)).toInt());
    appearance_ = bag.value(QStringLiteral("Appearance"), int(kDefAppearance)).toInt() == 0 ? 0 : 1;
    fontMode_ = int16_t(bag.value(QStringLiteral("FontMode"), int(kDefFontMode)).toInt());
    fontBold_ = bag.value(QStringLiteral("FontBold"), kDefFontBold).toBool();
    clearStrip();
    update();
}

void ChimeiCtl_B::setStepClock(std::function<qint64()> msNow)
{
    stepClock_ = msNow ? std::move(msNow) : std::function<qint64()>(steadyMs);
}

// ---- the strip ---------------------------------------------------------------

void ChimeiCtl_B::clearStrip()
{
    const bool named = name_.has_value();
    name_.reset();
    strip_.fill(fromBgr(backColor_));
    if (named) notifyShownName();
}

void ChimeiCtl_B::notifyShownName()
{
    announceShownChange(*this);
}

void ChimeiCtl_B::newStrip(int height)
{
    name_.reset();
    stripHeight_ = height;
    heldTop_ = 0;
    const int held = std::min(height, kHeldRows);
    if (held != strip_.height()) strip_ = QImage(kStripWidth, held, QImage::Format_RGB32);
    strip_.fill(fromBgr(backColor_));
}

void ChimeiCtl_B::setStripTop(double top)
{
    stripTop_ = top;
    holdRowsInView();
}

void ChimeiCtl_B::holdRowsInView()
{
    const int held = strip_.height();
    if (held >= stripHeight_) return; // the whole strip is held
    // The strip rows in the window, as the painting places them.
    const double topRow = -std::floor(stripTop_);
    const double first = std::max(topRow, 0.0);
    const double end = std::min(topRow + windowSize_.height(), double(stripHeight_));
    if (first >= end) return; // none of the strip is in view
    if (first >= heldTop_ && end <= heldTop_ + held) return;
    // Hold the rows ahead of the view in the direction it moves: below it
    // while the name rises, above it should it sink.
    const int top = first >= heldTop_ ? int(first) : int(end) - held;
    heldTop_ = std::clamp(top, 0, stripHeight_ - held);
    drawHeldRows();
}

void ChimeiCtl_B::Refresh()
{
    // A hidden display does no painting work; the strip stays right all the same.
    update();
}

void ChimeiCtl_B::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect window(QPoint(0, 0), windowSize_);
    p.fillRect(window, fromBgr(backColor_));
    p.setClipRect(window);
    p.drawImage(QPointF(0, std::floor(stripTop_) + heldTop_), strip_);
}

// ---- showing a name ------------------------------------------------------------

void ChimeiCtl_B::SetChimei(const QString& strText)
{
    // A newer name set while this call lets events run owns the display
    // from then on; this call then leaves it alone.
    const quint64 call = ++generation_;

    letPendingEventsRun();
    if (generation_ != call) return;

    if (strText.isEmpty()) {
        clearStrip();
        setStripTop(0);
        update();
        return;
    }
    // Encoded once: the pieces are cut out of the same bytes, now for the
    // rows held and later for those the scroll brings into view.
    ByteText text(strText);
    const int bytes = text.LenB();
    const int n = bytes / 2;
    const CellLayout layout = layoutFor(n, mode_);
    // A clear strip of the design height, or of one cell a character for a
    // name that scrolls, which then waits below the window.
    const QString before = shownName();
    newStrip(n >= 7 ? kCellPitch * n : kStripDesignHeight);
    setStripTop(n >= 7 ? windowSize_.height() : 0);
    name_.emplace(ShownName{std::move(text), bytes, layout.y0, layout.pitch, fromBgr(foreColor_).rgb(),
                            fontMode_, fontBold_, strText});
    drawHeldRows();
    update();
    if (strText != before) notifyShownName();

    letPendingEventsRun();
    if (generation_ != call) return;

    scrollStop_ = true;
    if (n < 7) return;
    if (pause_.waitsEnded()) {
        // Nothing waits any more, so nothing scrolls: the strip rests where
        // an ended scroll leaves it.
        setStripTop(0);
        update();
        return;
    }
    scrollStop_ = false;
    nameSetAtMs_ = stepClock_();
    if (scrolling_) {
        // This call comes from a handler that runs inside a wait of the
        // scroll further down the stack: that scroll takes the new name
        // over, so names set one after another do not pile loops up.
        restartScroll_ = true;
        return;
    }
    ScrollChimei();
}

bool ChimeiCtl_B::scrollInterrupted() const
{
    return scrollStop_ || restartScroll_ || pause_.waitsEnded();
}

void ChimeiCtl_B::ScrollChimei()
{
    scrolling_ = true;
    do {
        restartScroll_ = false;
        update();
        // The start wait counts from when the name was set, which for a
        // name taken over is while the previous wait was still running.
        const qint64 sinceSet = std::clamp<qint64>(stepClock_() - nameSetAtMs_, 0, INT32_MAX);
        pause_.waitEvents(int(std::max<qint64>(0, std::max(0, scrollStartWait_) - sinceSet)));
        if (speed_ == 0) setSpeed(1);
        letPendingEventsRun();

        double pos = windowSize_.height();
        setStripTop(pos);
        update();

        // Steps are paced by time, kStepsPerSecond of them a second, and the
        // picture follows once a frame; between frames the loop sleeps in an
        // event loop, so the console stays responsive and no core is burnt.
        qint64 last = stepClock_();
        while (!scrollInterrupted()) {
            letPendingEventsRun();
            if (scrollInterrupted()) break;

            const qint64 now = stepClock_();
            qint64 due = std::clamp<qint64>(now - last, 0, kMaxCatchUpMs) * kStepsPerSecond / 1000;
            last = now;
            for (; due > 0; --due) {
                pos -= speed_ / 200.0;
                setStripTop(pos);
                // The strip has left the window and gone one window height further up.
                if (float(stripTop_ + stripHeight_) <= float(-windowSize_.height())) {
                    pos = windowSize_.height();
                    setStripTop(pos);
                    update();
                    letPendingEventsRun();
                    if (scrollInterrupted()) break;
                    pause_.waitEvents(std::max(0, scrollStartWait_));
                    last = stepClock_();
                    break;
                }
            }
            if (scrollInterrupted()) break;

            update();
            pause_.waitEvents(kFrameMs);
        }
    } while (restartScroll_ && !scrollStop_ && !pause_.waitsEnded());
    scrolling_ = false;
    restartScroll_ = false;
    setStripTop(0);
    update();
}

} // namespace yorne
