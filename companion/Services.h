#pragma once
// The services the program receives at construction. Production passes the
// real ones; tests pass fakes so that nothing waits for a person, the wall
// clock or a device.

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class QWidget;

namespace yorne {

enum class MsgIcon { None, Information, Question, Warning, Error };
// YesNoDefaultNo: Enter answers No, for a question whose Yes loses work.
// SaveDiscardCancel: unsaved work on closing; 保存 answers Save, 破棄 Yes
// (the work may go, as a Yes to the two-button question) and キャンセル No,
// which Enter and Escape answer.
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo, SaveDiscardCancel };
enum class MsgResult { Ok, Yes, No, Save };

// One entry of a file picker's filter list: description and pattern.
struct FileFilter {
    QString description;
    QString pattern;
};

// The 17-entry custom-colour table handed to every colour picker.
using CustomColours = std::array<int32_t, 17>;

// Every modal message box and every companion dialog or picker goes through
// the prompter.
class Prompter {
public:
    virtual ~Prompter() = default;

    // A modal message box with OK or Yes/No.
    virtual MsgResult messageBox(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;

    // The digit cell's set-up dialog. Returns 1 when accepted; the three
    // values are read on entry and hold the choice on return.
    virtual int32_t cellSetupDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                    int16_t& fillZero) = 0;

    // The program's own message dialog (version text); returns when closed.
    virtual void textDialog(QWidget* owner, int32_t style, const QString& text) = 0;

    // Date picker: true when confirmed, date holds the choice.
    virtual bool datePicker(QWidget* owner, QDate& date) = 0;

    // File-open picker: the chosen path, or the empty text on cancel.
    virtual QString fileOpenPicker(QWidget* owner, const QList<FileFilter>& filters,
                                   const QString& title) = 0;

    // File-save picker starting at suggested (a file name or path): the
    // chosen path, or the empty text on cancel.
    virtual QString fileSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title,
                                   const QString& suggested) = 0;

    // Folder picker: the chosen folder, or the empty text on cancel.
    virtual QString folderPicker(QWidget* owner, const QString& prompt) = 0;

    // Colour picker on a 0x00BBGGRR colour: true when confirmed, colour holds
    // the choice; the custom-colour table is read and written.
    virtual bool colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom) = 0;
};

// Date and time for the clock, the ticket dates and the fixed date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// The program's blocking waits.
class Pause {
public:
    virtual ~Pause() = default;
    // Holds the caller for ms milliseconds. Windows keep repainting, but user
    // input that arrives meanwhile is only handled after the hold.
    virtual void holdInput(int ms) = 0;
    // Waits ms milliseconds in a local event loop: everything, input
    // included, is handled meanwhile.
    virtual void waitEvents(int ms) = 0;
    // The program is ending: every hold and wait now running returns at
    // once, later ones do not wait at all, and input held meanwhile is
    // dropped. Loops that pace themselves by these waits check waitsEnded()
    // and stop.
    virtual void endWaits() = 0;
    virtual bool waitsEnded() const = 0;
};

// The operating system's name as the companion library reports it.
class OsInfo {
public:
    virtual ~OsInfo() = default;
    virtual QString osName() const = 0;
};

} // namespace yorne
