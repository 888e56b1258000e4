#include "controls/M_Degit.h"

#include "companion/Companion.h"
#include "companion/Services.h"
#include "companion/Units.h"
#include "controls/DegitValue.h"
#include "controls/DigitFonts.h"
#include "controls/ShownChange.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace yorne {

namespace {

// Size classes: width per digit position and height in twips, and the pixel
// size of the digit font (the class's point size at 96 dots per inch).
struct SizeClass {
    int widthTwips;
    int heightTwips;
    int fontPixels;
};
constexpr SizeClass kSizeClasses[] = {
    {195, 300, 24}, // 18 pt, 13 x 20 px
    {255, 390, 32}, // 24 pt, 17 x 26 px
    {285, 435, 36}, // 27 pt, 19 x 29 px
    {165, 225, 19}, // 14 pt, 11 x 15 px
};

// The size the surface has until the first resize: 780 x 300 twips.
constexpr int kInitialWidthTwips = 780;
constexpr int kInitialHeightTwips = 300;

// Defaults of the saved form.
constexpr uint32_t kDefaultBaseForeColor = 0x969696;
constexpr uint32_t kDefaultDegitForeColor = 0x72D2F8;
constexpr int16_t kDefaultKeta = 4;
constexpr uint32_t kDefaultBackColor = 0x808080;

uint32_t colourFrom(const QVariant& v, uint32_t fallback)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? uint32_t(n & 0xFFFFFFFF) : fallback;
}

} // namespace

M_Degit::M_Degit(QWidget* parent, Prompter* prompter) : QWidget(parent), prompter_(prompter)
{
    registerDigitFonts();
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(twipsToPx(kInitialWidthTwips), twipsToPx(kInitialHeightTwips));
    buffer_ = QImage(size(), QImage::Format_RGB32);
    buffer_.fill(fromBgr(backColor_));
}

// ---- Properties -----------------------------------------------------------

void M_Degit::setBaseForeColor(uint32_t colour)
{
    baseForeColor_ = colour;
    emit propertyChanged(QStringLiteral("BaseForeColor"));
    redraw();
}

void M_Degit::setDegitForeColor(uint32_t colour)
{
    degitForeColor_ = colour;
    emit propertyChanged(QStringLiteral("DegitForeColor"));
    redraw();
}

void M_Degit::setFillZero(int16_t v)
{
    // Negative values are kept as written; the drawing treats them as no fill.
    fillZero_ = v > keta_ ? keta_ : v;
    emit propertyChanged(QStringLiteral("FillZero"));
}

void M_Degit::setZeroMode(int16_t v)
{
    zeroMode_ = v >= 4 ? 0 : v;
    emit propertyChanged(QStringLiteral("ZeroMode"));
}

void M_Degit::setShift(int16_t v)
{
    shift_ = std::clamp<int16_t>(v, 0, int16_t(std::max(0, keta_ - 1)));
    emit propertyChanged(QStringLiteral("Shift"));
}

void M_Degit::setKeta(int16_t v)
{
    keta_ = v;
    emit propertyChanged(QStringLiteral("Keta"));
    if (keta_ <= 0 || keta_ >= 16) keta_ = kDefaultKeta;
    resizeForSize();
    redraw();
}

void M_Degit::setDegitSize(int16_t v)
{
    degitSize_ = v;
    emit propertyChanged(QStringLiteral("DegitSize"));
    if (degitSize_ < 1 || degitSize_ > 3) degitSize_ = 0;
    resizeForSize();
    redraw();
}

void M_Degit::setDegitStyle(int16_t v)
{
    degitStyle_ = v;
    emit propertyChanged(QStringLiteral("DegitStyle"));
    redraw();
}

void M_Degit::setValue(const QVariant& v)
{
    value_ = v;
    emit propertyChanged(QStringLiteral("Value"));
    redraw();
}

void M_Degit::setUserSet(bool v)
{
    userSet_ = v;
    emit propertyChanged(QStringLiteral("UserSet"));
}

void M_Degit::setBackColor(uint32_t colour)
{
    backColor_ = colour;
    emit propertyChanged(QStringLiteral("BackColor"));
    redraw();
}

void M_Degit::setColours(uint32_t back, uint32_t unlit, uint32_t lit)
{
    backColor_ = back;
    emit propertyChanged(QStringLiteral("BackColor"));
    baseForeColor_ = unlit;
    emit propertyChanged(QStringLiteral("BaseForeColor"));
    degitForeColor_ = lit;
    emit propertyChanged(QStringLiteral("DegitForeColor"));
    redraw();
}

// ---- Methods --------------------------------------------------------------

int32_t M_Degit::ShowSetDlg()
{
    int16_t zeroMode = zeroMode_;
    int16_t shift = shift_;
    int16_t fillZero = fillZero_;
    // Without a prompter no dialog can open: that reads as a cancelled one.
    const int32_t result = prompter_ ? Call_dlg100(*prompter_, this, keta_, zeroMode, shift, fillZero) : 0;
    // The dialog's answers are taken as they come: no clamp, no notification.
    zeroMode_ = zeroMode;
    shift_ = shift;
    fillZero_ = fillZero;
    redraw();
    return result;
}

