#pragma once
// Where the save dialog for the board's picture starts. The working folder
// is the natural place, but an installed board starts in the read-only
// samples folder, where a save could only fail.

#include <QString>

namespace yorne {

// The name to suggest for name: the bare name (the dialog opens in the
// working folder) when working is a folder that can be written; otherwise
// name in pictures when that is a writable folder, else in home.
QString suggestedPicturePath(const QString& name, const QString& working, const QString& pictures,
                             const QString& home);
// The same for this process: its working folder, the user's Pictures
// folder and home.
QString suggestedPicturePath(const QString& name);

} // namespace yorne
