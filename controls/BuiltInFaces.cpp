/*
 * Wraps the pixels of an uncompressed resource in a QImage, after checking its 16-byte header: an
 * 8-byte mark, then width and height as little-endian 32-bit numbers.
 */
#include "controls/BuiltInFaces.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace yorne {

namespace {

constexpr qint64 kHeaderBytes = 16;
constexpr int kMaxSide = 4096;

} // namespace

QImage builtInFace(const QString& resource)
{
    const QResource r(resource);
    if (!r.isValid() || r.compressionAlgorithm() != QResource::NoCompression || r.size() < kHeaderBytes)
        return {};
    const uchar* data = r.data();
    if (std::memcmp(data, "YFACE\0\0\0", 8) != 0) return {};
    const quint32 width = qFromLittleEndian<quint32>(data + 8);
    const quint32 height = qFromLittleEndian<quint32>(data + 12);
    // The size must match exactly: a 2 x 3 face takes 16 + 2 * 3 * 4 = 40 bytes.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        r.size() != kHeaderBytes + qint64(width) * height * 4)
        return {};
    // Built on const data, the image copies its pixels before any write.
    const QImage shared(data + kHeaderBytes, int(width), int(height), int(width) * 4, QImage::Format_RGB32);
    // Rows are read as 32-bit words: a resource not placed on such a
    // boundary is copied once.
    if (reinterpret_cast<quintptr>(data + kHeaderBytes) % alignof(quint32) != 0) return shared.copy();
    return shared;
}

} // namespace yorne
