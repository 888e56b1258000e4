#pragma once
// The ticket plug-in bridge: reads a plug-in file (companion/Kz4Format.h),
// reports its capabilities, remarks and company names, and draws one
// ticket. A path is an ordinary file or a built-in plug-in ":/plugins/...".
// Parsed plug-ins are kept by path, modification time and size, so drawing
// at every stop does not read the file again.

#include "companion/Kz4Format.h"
#include "core/LazyLibraries.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class QComboBox;
class QPainter;
class QPlainTextEdit;

namespace yorne {

// 0 when the file is no plug-in (or cannot be read); otherwise 1 with the
// record filled.
int32_t KZ4_GetPlgInfo(const QString& path, PlgInfo& info);

// Writes the plug-in's remarks into the box (nothing changes for a file
// that is no plug-in).
void KZ4_SetPlgComment(const QString& path, QPlainTextEdit* box);

// Appends the plug-in's company names to the list, which keeps its
// selection: an empty list still has none chosen afterwards.
void KZ4_SetCorpAddList(const QString& path, QComboBox* list);

// Draws one ticket into target from its top-left corner, within the
// plug-in's PrevWidth x PrevHeight. company is an index into the plug-in's
// company names (-1: none). 1 when a ticket was drawn, 0 when nothing was
// (no plug-in, an empty path, a null image).
int32_t KZ4_DrawSeiriken(const QString& path, QImage& target, const QString& stopName, const QString& date,
                         const QString& time, int32_t routeNo, int16_t ticketNo, int16_t row,
                         int16_t company);

namespace kz4 {

// The barcode library (core/LazyLibraries.h), also by this namespace's name.
using yorne::kZintLibrary;

// The plug-in at path, read through the cache; nullptr when it is none.
std::shared_ptr<const Plugin> loadPlugin(const QString& path);

// Draws the plug-in's ticket with the painter, whose origin is the
// ticket's top-left corner.
void drawTicket(QPainter& painter, const Plugin& plugin, const TicketFields& fields, int32_t routeNo,
                int16_t ticketNo, int16_t row);

} // namespace kz4
} // namespace yorne
