#pragma once
// The settings variables: every value of the settings file as it is held
// between the file and the controls, and the file's byte form. The file is
// the values back to back in the order of forEachIniValue, without header,
// padding or checksum: int16 and int32 little-endian, a text as its unsigned
// 16-bit byte count followed by that many code page 932 bytes.

#include "companion/Cp932.h"
#include "companion/Services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace yorne {

// The display rules of one fare cell.
struct DegitSet {
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;
    bool operator==(const DegitSet&) const = default;
};

// Every user option under its name: values 1 to 61 of the file.
struct Options {
    // Folders, ticket numbers and panels.
    QString fareFolder;                     //  1 Text2(0)
    QString broadcastFolder;                //  2 Text2(1)
    int16_t autoTicketNumbers = 0;          //  3 Check1
    std::array<int32_t, 3> ticketColours{}; //  4-6 Command5(0..2)
    int16_t ticketStyle = 0;                //  7 Combo2
    int16_t leadingZero = 0;                //  8 Check2
    int16_t panelsBuiltIn = 0;              //  9 Option3(0)
    int16_t panelsPerState = 0;             // 10 Option3(1)
    int16_t offBuiltIn = 0;                 // 11 Option3(7)
    int16_t offUserPanel = 0;               // 12 Option3(6)
    int16_t on1BuiltIn = 0;                 // 13 Option3(3)
    int16_t on1UserPanel = 0;               // 14 Option3(2)
    int16_t on2BuiltIn = 0;                 // 15 Option3(4)
    int16_t on2UserPanel = 0;               // 16 Option3(5)
    std::array<QString, 3> userPanels;      // 17-19 txtSelectPanel(0..2)

    // Digit cells and info digits.
    std::array<int32_t, 3> digitColours{}; // 20-22 Command8(0..2): back, unlit, lit
    int16_t showStopOrder = 0;             // 23 Check3(0)
    int16_t stopOrderCell = 0;             // 24 Combo4(0)
    int16_t stopOrderFromZero = 0;         // 25 Check3(4)
    int16_t showTicketNumber = 0;          // 26 Check3(1)
    int16_t ticketNumberCell = 0;          // 27 Combo4(1)
    int16_t showRouteNumber = 0;           // 28 Check3(2)
    int16_t routeNumberCell = 0;           // 29 Combo4(2)
    int16_t showDataColumn = 0;            // 30 Check3(3)
    int16_t dataColumn = 0;                // 31 Combo4(4)
    int16_t dataColumnCell = 0;            // 32 Combo4(3)

    // Stop-name display.
    std::array<int32_t, 2> chimeiColours{}; // 33-34 Command9(0..1): back, text
    int16_t chimeiFont = 0;                 // 35 Combo3
    int16_t chimeiBold = 0;                 // 36 Check4

    // Sounds.
    QString routeSound;                // 37 txtSelectSound(0)
    QString resetSound;                // 38 txtSelectSound(1)
    int16_t stepSoundAlways = 0;       // 39 Option2(0)
    int16_t stepSoundByColumn = 0;     // 40 Option2(1)
    int16_t stepSoundSync = 0;         // 41 Option6(0)
    int16_t stepSoundAsync = 0;        // 42 Option6(1)
    QString stepSound;                 // 43 txtSelectSound(7)
    int16_t stepSoundColumn = 0;       // 44 Combo1
    std::array<QString, 3> stepSounds; // 45-47 txtSelectSound(8..10)
    int16_t preSoundAlways = 0;        // 48 Option2(2)
    int16_t preSoundByFlag = 0;        // 49 Option2(3)
    int16_t preSoundSync = 0;          // 50 Option7(0)
    int16_t preSoundAsync = 0;         // 51 Option7(1)
    QString preSound;                  // 52 txtSelectSound(3)
    std::array<QString, 3> preSounds;  // 53-55 txtSelectSound(4..6)

    // Ticket preview.
    int16_t useTicketPreview = 0;            // 56 chkUseSeiriPrev
    QString ticketPlugin;                    // 57 txtSeiriPlgDir
    std::array<int16_t, 3> ticketDateMode{}; // 58-60 Option4(0..2) of the dialog
    QString fixedDate;                       // 61 Label10

    bool operator==(const Options&) const = default;
};