void M_Degit::ResetDegit(bool nMode)
{
    const int16_t shift = shift_;
    const int16_t zeroMode = zeroMode_;
    const int16_t fillZero = fillZero_;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QString(keta_, QLatin1Char('8')) : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

// ---- Saved form -----------------------------------------------------------

QVariantMap M_Degit::saveProperties() const
{
    QVariantMap bag;
    auto put = [&bag](const char* name, const QVariant& v, bool isDefault) {
        if (!isDefault) bag.insert(QString::fromLatin1(name), v);
    };
    // A numeric 0 of any type is the default value; the text "0" is not.
    const bool valueIsDefault = isNumberType(value_) && value_.toDouble() == 0;
    put("BaseForeColor", baseForeColor_, baseForeColor_ == kDefaultBaseForeColor);
    put("DegitForeColor", degitForeColor_, degitForeColor_ == kDefaultDegitForeColor);
    put("FillZero", fillZero_, fillZero_ == 0);
    put("ZeroMode", zeroMode_, zeroMode_ == 0);
    put("Shift", shift_, shift_ == 0);
    put("Keta", keta_, keta_ == kDefaultKeta);
    put("DegitSize", degitSize_, degitSize_ == 0);
    put("DegitStyle", degitStyle_, degitStyle_ == 0);
    put("Value", value_, valueIsDefault);
    put("UserSet", userSet_, userSet_);
    put("BackColor", backColor_, backColor_ == kDefaultBackColor);
    return bag;
}

void M_Degit::loadProperties(const QVariantMap& bag)
{
    auto int16 = [&bag](const char* name, int16_t fallback) {
        const QVariant v = bag.value(QString::fromLatin1(name));
        return v.isValid() ? int16_t(v.toInt()) : fallback;
    };
    baseForeColor_ = colourFrom(bag.value(QStringLiteral("BaseForeColor")), kDefaultBaseForeColor);
    degitForeColor_ = colourFrom(bag.value(QStringLiteral("DegitForeColor")), kDefaultDegitForeColor);
    fillZero_ = int16("FillZero", 0);
    zeroMode_ = int16("ZeroMode", 0);
    shift_ = int16("Shift", 0);
    // A saved form from elsewhere may hold a digit count or size class the
    // drawing cannot use; they are corrected as their writes would.
    keta_ = int16("Keta", kDefaultKeta);
    if (keta_ <= 0 || keta_ >= 16) keta_ = kDefaultKeta;
    degitSize_ = int16("DegitSize", 0);
    if (degitSize_ < 1 || degitSize_ > 3) degitSize_ = 0;
    degitStyle_ = int16("DegitStyle", 0);
    value_ = bag.value(QStringLiteral("Value"), QVariant::fromValue<int16_t>(0));
    userSet_ = bag.value(QStringLiteral("UserSet"), true).toBool();
    backColor_ = colourFrom(bag.value(QStringLiteral("BackColor")), kDefaultBackColor);
    // The surface takes the background at once; size and digits wait for
    // the host's extent and the first redrawing write.
    syncBufferSize();
    buffer_.fill(fromBgr(backColor_));
    update();
    if (!std::exchange(shown_, QString()).isEmpty()) notifyShownChange();
}

// ---- Drawing --------------------------------------------------------------

void M_Degit::redraw()
{
    const QString before = shown_;
    DrawDegit(value_, baseForeColor_, degitForeColor_);
    update();
    if (shown_ != before) notifyShownChange();
}

void M_Degit::notifyShownChange()
{
    // A screen reader reads the cell by what it shows.
    announceShownChange(*this);
}

void M_Degit::resizeForSize()
{
    const SizeClass& sc = kSizeClasses[degitSize_];
    resize(twipsToPx(sc.widthTwips * keta_), twipsToPx(sc.heightTwips));
    syncBufferSize();
}

void M_Degit::syncBufferSize()
{
    if (buffer_.size() == size()) return;
    // Like a persistent picture surface: what was drawn stays, new area
    // shows the background.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(fromBgr(backColor_));
    if (!buffer_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, buffer_);
    }
    buffer_ = std::move(grown);
}

