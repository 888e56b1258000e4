// The display's dots: a character's glyph sampled into a cell of dots,
// and the cells of the shown name drawn into the rows of the strip held.

#include "controls/ChimeiCtl_B.h"

#include "companion/JapaneseFonts.h"
#include "companion/Units.h"
#include "core/Cp932.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>

namespace yorne {

namespace {

constexpr int kCellPx = 16; // dots per side of a cell, and the glyph's pixel size
// Rendered glyphs kept for reuse; the table starts afresh when full.
constexpr qsizetype kGlyphCacheSize = 65536;

// Brackets, arrows and the like, turned for vertical writing by mirroring
// their glyph in its main diagonal.
const QStringList& turnedCharacters()
{
    static const QStringList list = {
        QStringLiteral("（"), QStringLiteral("）"), QStringLiteral("『"), QStringLiteral("』"),
        QStringLiteral("〔"), QStringLiteral("〕"), QStringLiteral("「"), QStringLiteral("」"),
        QStringLiteral("［"), QStringLiteral("］"), QStringLiteral("＜"), QStringLiteral("＞"),
        QStringLiteral("｛"), QStringLiteral("｝"), QStringLiteral("〈"), QStringLiteral("〉"),
        QStringLiteral("《"), QStringLiteral("》"), QStringLiteral("【"), QStringLiteral("】"),
        QStringLiteral("～"), QStringLiteral("＝"), QStringLiteral("→"),  QStringLiteral("←"),
        QStringLiteral("⇒"),  QStringLiteral("⇔")};
    return list;
}

// The code-page-932 code of the text's first character as a signed 16-bit
// number: single-byte codes 0..255, double-byte codes negative.
int16_t firstCharCode(const QString& text)
{
    const int units = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QByteArray bytes = cp932::encode(text.left(units));
    if (bytes.size() >= 2) return int16_t(uint16_t((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1])));
    return bytes.isEmpty() ? 0 : int16_t(uint8_t(bytes[0]));
}

bool usesGothic(int16_t fontMode, int16_t code)
{
    const int16_t firstKanji = int16_t(0x889F);
    const int16_t firstWideDigit = int16_t(0x824F);
    const int16_t lastWideLetter = int16_t(0x829A);
    switch (fontMode) {
    case 1:
        return false;
    case 2:
        return code >= firstKanji;
    case 3:
        return code < firstKanji;
    case 4:
        return code >= firstWideDigit && code <= lastWideLetter;
    default:
        return true;
    }
}

QFont glyphFont(bool gothic, bool bold)
{
    QFont font(gothic ? kGothic : kMincho);
    font.setPixelSize(kCellPx);
    // Crisp black pixels only: the sampling takes pure black as a lit dot.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(bold);
    return font;
}

} // namespace

size_t qHash(const ChimeiCtl_B::GlyphKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.fontMode, key.bold);
}

// ---- the rows of the strip held ------------------------------------------------

void ChimeiCtl_B::drawHeldRows()
{
    strip_.fill(fromBgr(backColor_));
    if (!name_) return;
    ShownName& name = *name_;
    // The pieces are those of 1-based byte 2k + 1 for k = 0, 1, ...: with an
    // odd byte count the last one is a single byte, drawn at the next place.
    const int pieces = (name.bytes + 1) / 2;
    const int heldEnd = heldTop_ + strip_.height();
    // A cell's dots reach 2 x 15 pixels below its top.
    const int reach = 2 * (kCellPx - 1);
    int k = name.pitch > 0 ? std::max(0, (heldTop_ - reach - name.y0) / name.pitch) : 0;
    for (; k < pieces; ++k) {
        const int y = name.y0 + name.pitch * k;
        if (y >= heldEnd) break;
        if (y + reach < heldTop_) continue;
        QString piece = name.text.MidB(2 * k + 1, 2);
        if (piece.isEmpty()) continue;
        putDots(glyphFor(piece, name.fontMode, name.bold), 2, y, name.lit);
    }
}

// ---- drawing a cell ------------------------------------------------------------

void ChimeiCtl_B::DrawDot16(int x, int y, QString& strText)
{
    if (strText.isEmpty()) return;
    putDots(glyphFor(strText, fontMode_, fontBold_), x, y, fromBgr(foreColor_).rgb());
}

const ChimeiCtl_B::Glyph& ChimeiCtl_B::glyphFor(QString& text, int16_t fontMode, bool bold)
{
    if (text.size() == 1 && text.at(0) == QChar(u'ー')) text = QStringLiteral("丨");

    // The glyph depends only on the text, the font mode and the bold face;
    // a name repeats its characters, and a long one has thousands of cells.
    const GlyphKey key{text, fontMode, bold};
    auto cached = glyphCache_.constFind(key);
    if (cached != glyphCache_.constEnd()) return *cached;

    int dx = 0;
    int dy = 0;
    bool turned = false;
    if (text == QStringLiteral("申") || text == QStringLiteral("山")) {
        dx = (fontMode == 0 || fontMode == 2) ? 1 : 0;
    } else if (turnedCharacters().contains(text)) {
        turned = true;
    } else if (text == QStringLiteral("。") || text == QStringLiteral("、")) {
        // The mark goes to the upper right of its cell, as in vertical writing.
        dx = 10;
        dy = -10;
    }
    QImage picture(kCellPx, kCellPx, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QFont font = glyphFont(usesGothic(fontMode, firstCharCode(text)), bold);
    {
        QPainter p(&picture);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(dx, dy + QFontMetrics(font).ascent()), text);
    }
    // The lit dots: every pure black pixel of the scratch picture.
    std::array<uint16_t, kCellPx> rows{};
    for (int gy = 0; gy < kCellPx; ++gy) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(gy));
        for (int gx = 0; gx < kCellPx; ++gx)
            if ((line[gx] & 0xFFFFFF) == 0) rows[size_t(gy)] |= uint16_t(1u << gx);
    }
    if (glyphCache_.size() >= kGlyphCacheSize) glyphCache_.clear();
    return *glyphCache_.insert(key, Glyph{rows, turned});
}

void ChimeiCtl_B::putDots(const Glyph& glyph, int x, int y, QRgb lit)
{
    const int w = strip_.width();
    const int h = strip_.height();
    uchar* const bits = strip_.bits();
    const qsizetype bytesPerLine = strip_.bytesPerLine();
    for (int gy = 0; gy < kCellPx; ++gy) {
        for (unsigned row = glyph.rows[size_t(gy)]; row != 0; row &= row - 1) {
            const int gx = std::countr_zero(row);
            const int px = glyph.turned ? x + 2 * gy : x + 2 * gx;
            const int py = (glyph.turned ? y + 2 * gx : y + 2 * gy) - heldTop_;
            if (px >= 0 && px < w && py >= 0 && py < h)
                reinterpret_cast<QRgb*>(bits + py * bytesPerLine)[px] = lit;
        }
    }
}

} // namespace yorne
