#pragma once
// Reading a file whole up to a limit. QIODevice::read(n) makes room for n
// bytes before it reads one, so a generous limit costs its full size for
// every small file; this reads what the file holds.

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

namespace yorne {

// What device.read(maxBytes) returns (an empty array on a read error, the
// device's error then set), with room made only for the bytes read. A file
// that has grown since its size was taken is still read up to maxBytes;
// pass the limit + 1 to tell a file over the limit. A sequential device is
// read in pieces, as far as it has data now.
QByteArray readAtMost(QIODevice& device, qint64 maxBytes);

} // namespace yorne
