// The settings file's byte form: layout, texts in code page 932, short and
// odd files.

#include "settings/IniValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

using namespace yorne;

namespace {

// Every value marked with its own number, set field by field under the
// names of the file's table, so that a value written in another value's
// place shows.
IniValues markedValues()
{
    IniValues v;
    auto t = [](int n) { return QStringLiteral("v%1").arg(n); };
    auto l = [](int n) { return int32_t(0x01000000 + n); }; // all four bytes count
    v.fareFolder = t(1);
    v.broadcastFolder = t(2);
    v.autoTicketNumbers = 3;
    v.ticketColours = {l(4), l(5), l(6)};
    v.ticketStyle = 7;
    v.leadingZero = 8;
    v.panelsBuiltIn = 9;
    v.panelsPerState = 10;
    v.offBuiltIn = 11;
    v.offUserPanel = 12;
    v.on1BuiltIn = 13;
    v.on1UserPanel = 14;
    v.on2BuiltIn = 15;
    v.on2UserPanel = 16;
    v.userPanels = {t(17), t(18), t(19)};
    v.digitColours = {l(20), l(21), l(22)};
    v.showStopOrder = 23;
    v.stopOrderCell = 24;
    v.stopOrderFromZero = 25;
    v.showTicketNumber = 26;
    v.ticketNumberCell = 27;
    v.showRouteNumber = 28;
    v.routeNumberCell = 29;
    v.showDataColumn = 30;
    v.dataColumn = 31;
    v.dataColumnCell = 32;
    v.chimeiColours = {l(33), l(34)};
    v.chimeiFont = 35;
    v.chimeiBold = 36;
    v.routeSound = t(37);
    v.resetSound = t(38);
    v.stepSoundAlways = 39;
    v.stepSoundByColumn = 40;
    v.stepSoundSync = 41;
    v.stepSoundAsync = 42;
    v.stepSound = t(43);
    v.stepSoundColumn = 44;
    v.stepSounds = {t(45), t(46), t(47)};
    v.preSoundAlways = 48;
    v.preSoundByFlag = 49;
    v.preSoundSync = 50;
    v.preSoundAsync = 51;
    v.preSound = t(52);
    v.preSounds = {t(53), t(54), t(55)};
    v.useTicketPreview = 56;
    v.ticketPlugin = t(57);
    v.ticketDateMode = {58, 59, 60};
    v.fixedDate = t(61);
    v.rearEntryFrame = 62;
    v.scrollSpeed = l(63);
    v.scrollInterval = l(64);
    v.lateNight = 65;
    v.previewShown = 66;
    v.consoleLeft = l(67);
    v.consoleTop = l(68);
    v.boardLeft = l(69);
    v.boardTop = l(70);
    for (int i = 0; i < 17; ++i)
        v.customColours[size_t(i)] = 7100 + i;
    for (int i = 1; i <= 12; ++i)
        v.cell(i) = {int16_t(7300 + i * 10), int16_t(7301 + i * 10), int16_t(7302 + i * 10)};
    return v;
}

// The file's table, one letter per value 1..73: T text, S int16, L int32,
// C the 17 custom colours, N the record count, D the 12 cell records.
constexpr char kLayout[] = "TTSLLLSSSSSSSSSSTTTLLLSSSSSSSSSSLLSSTTSSSSTSTTTSSSSTTTTSTSSSTSLLSSLLLLCND";
static_assert(sizeof(kLayout) - 1 == kIniValueCount);

struct Cursor {
    const QByteArray& bytes;
    qsizetype pos = 0;
    uint32_t take(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= uint32_t(uint8_t(bytes.at(pos++))) << (8 * i);
        return v;
    }
};

TEST(IniLayout, EveryValueSitsInItsPlaceInTheFile)
{
    const QByteArray bytes = encodeIni(markedValues()).bytes;
    Cursor c{bytes};
    for (int n = 1; n <= kIniValueCount; ++n) {
        switch (kLayout[n - 1]) {
        case 'T': {
            const QByteArray expected = QStringLiteral("v%1").arg(n).toLatin1();
            ASSERT_EQ(c.take(2), uint32_t(expected.size())) << n;
            EXPECT_EQ(bytes.mid(c.pos, expected.size()), expected) << n;
            c.pos += expected.size();
            break;
        }
        case 'S':
            EXPECT_EQ(c.take(2), uint32_t(n)) << n;
            break;
        case 'L':
            EXPECT_EQ(c.take(4), uint32_t(0x01000000 + n)) << n;
            break;
        case 'C':
            for (int i = 0; i < 17; ++i)
                EXPECT_EQ(c.take(4), uint32_t(7100 + i)) << i;
            break;
        case 'N':
            EXPECT_EQ(c.take(2), 12u);
            break;
        case 'D':
            for (int i = 1; i <= 12; ++i) {
                EXPECT_EQ(c.take(2), uint32_t(7300 + i * 10)) << "Shift of cell " << i;
                EXPECT_EQ(c.take(2), uint32_t(7301 + i * 10)) << "ZeroMode of cell " << i;
                EXPECT_EQ(c.take(2), uint32_t(7302 + i * 10)) << "FillZero of cell " << i;
            }
            break;
        }
    }
    EXPECT_EQ(c.pos, bytes.size()); // no padding, nothing after the cells
    EXPECT_EQ(decodeIni(bytes).values, markedValues());
}

TEST(IniLayout, SizeIsTheEmptyFileAndTheTextBytes)
{
    IniValues v;
    EXPECT_EQ(encodeIni(v).bytes.size(), 310);
    v.broadcastFolder = QStringLiteral("C:\\Data\\Tp"); // ten single-byte characters
    EXPECT_EQ(encodeIni(v).bytes.size(), 320);
}

TEST(IniLayout, NegativeNumbersAreTwosComplement)
{
    IniValues v;
    v.chimeiFont = -1;
    v.consoleLeft = -15;
    const QByteArray bytes = encodeIni(v).bytes;
    const IniValues back = decodeIni(bytes).values;
    EXPECT_EQ(back.chimeiFont, -1);
    EXPECT_EQ(back.consoleLeft, -15);
    EXPECT_TRUE(bytes.contains(QByteArray("\xF1\xFF\xFF\xFF", 4)));
}

TEST(IniTexts, JapaneseTextsCountBytesNotCharacters)
{
    struct Case {
        QString text;
        QByteArray cp932;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\運賃"), QByteArray("C:\\\x89\x5E\x92\xC0")},
        {QStringLiteral("①～髙"), QByteArray("\x87\x40\x81\x60\xFB\xFC")},
        {QStringLiteral("ｶﾅ"), QByteArray("\xB6\xC5")}, // half-width: one byte each
    };
    for (const Case& c : cases) {
        IniValues v;
        v.ticketPlugin = c.text;
        const QByteArray bytes = encodeIni(v).bytes;
        ASSERT_EQ(bytes.size(), 310 + c.cp932.size());
        QByteArray field;
        field.append(char(c.cp932.size() & 0xFF)).append(char(c.cp932.size() >> 8)).append(c.cp932);
        EXPECT_TRUE(bytes.contains(field)) << c.text.toStdString();
        EXPECT_EQ(decodeIni(bytes).values.ticketPlugin, c.text);
    }
}

TEST(IniTexts, TextsTheFileCannotHoldAreWrittenEmptyAndEverythingElseStays)
{
    struct Case {
        const char* what;
        void (*set)(IniValues&);
        std::vector<int> dropped;
    };
    const Case cases[] = {
        {"wave dash U+301C", [](IniValues& v) { v.stepSounds[1] = QStringLiteral("C:\\音〜.wav"); }, {46}},
        {"emoji", [](IniValues& v) { v.userPanels[0] = QStringLiteral("/home/a/\U0001F68C.bmp"); }, {17}},
        {"Hangul folder", [](IniValues& v) { v.routeSound = QStringLiteral("/home/한국/a.wav"); }, {37}},
        {"Latin é", [](IniValues& v) { v.resetSound = QStringLiteral("/home/José/a.wav"); }, {38}},
        {"over 65535 bytes", [](IniValues& v) { v.fareFolder = QString(70000, QLatin1Char('a')); }, {1}},
        {"replacement characters of a damaged file",
         [](IniValues& v) {
             v.fixedDate = QStringLiteral("20\uFFFD4");
             v.ticketPlugin = QStringLiteral("\uFFFD\uFFFD");
         },
         {57, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniValues v = markedValues();
        c.set(v);
        const IniEncoding e = encodeIni(v);
        EXPECT_FALSE(e.ok());
        EXPECT_EQ(e.droppedValues, c.dropped);
        ASSERT_EQ(e.droppedTexts.size(), qsizetype(c.dropped.size()));

        // The file is the marked one with each dropped text as the two bytes 0, 0.
        IniValues expected = markedValues();
        forEachIniValue(expected, [&c](int number, auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, QString>)
                if (std::find(c.dropped.begin(), c.dropped.end(), number) != c.dropped.end()) field.clear();
        });
        const IniEncoding clean = encodeIni(expected);
        ASSERT_TRUE(clean.ok());
        EXPECT_EQ(e.bytes, clean.bytes);
        EXPECT_EQ(decodeIni(e.bytes).values, expected);
    }
    // A text that can be held is not touched by another that cannot.
    IniValues v;
    v.fareFolder = QStringLiteral("/한");
    v.broadcastFolder = QStringLiteral("C:\\Data\\Tp");
    const IniEncoding e = encodeIni(v);
    EXPECT_EQ(e.droppedTexts, QStringList{QStringLiteral("/한")});
    EXPECT_EQ(e.bytes.size(), 320);
    EXPECT_EQ(e.bytes.left(4), QByteArray("\x00\x00\x0A\x00", 4));
}

TEST(IniDecode, EveryTextWithBytesWithoutMeaningReadsWithReplacementCharacters)
{
    // Each damaged text on its own shows the damage, however many there are,
    // so that none of them is written back as other bytes.
    IniValues v;
    v.fareFolder = QStringLiteral("AA");
    v.broadcastFolder = QStringLiteral("BB");
    v.routeSound = QStringLiteral("CC");
    v.fixedDate = QStringLiteral("ok");
    QByteArray bytes = encodeIni(v).bytes;
    for (const char* text : {"AA", "BB", "CC"})
        bytes[bytes.indexOf(text) + 1] = char(0xFF); // a byte that code page 932 does not use
    bytes.replace(bytes.indexOf(QByteArray("\x02\x00ok", 4)), 4,
                  QByteArray("\x01\x00\x82", 3)); // a dangling lead byte

    const IniValues read = decodeIni(bytes).values;
    for (const QString& text : {read.fareFolder, read.broadcastFolder, read.routeSound, read.fixedDate})
        EXPECT_TRUE(text.contains(QChar(0xFFFD))) << text.toStdString();
    EXPECT_FALSE(read.routeSound.contains(QChar(0x1A)));
    EXPECT_EQ(encodeIni(read).droppedValues, (std::vector<int>{1, 2, 37, 61}));
    // A control character is a character, not damage.
    v.fareFolder = QStringLiteral("\x1A");
    EXPECT_EQ(decodeIni(encodeIni(v).bytes).values.fareFolder, QStringLiteral("\x1A"));
}

TEST(IniDecode, TheRecordCountIsNotRead)
{
    QByteArray bytes = encodeIni(markedValues()).bytes;
    const qsizetype countAt = bytes.size() - 12 * 6 - 2;
    ASSERT_EQ(bytes.at(countAt), 12);
    bytes[countAt] = 7;
    const IniDecoding d = decodeIni(bytes);
    EXPECT_EQ(d.values, markedValues());
    EXPECT_EQ(d.endedInValue, 0);
    EXPECT_EQ(encodeIni(d.values).bytes.at(countAt), 12);
}

TEST(IniDecode, ShortFilesReadZerosAndEmptyTextsBeyondTheirEnd)
{
    const QByteArray whole = encodeIni(markedValues()).bytes;
    // Offsets: values 1 and 2 are the 4-byte texts "v1", "v2", value 3 an
    // int16 at 8, values 4..6 int32s at 10, 14, 18.
    struct Case {
        qsizetype length;
        int endedIn;
        void (*check)(const IniValues&);
    };
    const Case cases[] = {
        {0, 1, [](const IniValues& v) { EXPECT_EQ(v, IniValues{}); }},
        {3, 1, // a text cut off keeps the bytes that are there
         [](const IniValues& v) {
             EXPECT_EQ(v.fareFolder, QStringLiteral("v"));
             EXPECT_EQ(v.broadcastFolder, QString());
         }},
        {12, 4, // an int32 cut after two bytes keeps its low bytes
         [](const IniValues& v) {
             EXPECT_EQ(v.broadcastFolder, QStringLiteral("v2"));
             EXPECT_EQ(v.autoTicketNumbers, 3);
             EXPECT_EQ(v.ticketColours[0], 4);
             EXPECT_EQ(v.ticketColours[1], 0);
             EXPECT_EQ(v.cell(12), DegitSet{});
         }},
        {whole.size() - 1, 73,
         [](const IniValues& v) {
             EXPECT_EQ(v.customColours, markedValues().customColours);
             EXPECT_EQ(v.cell(11), markedValues().cell(11));
             EXPECT_EQ(v.cell(12).Shift, markedValues().cell(12).Shift);
             EXPECT_EQ(v.cell(12).FillZero, (7302 + 120) & 0xFF); // the high byte was cut
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const IniDecoding d = decodeIni(whole.left(c.length));
        EXPECT_EQ(d.endedInValue, c.endedIn);
        c.check(d.values);
    }
}

TEST(IniDecode, OddBytesStillReadAsDefinedValues)
{
    // A text count running far past the end, invalid code page 932 bytes,
    // trailing bytes after the layout.
    QByteArray odd = encodeIni(markedValues()).bytes + "trailing";
    odd[2] = char(0x81); // "v1" becomes a lead byte without its trail byte
    odd[3] = char(0xFF);
    const IniDecoding d = decodeIni(odd);
    EXPECT_EQ(d.endedInValue, 0);
    EXPECT_FALSE(d.values.fareFolder.isEmpty());
    IniValues rest = d.values;
    rest.fareFolder = markedValues().fareFolder;
    EXPECT_EQ(rest, markedValues()); // the bad bytes stay inside their text

    const IniDecoding huge = decodeIni(QByteArray("\xFF\xFF"
                                                  "abc",
                                                  5));
    EXPECT_EQ(huge.endedInValue, 1);
    EXPECT_EQ(huge.values.fareFolder, QStringLiteral("abc"));
    EXPECT_EQ(huge.values.broadcastFolder, QString());
}

} // namespace
