#include "companion/Kz4Plugin.h"

#include "companion/JapaneseFonts.h"
#include "core/LazyLibrary.h"
#include "core/ReadCapped.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>
#include <zint.h>

namespace yorne {
namespace kz4 {
namespace {

// A plug-in read from a file, valid while the file keeps its modification
// time and size. A file that is no plug-in is remembered too (plugin null),
// so a damaged file named in the options is not read at every stop.
struct CacheEntry {
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const Plugin> plugin;
};

constexpr int kMaxCacheEntries = 16;

QHash<QString, CacheEntry>& cache()
{
    static QHash<QString, CacheEntry> entries;
    return entries;
}

std::shared_ptr<const Plugin> readPluginFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    // A plug-in is small; a larger file is refused without reading it all.
    const QByteArray bytes = readAtMost(file, kMaxFileBytes + 1);
    Result<Plugin> plugin = parsePlugin(bytes);
    if (!plugin) return nullptr;
    return std::make_shared<Plugin>(std::move(plugin).value());
}

QString numberText(int16_t value, int digits)
{
    if (value < 0 || digits <= 0) return QString::number(value);
    return QStringLiteral("%1").arg(int(value), digits, 10, QLatin1Char('0'));
}

// Lettering inside its box: a text wider than the box is narrowed to fit,
// as a ticket printer condenses a long stop name.
void drawLettering(QPainter& painter, const Item& item, const QString& text)
{
    const QRect box(item.x, item.y, item.w, item.h);
    QColor ink = QColor::fromRgba(item.argb);
    if (item.inverse) {
        painter.fillRect(box, ink);
        ink = Qt::white;
    }
    if (text.isEmpty()) return;
    QFont font(item.font);
    font.setPixelSize(item.pixelSize);
    font.setWeight(QFont::Weight(item.weight));
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    const qreal scale = advance > item.w ? item.w / advance : 1.0;

    int flags = Qt::TextSingleLine | Qt::TextDontClip;
    flags |= item.align == Align::Left    ? Qt::AlignLeft
             : item.align == Align::Right ? Qt::AlignRight
                                          : Qt::AlignHCenter;
    flags |= item.valign == VAlign::Top      ? Qt::AlignTop
             : item.valign == VAlign::Bottom ? Qt::AlignBottom
                                             : Qt::AlignVCenter;

    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(item.x, item.y);
    painter.scale(scale, 1.0);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(0, 0, item.w / scale, item.h), flags, text);
    painter.restore();
}

// An outline drawn inside its box, so that its ink never leaves the box.
void drawFrame(QPainter& painter, const Item& item)
{
    const QColor ink = QColor::fromRgba(item.argb);
    if (item.fill || 2 * item.lineWidth >= std::min(item.w, item.h)) {
        painter.fillRect(item.x, item.y, item.w, item.h, ink);
        return;
    }
    const int t = item.lineWidth;
    painter.fillRect(item.x, item.y, item.w, t, ink);
    painter.fillRect(item.x, item.y + item.h - t, item.w, t, ink);
    painter.fillRect(item.x, item.y + t, t, item.h - 2 * t, ink);
    painter.fillRect(item.x + item.w - t, item.y + t, t, item.h - 2 * t, ink);
}

void drawLine(QPainter& painter, const Item& item)
{
    painter.save();
    QPen pen(QColor::fromRgba(item.argb), item.lineWidth, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.w, item.y + item.h));
    painter.restore();
}

// The barcode library's functions, looked up with the first barcode drawn.
// clang-format off
#define YORNE_ZINT_FUNCTIONS(X) \
    X(ZBarcode_Create) \
    X(ZBarcode_Encode_and_Buffer_Vector) \
    X(ZBarcode_Delete)
// clang-format on

YORNE_FUNCTION_TABLE(ZintFunctions, bindZint, YORNE_ZINT_FUNCTIONS)

const ZintFunctions* zint()
{
    return lazyFunctions<ZintFunctions>(kZintLibrary, bindZint);
}

