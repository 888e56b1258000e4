#pragma once
// The built-in panel pictures in the form they are stored in the program's
// resources (assets/panels): their pixels as they are shown, so that the
// board has them at start without decoding a compressed picture.

#include <QImage>
#include <QString>

namespace yorne {

// The face stored at a resource path (":/panels/off.face"), sharing the
// resource's memory until it is changed; a null image when there is none
// or it is not a face.
QImage builtInFace(const QString& resource);

} // namespace yorne
