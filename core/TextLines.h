#pragma once
// Cutting the bytes of a text file into its lines, before any decoding.

#include <QByteArray>
#include <QByteArrayView>

namespace yorne {

// Calls take(line) for each line of bytes, without its line end; CR LF, LF
// and a lone CR each end one line, and a last line without an end counts.
// UTF-8 and code page 932 never use CR or LF inside a character, so the
// lines can be cut before decoding.
template <class Take> void forEachLine(const QByteArray& bytes, Take take)
{
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            take(QByteArrayView(bytes).sliced(start, i - start));
            i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) take(QByteArrayView(bytes).sliced(start));
}

} // namespace yorne
