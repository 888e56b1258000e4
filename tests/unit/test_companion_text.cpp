// Byte-wise text functions over code page 932.

#include "companion/Companion.h"

#include <gtest/gtest.h>

namespace yorne {
namespace {

struct LenCase {
    const char16_t* text;
    int32_t bytes;
};

TEST(CompanionText, LenBCountsCodePage932Bytes)
{
    // clang-format off
    const LenCase cases[] = {
        {u"", 0},
        {u"ABC", 3},
        {u"あいう", 6},
        {u"①㈱髙～", 8},
        {u"ｱｲｳ", 3},          // half-width katakana take one byte
        {u"A①ｱ髙 ", 7},
        {u"〜", 1},            // no code: counted as the '?' it would become
        {u"A〜あ", 4},         // and the rest still counted as it is
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(LenB_ASCII(QString::fromUtf16(c.text)), c.bytes)
            << QString::fromUtf16(c.text).toStdString();
}

struct MidCase {
    const char16_t* text;
    int32_t start;
    int32_t length;
    const char16_t* expected;
};

TEST(CompanionText, MidBCutsByBytes)
{
    // clang-format off
    const MidCase cases[] = {
        {u"ABC", 1, 2, u"AB"},
        {u"ABC", 2, 5, u"BC"},         // at most what is there
        {u"ABC", 3, 1, u"C"},
        {u"ABC", 4, 2, u""},           // past the end
        {u"ABC", 100, 2, u""},
        {u"", 1, 2, u""},
        {u"ABC", 0, 2, u"AB"},         // a start below 1 counts as 1
        {u"ABC", -5, 1, u"A"},
        {u"ABC", 1, 0, u""},
        {u"ABC", 1, -3, u""},
        {u"①㈱髙", 1, 2, u"①"},
        {u"①㈱髙", 3, 2, u"㈱"},
        {u"①㈱髙", 5, 2, u"髙"},
        {u"①㈱髙", 3, 100, u"㈱髙"},
        {u"～ｱ", 1, 2, u"～"},
        {u"～ｱ", 3, 2, u"ｱ"},
        {u"ｱｲｳ", 2, 2, u"ｲｳ"},
        {u"A漢字B", 2, 4, u"漢字"},
        // A cut through a double-byte character: the lead byte left without
        // its second half decodes to nothing ...
        {u"ｱ漢", 1, 2, u"ｱ"},
        {u"A漢B", 2, 1, u""},
        // ... a second half on its own decodes as the single-byte character
        // it happens to be (ア is 0x83 0x41, 漢 0x8A 0xBF) ...
        {u"ｱア", 3, 1, u"A"},
        {u"ｱ漢", 3, 2, u"ｿ"},
        // ... or to nothing when it is none (÷ is 0x81 0x80), and the rest
        // of the piece still decodes.
        {u"A÷B", 3, 1, u""},
        {u"A÷B", 3, 2, u"B"},
        // A character without a code stands as the '?' it would be written as.
        {u"〜あ", 1, 3, u"?あ"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(MidB_ASCII(text, c.start, c.length), QString::fromUtf16(c.expected))
            << text.toStdString() << " from " << c.start << " for " << c.length;
    }
}

TEST(CompanionText, TwoBytePiecesRebuildADoubleByteName)
{
    // The stop-name display walks a name in two-byte steps.
    const QString name = QStringLiteral("髙島屋前①～㈱");
    const int32_t bytes = LenB_ASCII(name);
    QString rebuilt;
    for (int32_t i = 1; 2 * i - 1 <= bytes; ++i)
        rebuilt += MidB_ASCII(name, 2 * i - 1, 2);
    EXPECT_EQ(rebuilt, name);
}

} // namespace
} // namespace yorne