// The options and the windows' own values: everything the file holds.
struct IniValues : Options {
    // Console.
    int16_t rearEntryFrame = 0; // 62
    int32_t scrollSpeed = 0;    // 63 HScroll1(0)
    int32_t scrollInterval = 0; // 64 HScroll1(1)
    int16_t lateNight = 0;      // 65 Check2 of the console
    int16_t previewShown = 0;   // 66 Check4 of the console
    int32_t consoleLeft = 0;    // 67 twips, outer frame
    int32_t consoleTop = 0;     // 68

    // Board window.
    int32_t boardLeft = 0; // 69 twips
    int32_t boardTop = 0;  // 70

    CustomColours customColours{}; // 71
    // 72, the number of cell records, is no setting: always 12 in a written
    // file and not used when read.
    // 73: fare cells 1 to 12; cell(i) reads them by the cell's number.
    std::array<DegitSet, 12> cells{};

    DegitSet& cell(int i) { return cells[size_t(i - 1)]; }
    const DegitSet& cell(int i) const { return cells[size_t(i - 1)]; }

    bool operator==(const IniValues&) const = default;
};

// Number of values in the file (the custom-colour table and the cell table
// count as one value each).
constexpr int kIniValueCount = 73;
// Size of a file whose 17 texts are all empty.
constexpr int kIniEmptyFileSize = 310;
// The longest text the file holds, in bytes (its count is 16 bits).
constexpr int kIniMaxTextBytes = 0xFFFF;

// Number of the options among them, values 1 to kOptionValueCount.
constexpr int kOptionValueCount = 61;

