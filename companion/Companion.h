#pragma once
// The companion library: dialogs, pickers, the operating-system name and the
// byte-wise text functions. Every dialog goes through the prompter, so tests
// answer them without a person. Texts are passed as Unicode; the byte-wise
// functions count code page 932 bytes.

#include "companion/Services.h"
#include "core/Cp932.h"

#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

namespace yorne {

// The date record of the date picker, laid out as a system time record.
struct DateRecord {
    int16_t wYear = 0;
    int16_t wMonth = 0;
    int16_t wDayOfWeek = 0;
    int16_t wDay = 0;
    int16_t wHour = 0;
    int16_t wMinute = 0;
    int16_t wSecond = 0;
    int16_t wMilliseconds = 0;
};

// Cell set-up dialog: zero rule, shift and zero fill for a cell of `keta`
// digits. Returns 1 when accepted; the three values are in/out.
int32_t Call_dlg100(Prompter& prompter, QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero);

// The program's message dialog; returns when the user closes it.
void Call_dlg110(Prompter& prompter, QWidget* owner, int32_t style, const QString& text);

// Date picker. Non-zero when confirmed; year, month, day (and day of week)
// are filled then.
int32_t Call_dlg111(Prompter& prompter, QWidget* owner, DateRecord& date);

// File-open picker: the chosen path, or the empty text on cancel.
QString Kz3FileDlg(Prompter& prompter, QWidget* owner, int32_t flags, const QList<FileFilter>& filters,
                   const QString& initial, const QString& title);

// Folder picker: the folder's path, or the empty text on cancel.
QString Kz3FolderDlg(Prompter& prompter, QWidget* owner, const QString& prompt);

// Colour picker on a 0x00BBGGRR colour. Non-zero when confirmed; colour
// holds the choice. The 17-entry custom-colour table is in/out.
int32_t Kz3ChooseColor(Prompter& prompter, QWidget* owner, uint32_t& colour, CustomColours& custom);

// The operating system's name.
QString GetOsInfo(const OsInfo& os);

// Length of the text in code page 932 bytes.
int32_t LenB_ASCII(const QString& text);

// The bytes from 1-based byte position `start` on, at most `length` of
// them, as text; the empty text past the end.
QString MidB_ASCII(const QString& text, int32_t start, int32_t length);

// One text encoded once, for callers that cut many pieces out of it: the
// same results as LenB_ASCII and MidB_ASCII on that text.
class ByteText {
public:
    explicit ByteText(const QString& text);
    int32_t LenB() const { return int32_t(bytes_.size()); }
    QString MidB(int32_t start, int32_t length);

private:
    QByteArray bytes_;
    cp932::Decoder decoder_;
};

} // namespace yorne