M_Degit::DigitFace M_Degit::makeDigitFace(int16_t style, int16_t size)
{
    M_Degit::DigitFace face;
    face.style = style;
    face.size = size;
    QFont font(digitFontFamily(style));
    font.setPixelSize(kSizeClasses[size].fontPixels);
    // Old Windows (the 9x family and NT 4) drew with one pixel of extra
    // spacing and no bold face. Qt runs on none of them, so every cell takes
    // the rule of the later systems: no extra spacing, bold digits.
    font.setBold(true);
    // Unhinted outlines look the same on every platform and keep the bars even.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    face.font = font;
    face.raw = QRawFont::fromFont(font);
    // Measured on a picture surface like the cells' back buffers.
    const QImage surface(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(font, &surface);
    face.ascent = fm.ascent();
    // Only the characters the digit font has are measured here: measuring
    // one it lacks would load every fallback font of the system. Those are
    // measured when drawn, as any character beyond ASCII is.
    for (int c = 0; c < 128; ++c) {
        const QChar ch(c);
        int room = 1; // in: room for glyphs, out: glyphs found
        quint32 glyph = 0;
        if (face.raw.isValid() && face.raw.supportsCharacter(ch))
            face.raw.glyphIndexesForChars(&ch, 1, &glyph, &room);
        face.glyphs[c] = room == 1 ? glyph : 0;
        face.advances[c] = face.glyphs[c] ? fm.horizontalAdvance(ch) : -1;
    }
    return face;
}

const M_Degit::DigitFace& M_Degit::digitFace()
{
    // Styles other than 1 and 2 draw with the first style's font.
    const int16_t style = degitStyle_ == 1 || degitStyle_ == 2 ? degitStyle_ : 0;
    if (face_ && face_->style == style && face_->size == degitSize_) return *face_;
    // Cells live on the GUI thread only. The faces stay for the whole
    // process: fonts are not to be released after the application object.
    static auto* const faces = new std::map<std::pair<int16_t, int16_t>, std::unique_ptr<const DigitFace>>;
    std::unique_ptr<const DigitFace>& shared = (*faces)[{style, degitSize_}];
    if (!shared) shared = std::make_unique<const DigitFace>(makeDigitFace(style, degitSize_));
    face_ = shared.get();
    return *face_;
}

void M_Degit::DrawDegit(const QVariant& value, uint32_t unlit, uint32_t lit)
{
    syncBufferSize();

    // Font by style and size class.
    const DigitFace& face = digitFace();

    // Zero rule on a copy of the value, zero fill of numbers, the shift
    // (trailing spaces push the value left by whole positions) and only the
    // last Keta characters of that.
    const QString s = shownCharacters(value, zeroMode_, fillZero_, shift_, keta_);
    shown_ = s;

    // Clear to the background.
    buffer_.fill(fromBgr(backColor_));

    // The face carries the extra character spacing.
    QPainter p(&buffer_);
    p.setFont(face.font);

    // Every character sits on its own digit position (the width divided by
    // Keta), centred by its advance, so the lit characters fall exactly on
    // the unlit "8"s whatever the font's advance. The text's top is one
    // pixel above the top edge. The digit font's own glyphs go out as glyph
    // runs; anything else it lacks is drawn as text in a fallback font.
    const int width = buffer_.width();
    const int baseline = -1 + face.ascent;
    auto xAt = [&](int position, int advance) {
        const int left = int(qint64(position) * width / keta_);
        const int right = int(qint64(position + 1) * width / keta_);
        return left + (right - left - advance) / 2;
    };
    auto drawRun = [&](const QList<quint32>& glyphs, const QList<QPointF>& positions) {
        if (glyphs.isEmpty()) return;
        QGlyphRun run;
        run.setRawFont(face.raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(QPointF(0, 0), run);
    };
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(keta_);
    positions.reserve(keta_);

    // The unlit row of "8"s, from the left edge.
    p.setPen(fromBgr(unlit));
    const quint32 eight = face.glyphs[int('8')];
    for (int i = 0; i < keta_; ++i) {
        const int x =
            xAt(i, eight ? face.advances[int('8')] : p.fontMetrics().horizontalAdvance(QLatin1Char('8')));
        if (eight) {
            glyphs.append(eight);
            positions.append(QPointF(x, baseline));
        } else {
            p.drawText(x, baseline, QStringLiteral("8"));
        }
    }
    drawRun(glyphs, positions);

    // The value in the lit colour, right-aligned by positions.
    p.setPen(fromBgr(lit));
    glyphs.clear();
    positions.clear();
    const int first = keta_ - int(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch == QLatin1Char(' ')) continue;
        const bool ascii = ch.unicode() < 128;
        const quint32 glyph = ascii ? face.glyphs[ch.unicode()] : 0;
        if (glyph) {
            glyphs.append(glyph);
            positions.append(QPointF(xAt(first + i, face.advances[ch.unicode()]), baseline));
        } else {
            const int advance = p.fontMetrics().horizontalAdvance(ch);
            p.drawText(xAt(first + i, advance), baseline, QString(ch));
        }
    }
    drawRun(glyphs, positions);
}

// ---- Events ---------------------------------------------------------------

void M_Degit::paintEvent(QPaintEvent*)
{
    syncBufferSize();
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit DblClick();
}

void M_Degit::resizeEvent(QResizeEvent*)
{
    syncBufferSize();
}

} // namespace yorne
