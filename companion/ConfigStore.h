#pragma once
// The user's configuration folder and the small files in it that are not
// the board's settings file (view.ini, speech.ini, yomi.txt). One place
// decides the folder, reads only regular files (opened without waiting, so
// a named pipe never holds the program, and never past a size bound) and
// replaces them whole through the safe writer.
//
// The folder is "YorneBoard" in the user's config folder
// (~/.config/YorneBoard), where an installed board has always kept its
// settings file. Earlier versions kept the other files in
// ~/.config/Yorne/YorneBoard; moveOldFiles() brings them over once.

#include "core/SafeSave.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace yorne {

class ConfigStore {
public:
    // The configuration folder of the board and its tools.
    static QString folder();
    // A file of that folder.
    static QString filePath(const QString& name);
    // Where earlier versions kept the files other than the settings file.
    static QString oldFolder();

    struct Read {
        enum class Status {
            Missing,    // nothing at the path
            Read,       // bytes holds the whole file
            TooLong,    // longer than the bound; bytes holds its first maxBytes
            NotRegular, // a pipe, a device, a folder...: never opened for reading
            Failed,     // a regular file that could not be read
        };
        Status status = Status::Missing;
        QByteArray bytes;
        FileKind kind = FileKind::Missing; // what stands at the path
        bool ok() const { return status == Status::Read; }
    };
    // The bytes of the regular file at path, at most maxBytes of them.
    static Read read(const QString& path, qint64 maxBytes);

    // Replaces the file at path whole, its folder made when missing. Only a
    // regular file (or nothing) is replaced.
    static SafeSaveResult write(const QString& path, const QByteArray& bytes);

    // The small files an earlier version kept in the old folder.
    static const QStringList& movedNames();

    struct Move {
        QString name;
        enum class Outcome {
            Moved,      // written to the new folder, the old file removed
            KeptNewer,  // the new folder's file is as new or newer: both stay
            NotRegular, // something other than a plain file: left alone
            Failed,     // could not be read or written: the old file stays
        } outcome;
    };
    // Moves each of names from oldDir to newDir: a plain regular file of the
    // old folder replaces a missing or older file of the new one, through
    // the safe writer, and is then removed; a newer file is never replaced
    // and nothing is removed that was not written first. The old folder is
    // removed once it is empty. Returns what happened to each file found.
    static QList<Move> moveOldFiles(const QString& oldDir = oldFolder(), const QString& newDir = folder(),
                                    const QStringList& names = movedNames());

    // Largest file moved from the old folder.
    static constexpr qint64 kMaxMovedBytes = 64 * 1024 * 1024;
};

} // namespace yorne
