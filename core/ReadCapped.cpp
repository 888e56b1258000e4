#include "core/ReadCapped.h"

#include <QIODevice>
#include <algorithm>

namespace yorne {

namespace {
constexpr qint64 kPieceBytes = 64 * 1024;
} // namespace

QByteArray readAtMost(QIODevice& device, qint64 maxBytes)
{
    QByteArray bytes;
    if (maxBytes <= 0 || !device.isReadable()) return bytes;
    // The size it has now and one byte more: that byte tells a file that
    // grew, which is then read on in pieces.
    qint64 want = kPieceBytes;
    if (!device.isSequential()) want = std::max<qint64>(device.size() - device.pos(), 0) + 1;
    qint64 total = 0;
    while (total < maxBytes) {
        const qint64 piece = std::min(want, maxBytes - total);
        // Room for this piece only: resize alone would round it up.
        bytes.reserve(total + piece);
        bytes.resize(total + piece);
        const qint64 got = device.read(bytes.data() + total, piece);
        if (got < 0) return QByteArray();
        total += got;
        // A file ends at a short read; a pipe or a socket may hand out less
        // than it has, and has nothing more now only when it gives nothing.
        if (got == 0 || (got < piece && !device.isSequential())) break;
        // Each further piece as large as what came so far: few reads for a
        // large file, little room to spare.
        want = std::max(kPieceBytes, total);
    }
    bytes.resize(total);
    // The last piece a sequential device left empty is not kept.
    if (bytes.capacity() - total > kPieceBytes) bytes.squeeze();
    return bytes;
}

} // namespace yorne
