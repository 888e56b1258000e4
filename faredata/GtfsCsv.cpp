#include "faredata/GtfsCsv.h"

#include <cstring>

namespace yorne {

namespace {

// LF, CR LF, or a CR that ends the file; a lone CR elsewhere is text.
bool isLineEnd(const char* p, qsizetype i, qsizetype n)
{
    return p[i] == '\n' || (p[i] == '\r' && (i + 1 == n || p[i + 1] == '\n'));
}

} // namespace

bool GtfsTable::parse(const QByteArray& bytes, const QString& fileName, QString* error)
{
    fileName_ = fileName;
    cells_.clear();
    fields_.clear();
    rowStart_.clear();
    lines_.clear();
    header_.clear();
    cells_.reserve(bytes.size());

    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    bool haveHeader = false;

    while (i < n) {
        const int recordLine = line;
        const size_t first = fields_.size();
        bool endOfRecord = false;
        while (!endOfRecord) {
            Span span{cells_.size(), 0};
            if (i < n && p[i] == '"') {
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    // Copy the run up to the next quote at once.
                    const char* q = static_cast<const char*>(std::memchr(p + i, '"', size_t(n - i)));
                    const qsizetype end = q ? q - p : n;
                    for (qsizetype k = i; k < end; ++k)
                        if (p[k] == '\n') ++line;
                    cells_.append(p + i, end - i);
                    i = end;
                    if (i >= n) break;
                    if (i + 1 < n && p[i + 1] == '"') {
                        cells_.append('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (!closed) {
                    if (error)
                        *error =
                            QStringLiteral(
                                "GTFS-JPフィードの %1 の %2 行目: 引用符（\"）で始まる欄が閉じていません。")
                                .arg(fileName)
                                .arg(quoteLine);
                    return false;
                }
                // Blanks after the closing quote are forgiven; anything else is not.
                while (i < n && (p[i] == ' ' || p[i] == '\t'))
                    ++i;
                if (i < n && p[i] != ',' && !isLineEnd(p, i, n)) {
                    if (error)
                        *error = QStringLiteral("GTFS-JPフィードの %1 の %2 行目: "
                                                "引用符（\"）で閉じた欄の後に文字が続いています。")
                                     .arg(fileName)
                                     .arg(line);
                    return false;
                }
            } else {
                const qsizetype start = i;
                while (i < n && p[i] != ',' && !isLineEnd(p, i, n))
                    ++i;
                cells_.append(p + start, i - start);
            }
            span.size = cells_.size() - span.offset;
            fields_.push_back(span);
            if (i >= n) {
                endOfRecord = true;
            } else if (p[i] == ',') {
                ++i;
            } else { // LF, CR LF or a CR at the very end
                i += p[i] == '\r' && i + 1 < n ? 2 : 1;
                ++line;
                endOfRecord = true;
            }
        }
        // A blank line holds one empty field: it is no record.
        if (fields_.size() == first + 1 && fields_[first].size == 0) {
            fields_.pop_back();
            continue;
        }
        if (!haveHeader) {
            haveHeader = true;
            for (size_t f = 0; f < fields_.size(); ++f)
                header_.push_back(
                    QByteArray(cells_.constData() + fields_[f].offset, fields_[f].size).trimmed());
            continue;
        }
        rowStart_.push_back(first);
        lines_.push_back(recordLine);
    }
    if (!haveHeader) {
        if (error)
            *error =
                QStringLiteral("GTFS-JPフィードの %1 が空です（見出しの行がありません）。").arg(fileName);
        return false;
    }
    rowStart_.push_back(fields_.size());
    return true;
}

int GtfsTable::column(QByteArrayView name) const
{
    for (size_t c = 0; c < header_.size(); ++c)
        if (QByteArrayView(header_[c]) == name) return int(c);
    return -1;
}

int GtfsTable::requireColumn(QByteArrayView name, QString* error) const
{
    const int c = column(name);
    if (c < 0 && error)
        *error = QStringLiteral("GTFS-JPフィードの %1 に %2 の列がありません。")
                     .arg(fileName_, QString::fromLatin1(name.data(), name.size()));
    return c;
}

QByteArrayView GtfsTable::field(qsizetype row, int column) const
{
    if (column < 0 || row < 0 || row >= rowCount()) return {};
    const size_t index = rowStart_[size_t(row)] + size_t(column);
    if (index >= rowStart_[size_t(row) + 1]) return {};
    const Span& s = fields_[index];
    return QByteArrayView(cells_.constData() + s.offset, s.size);
}

} // namespace yorne