void drawBarcode(QPainter& painter, const Item& item, const QString& content)
{
    if (content.isEmpty()) return;
    // Without the library a barcode draws nothing, as one zint cannot make.
    const ZintFunctions* z = zint();
    if (!z) return;
    QByteArray data = content.toLatin1();
    zint_symbol* symbol = z->ZBarcode_Create();
    if (!symbol) return;
    if (item.symbology == Symbology::Codabar) {
        symbol->symbology = BARCODE_CODABAR;
        data = item.startStop + data + item.startStop;
    } else {
        symbol->symbology = BARCODE_CODE128;
    }
    symbol->show_hrt = 0;
    symbol->height = 20;
    const int status = z->ZBarcode_Encode_and_Buffer_Vector(
        symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (status < ZINT_ERROR && symbol->vector && symbol->vector->width > 0 && symbol->vector->height > 0) {
        const zint_vector& vector = *symbol->vector;
        // Whole pixels a module where the box allows it, so that the bars
        // stay sharp; a box narrower than the symbol squeezes it.
        const qreal whole = std::floor(item.w / vector.width);
        const qreal sx = whole >= 1 ? whole : item.w / vector.width;
        const qreal sy = item.h / vector.height;
        const qreal left = item.x + (item.w - vector.width * sx) / 2;
        painter.save();
        painter.setClipRect(QRect(item.x, item.y, item.w, item.h), Qt::IntersectClip);
        for (const zint_vector_rect* r = vector.rectangles; r; r = r->next) {
            const QColor colour = r->colour == 8 ? QColor(Qt::white) : QColor(Qt::black);
            painter.fillRect(QRectF(left + r->x * sx, item.y + r->y * sy, r->width * sx, r->height * sy),
                             colour);
        }
        painter.restore();
    }
    z->ZBarcode_Delete(symbol);
}

} // namespace

std::shared_ptr<const Plugin> loadPlugin(const QString& path)
{
    if (path.isEmpty()) return nullptr;
    const QFileInfo info(path);
    if (!info.isFile()) return nullptr;
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    auto& entries = cache();
    const auto found = entries.constFind(path);
    if (found != entries.cend() && found->modified == modified && found->size == size) return found->plugin;
    if (entries.size() >= kMaxCacheEntries) entries.clear();
    CacheEntry entry{modified, size, readPluginFile(path)};
    entries.insert(path, entry);
    return entry.plugin;
}

void drawTicket(QPainter& painter, const Plugin& plugin, const TicketFields& fields, int32_t routeNo,
                int16_t ticketNo, int16_t row)
{
    static const bool fontsReady = (installJapaneseFontSubstitutions(), true);
    Q_UNUSED(fontsReady);
    painter.save();
    painter.setClipRect(QRect(0, 0, plugin.info.PrevWidth, plugin.info.PrevHeight), Qt::IntersectClip);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Item& item : plugin.items) {
        switch (item.kind) {
        case Item::Kind::Text:
            drawLettering(painter, item, expandFields(item.text, plugin.info, fields));
            break;
        case Item::Kind::Number:
            drawLettering(painter, item, numberText(ticketNo, item.digits));
            break;
        case Item::Kind::Line:
            drawLine(painter, item);
            break;
        case Item::Kind::Rect:
            drawFrame(painter, item);
            break;
        case Item::Kind::Barcode:
            drawBarcode(painter, item, barcodeContent(plugin.info, item, routeNo, ticketNo, row));
            break;
        }
    }
    painter.restore();
}

} // namespace kz4

int32_t KZ4_GetPlgInfo(const QString& path, PlgInfo& info)
{
    const auto plugin = kz4::loadPlugin(path);
    if (!plugin) return 0;
    info = plugin->info;
    return 1;
}

void KZ4_SetPlgComment(const QString& path, QPlainTextEdit* box)
{
    const auto plugin = kz4::loadPlugin(path);
    if (!plugin || !box) return;
    box->setPlainText(plugin->remarks);
}

void KZ4_SetCorpAddList(const QString& path, QComboBox* list)
{
    const auto plugin = kz4::loadPlugin(path);
    if (!plugin || !list) return;
    // Adding to an empty list would choose its first name; the choice stays
    // the driver's, so the list keeps the selection it had (none at first).
    const int selected = list->currentIndex();
    for (int i = 0; i < plugin->info.CorpCount; ++i)
        list->addItem(plugin->companies.at(i));
    list->setCurrentIndex(selected);
}

int32_t KZ4_DrawSeiriken(const QString& path, QImage& target, const QString& stopName, const QString& date,
                         const QString& time, int32_t routeNo, int16_t ticketNo, int16_t row, int16_t company)
{
    if (path.isEmpty() || target.isNull()) return 0;
    const auto plugin = kz4::loadPlugin(path);
    if (!plugin) return 0;
    QPainter painter(&target);
    if (!painter.isActive()) return 0;
    kz4::TicketFields fields;
    fields.stopName = stopName;
    fields.date = date;
    fields.time = time;
    fields.routeNo = routeNo;
    fields.ticketNo = ticketNo;
    fields.row = row;
    if (company >= 0 && company < plugin->info.CorpCount) fields.company = plugin->companies.at(company);
    kz4::drawTicket(painter, *plugin, fields, routeNo, ticketNo, row);
    return 1;
}

} // namespace yorne
