#pragma once
// Replacing a file whole. The new bytes go to a temporary file in the same
// folder, reach the disk, and only then take the old file's place by a
// rename; any step that fails leaves the old file as it was and removes the
// temporary file. A path that names something other than a regular file (a
// device, a named pipe, a folder) is never written; a symbolic link to a
// regular file keeps its link and has its target replaced.

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace yorne {

// The system calls of the writer, one place for tests to make one of them
// fail as a full or broken disk would.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);

    // The calls of the running system.
    static FileSystemCalls& system();
};

// What stands at a path, symbolic links followed. LinkLoop: symbolic links
// that lead back to themselves, never to a file.
enum class FileKind { Missing, Regular, Directory, Fifo, CharDevice, BlockDevice, Socket, LinkLoop, Other };
FileKind fileKind(const QString& path);
// The kind a stat mode (st_mode) names.
FileKind fileKindOfMode(mode_t mode);
// The kind in the program's words: "フォルダー", "名前付きパイプ（FIFO）", "デバイス" …
QString fileKindName(FileKind kind);

struct SafeSaveResult {
    enum class Step {
        None,       // written and in place
        NotRegular, // something other than a regular file stands at the path
        Resolve,    // a symbolic link that cannot be followed
        Create,     // the temporary file cannot be made
        Write,
        Sync,
        Close,
        Replace, // the rename over the old file
    };
    Step failedStep = Step::None;
    int osError = 0;                   // errno of the call that failed
    FileKind kind = FileKind::Missing; // NotRegular: what stands there
    QString target;                    // the file written, its links followed
    bool ok() const { return failedStep == Step::None; }
};

// Writes bytes as the whole new content of the file at path.
SafeSaveResult saveFileSafely(const QString& path, const QByteArray& bytes,
                              FileSystemCalls& calls = FileSystemCalls::system());

// The temporary files of a file are its name, a dot and six letters or
// digits ("ABC.in4.x7Qp2Z"), the form Qt's own save file uses as well.
bool isTemporaryNameOf(const QString& fileName, const QString& candidate);
// Removes the temporary files of the file at path that an interrupted save
// left in its folder: only regular files whose names have exactly that form,
// never a symbolic link, and never one a living save still holds (it keeps
// a lock on its file). With minAgeSeconds, a file changed less long ago
// than that before nowSeconds (the clock when negative) stays too: another
// program may be writing it. Returns how many were removed.
int removeStaleTemporaries(const QString& path, qint64 minAgeSeconds = 0, qint64 nowSeconds = -1);

// The text cut to at most maxChars characters by an ellipsis in its middle,
// for paths and file contents shown in a message.
QString elideMiddle(const QString& text, int maxChars = 80);

} // namespace yorne
