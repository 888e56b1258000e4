// A text encoded once and cut into byte pieces gives what the byte-wise
// functions give on the text itself; a decoder used for many texts keeps
// reporting bad bytes after the first.

#include "companion/Companion.h"
#include "core/Cp932.h"

#include <gtest/gtest.h>

namespace yorne {
namespace {

TEST(CompanionByteText, PiecesMatchTheByteFunctions)
{
    const char16_t* texts[] = {u"西が丘ニュータウン", u"①㈱髙～ｱ", u"ｱ漢A÷B", u"〜あ", u"AB", u"",
                               u"髙島屋前①～㈱"};
    for (const char16_t* t : texts) {
        const QString text = QString::fromUtf16(t);
        ByteText bytes(text);
        ASSERT_EQ(bytes.LenB(), LenB_ASCII(text)) << text.toStdString();
        for (int start = 0; start <= bytes.LenB() + 1; ++start)
            for (int length = 0; length <= 3; ++length)
                EXPECT_EQ(bytes.MidB(start, length), MidB_ASCII(text, start, length))
                    << text.toStdString() << " from " << start << " for " << length;
    }
}

TEST(CompanionByteText, CutsTheLongestNameInTwoBytePieces)
{
    QString name;
    while (name.size() < 32767)
        name += QStringLiteral("西が丘ニュータウン");
    name.truncate(32767);
    ByteText bytes(name);
    ASSERT_EQ(bytes.LenB(), 65534);
    QString rebuilt;
    for (int i = 1; i <= bytes.LenB() / 2; ++i)
        rebuilt += bytes.MidB(2 * i - 1, 2);
    EXPECT_EQ(rebuilt, name);
}

TEST(Cp932Decoder, ReportsBadBytesAfterAnEarlierError)
{
    cp932::Decoder decoder;
    const QByteArray bad("\x80", 1); // no character in code page 932
    for (int round = 0; round < 3; ++round) {
        bool ok = true;
        decoder.decode(bad, &ok);
        EXPECT_FALSE(ok) << "round " << round;
        EXPECT_EQ(decoder.decode(QByteArray("\x88\x9F", 2), &ok), QStringLiteral("亜"));
        EXPECT_TRUE(ok) << "round " << round;
    }
}

} // namespace
} // namespace yorne
