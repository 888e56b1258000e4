#pragma once
// Small helpers the board shares.

#include <QString>

namespace yorne {

// True when the path names an existing ordinary file; a wildcard in the
// file name matches any file of that folder; the empty path is missing.
bool FileExists(const QString& path);

} // namespace yorne
