#include "companion/Companion.h"

#include "core/Cp932.h"

#include <QDate>

namespace yorne {

int32_t Call_dlg100(Prompter& prompter, QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                    int16_t& fillZero)
{
    // The dialog works on copies so that a cancel leaves the caller's values
    // exactly as they came in.
    int16_t z = zeroMode, s = shift, f = fillZero;
    const int32_t result = prompter.cellSetupDialog(owner, keta, z, s, f);
    if (result == 1) {
        zeroMode = z;
        shift = s;
        fillZero = f;
    }
    return result;
}

void Call_dlg110(Prompter& prompter, QWidget* owner, int32_t style, const QString& text)
{
    prompter.textDialog(owner, style, text);
}

int32_t Call_dlg111(Prompter& prompter, QWidget* owner, DateRecord& date)
{
    // A zeroed record is no date: the picker starts on its own default.
    QDate chosen(date.wYear, date.wMonth, date.wDay);
    if (!prompter.datePicker(owner, chosen) || !chosen.isValid()) return 0;
    date.wYear = int16_t(chosen.year());
    date.wMonth = int16_t(chosen.month());
    date.wDay = int16_t(chosen.day());
    date.wDayOfWeek = int16_t(chosen.dayOfWeek() % 7); // 0 = Sunday
    return 1;
}

QString Kz3FileDlg(Prompter& prompter, QWidget* owner, int32_t /*flags*/, const QList<FileFilter>& filters,
                   const QString& /*initial*/, const QString& title)
{
    return prompter.fileOpenPicker(owner, filters, title);
}

QString Kz3FolderDlg(Prompter& prompter, QWidget* owner, const QString& prompt)
{
    return prompter.folderPicker(owner, prompt);
}

int32_t Kz3ChooseColor(Prompter& prompter, QWidget* owner, uint32_t& colour, CustomColours& custom)
{
    uint32_t chosen = colour;
    if (!prompter.colourPicker(owner, chosen, custom)) return 0;
    colour = chosen;
    return 1;
}

QString GetOsInfo(const OsInfo& os)
{
    return os.osName();
}

int32_t LenB_ASCII(const QString& text)
{
    return int32_t(cp932::byteLength(text));
}

namespace {

bool isLeadByte(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Decodes a piece cut out of a code page 932 text. A lead byte whose second
// half lies outside the piece, and any unit without a character, decode to
// nothing, so a cut never shows a stand-in glyph.
QString decodePiece(const QByteArray& piece, cp932::Decoder& decoder)
{
    qsizetype whole = 0; // bytes up to a lead byte cut off at the end
    while (whole < piece.size()) {
        const qsizetype unit = isLeadByte(uint8_t(piece[whole])) ? 2 : 1;
        if (whole + unit > piece.size()) break;
        whole += unit;
    }
    bool ok = false;
    QString out = decoder.decode(piece.left(whole), &ok);
    if (ok) return out;

    // Some unit has no character: decode unit by unit and leave it out.
    out.clear();
    qsizetype i = 0;
    while (i < whole) {
        const bool lead = isLeadByte(uint8_t(piece[i]));
        const qsizetype unit = lead ? 2 : 1;
        bool unitOk = false;
        const QString ch = decoder.decode(piece.mid(i, unit), &unitOk);
        if (unitOk) out += ch;
        i += unit;
    }
    return out;
}

} // namespace

ByteText::ByteText(const QString& text) : bytes_(cp932::encode(text)) {}

QString ByteText::MidB(int32_t start, int32_t length)
{
    if (length <= 0) return {};
    const qsizetype from = qsizetype(start < 1 ? 1 : start) - 1;
    if (from >= bytes_.size()) return {};
    return decodePiece(bytes_.mid(from, length), decoder_);
}

QString MidB_ASCII(const QString& text, int32_t start, int32_t length)
{
    if (length <= 0) return {};
    return ByteText(text).MidB(start, length);
}

} // namespace yorne