// Calls f(number, field) for every option in file order. The field is a
// QString&, an int16_t& or an int32_t&.
template <typename Values, typename F> void forEachOptionValue(Values& v, F&& f)
{
    f(1, v.fareFolder);
    f(2, v.broadcastFolder);
    f(3, v.autoTicketNumbers);
    for (int i = 0; i < 3; ++i)
        f(4 + i, v.ticketColours[size_t(i)]);
    f(7, v.ticketStyle);
    f(8, v.leadingZero);
    f(9, v.panelsBuiltIn);
    f(10, v.panelsPerState);
    f(11, v.offBuiltIn);
    f(12, v.offUserPanel);
    f(13, v.on1BuiltIn);
    f(14, v.on1UserPanel);
    f(15, v.on2BuiltIn);
    f(16, v.on2UserPanel);
    for (int i = 0; i < 3; ++i)
        f(17 + i, v.userPanels[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        f(20 + i, v.digitColours[size_t(i)]);
    f(23, v.showStopOrder);
    f(24, v.stopOrderCell);
    f(25, v.stopOrderFromZero);
    f(26, v.showTicketNumber);
    f(27, v.ticketNumberCell);
    f(28, v.showRouteNumber);
    f(29, v.routeNumberCell);
    f(30, v.showDataColumn);
    f(31, v.dataColumn);
    f(32, v.dataColumnCell);
    f(33, v.chimeiColours[0]);
    f(34, v.chimeiColours[1]);
    f(35, v.chimeiFont);
    f(36, v.chimeiBold);
    f(37, v.routeSound);
    f(38, v.resetSound);
    f(39, v.stepSoundAlways);
    f(40, v.stepSoundByColumn);
    f(41, v.stepSoundSync);
    f(42, v.stepSoundAsync);
    f(43, v.stepSound);
    f(44, v.stepSoundColumn);
    for (int i = 0; i < 3; ++i)
        f(45 + i, v.stepSounds[size_t(i)]);
    f(48, v.preSoundAlways);
    f(49, v.preSoundByFlag);
    f(50, v.preSoundSync);
    f(51, v.preSoundAsync);
    f(52, v.preSound);
    for (int i = 0; i < 3; ++i)
        f(53 + i, v.preSounds[size_t(i)]);
    f(56, v.useTicketPreview);
    f(57, v.ticketPlugin);
    for (int i = 0; i < 3; ++i)
        f(58 + i, v.ticketDateMode[size_t(i)]);
    f(61, v.fixedDate);
}

// Calls f(number, field) for every value in file order. The field is a
// QString&, an int16_t&, an int32_t&, a CustomColours& or the cell table.
template <typename Values, typename F> void forEachIniValue(Values& v, F&& f)
{
    forEachOptionValue(v, f);
    f(62, v.rearEntryFrame);
    f(63, v.scrollSpeed);
    f(64, v.scrollInterval);
    f(65, v.lateNight);
    f(66, v.previewShown);
    f(67, v.consoleLeft);
    f(68, v.consoleTop);
    f(69, v.boardLeft);
    f(70, v.boardTop);
    f(71, v.customColours);
    int16_t cellCount = 12; // read into this and dropped
    f(72, cellCount);
    f(73, v.cells);
}

// The bytes of a settings file. A text that code page 932 cannot hold, or
// one longer than 65535 bytes, is written as the empty text so that every
// other value still reaches the file: droppedValues names each such value
// (1..73, in file order) and droppedTexts holds the texts.
struct IniEncoding {
    QByteArray bytes;
    std::vector<int> droppedValues;
    QStringList droppedTexts;
    bool ok() const { return droppedValues.empty(); }
};

namespace ini_detail {

class Writer {
public:
    IniEncoding out;

    void operator()(int, int16_t v) { put(uint16_t(v), 2); }
    void operator()(int, int32_t v) { put(uint32_t(v), 4); }
    void operator()(int number, const QString& text)
    {
        bool ok = true;
        QByteArray bytes = text.isEmpty() ? QByteArray() : cp932::encode(text, &ok);
        if (!ok || bytes.size() > kIniMaxTextBytes) {
            out.droppedValues.push_back(number);
            out.droppedTexts.append(text);
            bytes.clear();
        }
        put(uint16_t(bytes.size()), 2);
        out.bytes.append(bytes);
    }
    void operator()(int number, const CustomColours& table)
    {
        for (int32_t c : table)
            (*this)(number, c);
    }
    void operator()(int number, const std::array<DegitSet, 12>& cells)
    {
        for (const DegitSet& s : cells) {
            (*this)(number, s.Shift);
            (*this)(number, s.ZeroMode);
            (*this)(number, s.FillZero);
        }
    }

private:
    void put(uint32_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.bytes.append(char((v >> (8 * i)) & 0xFF));
    }
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    // The value during which the bytes ran out; 0 while they last.
    int endedInValue = 0;

    void operator()(int number, int16_t& v) { v = int16_t(uint16_t(take(number, 2))); }
    void operator()(int number, int32_t& v) { v = int32_t(take(number, 4)); }
    void operator()(int number, QString& text)
    {
        const auto length = qsizetype(take(number, 2));
        if (pos_ + length > bytes_.size()) mark(number);
        // A text cut off by the end keeps the bytes that are there.
        const qsizetype available = std::min(length, bytes_.size() - std::min(pos_, bytes_.size()));
        bool ok = true;
        text = available > 0 ? decoder_.decode(bytes_.mid(pos_, available), &ok) : QString();
        // The converter shows some bytes without a meaning as U+001A, which
        // would be written back as another byte, and drops a lead byte left
        // dangling at the end: each such place becomes a visible U+FFFD,
        // which no file can hold.
        if (!ok) {
            text.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
            if (!text.contains(QChar(QChar::ReplacementCharacter)))
                text.append(QChar(QChar::ReplacementCharacter));
        }
        pos_ += length;
    }
    void operator()(int number, CustomColours& table)
    {
        for (int32_t& c : table)
            (*this)(number, c);
    }
    void operator()(int number, std::array<DegitSet, 12>& cells)
    {
        for (DegitSet& s : cells) {
            (*this)(number, s.Shift);
            (*this)(number, s.ZeroMode);
            (*this)(number, s.FillZero);
        }
    }

private:
    // Bytes beyond the end read as zero.
    uint32_t take(int number, int count)
    {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i, ++pos_) {
            if (pos_ >= bytes_.size()) {
                mark(number);
                continue;
            }
            v |= uint32_t(uint8_t(bytes_[pos_])) << (8 * i);
        }
        return v;
    }
    void mark(int number)
    {
        if (endedInValue == 0) endedInValue = number;
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    cp932::Decoder decoder_;
};

} // namespace ini_detail

inline IniEncoding encodeIni(const IniValues& values)
{
    ini_detail::Writer w;
    w.out.bytes.reserve(kIniEmptyFileSize + 256);
    forEachIniValue(values, [&w](int number, const auto& field) { w(number, field); });
    return std::move(w.out);
}

// The values read from a file's bytes. A file shorter than the layout reads
// zeros and empty texts beyond its end; endedInValue tells the value during
// which it ended (0 for a complete file). Bytes after the layout are not read.
struct IniDecoding {
    IniValues values;
    int endedInValue = 0;
};

inline IniDecoding decodeIni(const QByteArray& bytes)
{
    IniDecoding result;
    ini_detail::Reader r(bytes);
    forEachIniValue(result.values, [&r](int number, auto& field) { r(number, field); });
    result.endedInValue = r.endedInValue;
    return result;
}

} // namespace yorne
