#pragma once
// The stop-name dot display: a narrow vertical strip in which the characters
// of a stop name stand one below the other, each drawn as a 16 x 16 grid of
// single-pixel dots at a pitch of 2 pixels. Names of up to six characters
// stand still; longer ones scroll upwards through the window, pass after pass,
// until another name is set.
//
// The strip of a long name can be 32 pixels times thousands of characters
// tall; only a bounded band of its rows is held as a picture, and the cells
// that cross the band are drawn again from the name whenever the scroll
// brings other rows into view.

#include "companion/Companion.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace yorne {
class Pause;

class ChimeiCtl_B : public QWidget {
    Q_OBJECT
public:
    ChimeiCtl_B(QWidget* parent, Pause& pause);

    // Properties. Colours are 0x00BBGGRR. Every write notifies
    // propertyChanged(name) with the property's own name.
    // Writing BackColor clears the strip to the new colour.
    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t colour);
    // Dots already drawn keep their colour; the next name uses the new one.
    uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(uint32_t colour);
    // Scroll step in 1/200 pixel per step; a running scroll reads it at every step.
    int16_t Speed() const { return speed_; }
    void setSpeed(int16_t v);
    // Pause in milliseconds before each pass of a scrolling name.
    int32_t ScrollStartWait() const { return scrollStartWait_; }
    void setScrollStartWait(int32_t ms);
    // Spacing of two-character names: 2 close, any other wide.
    int16_t Mode() const { return mode_; }
    void setMode(int16_t v);
    // 0 flat, 1 3-D; a write also resizes the window (35 x 185 flat, 37 x 195 3-D).
    int16_t Appearance() const { return appearance_; }
    void setAppearance(int16_t v);
    // Font per character: 0 gothic, 1 mincho, 2 kanji gothic, 3 kanji mincho,
    // 4 letters and digits gothic; other values behave as 0.
    int16_t FontMode() const { return fontMode_; }
    void setFontMode(int16_t v);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool v);

    // Shows a stop name. Returns only after a scroll it starts has ended,
    // which happens when a short name is set or the waits end. Lets pending
    // events run inside itself, so it may be entered again meanwhile; a long
    // name set from inside a running scroll is taken over by that scroll,
    // and the inner call returns at once.
    void SetChimei(const QString& strText);
    // Draws one cell with its top-left at (x, y) of the strip. The text may be
    // replaced by the form actually drawn ("ー" becomes "丨").
    void DrawDot16(int x, int y, QString& strText);
    // Repaints the strip.
    void Refresh();

    // Saved form: only values that differ from their defaults are written.
    QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& bag);

    // The scroll paces its steps by this monotonic millisecond clock; the
    // default is the system's steady clock. Tests hand in virtual time.
    void setStepClock(std::function<qint64()> msNow);

    // Read-only state of the display.
    double stripTop() const { return stripTop_; }
    // The height of the whole strip, 32 pixels a character for a scrolling name.
    int stripHeight() const { return stripHeight_; }
    // The rows of the strip held as a picture, from row stripImageTop() on:
    // the whole strip when it is at most kHeldRows tall, else a band of
    // kHeldRows rows that covers what the window shows.
    const QImage& stripImage() const { return strip_; }
    int stripImageTop() const { return heldTop_; }
    QSize windowSize() const { return windowSize_; }
    bool ScrollStop() const { return scrollStop_; }
    // The name on the strip as it was set; empty once the strip is erased.
    QString shownName() const { return name_ ? name_->shown : QString(); }

    // Steps of the scroll per second of wall time, and the frame of the
    // picture's updates in milliseconds.
    static constexpr int kStepsPerSecond = 1000;
    static constexpr int kFrameMs = 16;
    // The most rows of the strip held at once: sixteen cells, well over the
    // tallest window, so that a band lasts for a while as the name scrolls.
    static constexpr int kHeldRows = 512;

    // A drawn glyph's black pixels, and whether its dots are turned, by
    // what they depend on.
    struct GlyphKey {
        QString text;
        int16_t fontMode;
        bool bold;
        bool operator==(const GlyphKey&) const = default;
    };
    struct Glyph {
        std::array<uint16_t, 16> rows; // the lit dots, bit gx of row gy
        bool turned;
    };

signals:
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void ScrollChimei();
    // A short name, a long name to take over, or the end of the waits.
    bool scrollInterrupted() const;
    // Erases the name from the strip.
    void clearStrip();
    // A clear strip of the given height in place of the old one.
    void newStrip(int height);
    void setStripTop(double top);
    // Moves the held band, when the rows in the window are not all in it,
    // and draws it afresh.
    void holdRowsInView();
    // Draws the held band: the background and the name's cells that cross it.
    void drawHeldRows();
    // The glyph of a cell's text in the given font, rendered once; the text
    // may be replaced by the form actually drawn.
    const Glyph& glyphFor(QString& text, int16_t fontMode, bool bold);
    // Lights a glyph's dots, the cell's top-left at (x, y) of the strip, on
    // the held rows.
    void putDots(const Glyph& glyph, int x, int y, QRgb lit);
    void notify(const char* name);
    // Tells a screen reader that the name on the strip has changed.
    void notifyShownName();

    Pause& pause_;
    std::function<qint64()> stepClock_;

    uint32_t backColor_ = 0x808080;
    uint32_t foreColor_ = 0x00BEFF;
    int16_t speed_ = 5;
    int32_t scrollStartWait_ = 1500;
    int16_t mode_ = 2;
    int16_t appearance_ = 1;
    int16_t fontMode_ = 0;
    bool fontBold_ = false;

    bool scrollStop_ = true;
    // Counts names set, so that a call overtaken by a newer one during its
    // own yields leaves the display to the newer one.
    quint64 generation_ = 0;
    // True while the scroll loop runs; a long name set meanwhile asks it to
    // start over with that name.
    bool scrolling_ = false;
    bool restartScroll_ = false;
    qint64 nameSetAtMs_ = 0;

    // The name on the strip, with what its cells are drawn in as it was set,
    // so that cells scrolled into view later look as if drawn at once.
    // Empty once the strip has been erased.
    struct ShownName {
        ByteText text; // encoded once, cut into pieces of two bytes
        int bytes;
        int y0;
        int pitch;
        QRgb lit;
        int16_t fontMode;
        bool bold;
        QString shown; // as set, for a screen reader
    };
    std::optional<ShownName> name_;

    QSize windowSize_{36, 192}; // Picture2, the window onto the strip
    int stripHeight_;           // Picture1, the dot strip: its height,
    QImage strip_;              // the rows of it held,
    int heldTop_ = 0;           // and the strip row of the first of them
    double stripTop_ = 0;
    QHash<GlyphKey, Glyph> glyphCache_;
};

size_t qHash(const ChimeiCtl_B::GlyphKey& key, size_t seed = 0);

} // namespace yorne
