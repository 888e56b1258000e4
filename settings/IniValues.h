#pragma once
// The settings variables: every value of the settings file as it is held
// between the file and the controls, and the file's byte form. The file is
// the values back to back in the order of forEachIniValue, without header,
// padding or checksum: int16 and int32 little-endian, a text as its unsigned
// 16-bit byte count followed by that many code page 932 bytes.

#include "companion/Services.h"
#include "core/Cp932.h"
#include "settings/OptionTable.h"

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

// The options and the windows' own values: everything the file holds. The
// values after the options are numbered on from kOptionValueCount.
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
constexpr int kIniValueCount = kOptionValueCount + 12;

namespace ini_detail {
// Bytes of the options when every text is empty: a colour is 32 bits,
// every other number 16 bits, an empty text its 16-bit count.
constexpr int emptyOptionBytes()
{
    int bytes = 0;
    for (const OptionRow& row : kOptionTable)
        bytes += row.kind == OptionKind::Colour ? 4 : 2;
    return bytes;
}
} // namespace ini_detail

// Size of a file whose texts are all empty: the options, then the console's
// and board's values 62 to 70, the 17 custom colours, the cell count and
// the 12 cells of three 16-bit values.
constexpr int kIniEmptyFileSize = ini_detail::emptyOptionBytes() + 30 + 17 * 4 + 2 + 12 * 3 * 2;
// The longest text the file holds, in bytes (its count is 16 bits).
constexpr int kIniMaxTextBytes = 0xFFFF;

// Calls f(number, field) for every value in file order. The field is a
// QString&, an int16_t&, an int32_t&, a CustomColours& or the cell table.
template <typename Values, typename F> void forEachIniValue(Values& v, F&& f)
{
    forEachOptionValue(v, f);
    constexpr int n = kOptionValueCount;
    f(n + 1, v.rearEntryFrame);
    f(n + 2, v.scrollSpeed);
    f(n + 3, v.scrollInterval);
    f(n + 4, v.lateNight);
    f(n + 5, v.previewShown);
    f(n + 6, v.consoleLeft);
    f(n + 7, v.consoleTop);
    f(n + 8, v.boardLeft);
    f(n + 9, v.boardTop);
    f(n + 10, v.customColours);
    int16_t cellCount = 12; // read into this and dropped
    f(n + 11, cellCount);
    f(n + 12, v.cells);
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
