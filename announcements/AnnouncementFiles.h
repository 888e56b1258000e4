#pragma once
// The small text files the announcements take (a template, a reading
// dictionary): read whole, decoded, their lines trimmed.

#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace yorne::announcement_files {

QString osReason(int error);

// The whole of a small regular file, opened without waiting (a FIFO would
// hold the open) and examined on the open file; nullopt when there is none.
Result<std::optional<QByteArray>> readSmallFile(const QString& path, qint64 maxBytes, const QString& what);

// The text of UTF-8 bytes (a byte order mark skipped); false when they are not UTF-8.
bool decodeUtf8(const QByteArray& bytes, QString* text);

// The text without the blanks (spaces, tabs, ideographic spaces) at its ends.
QString trimmedBlanks(QStringView s);

} // namespace yorne::announcement_files
