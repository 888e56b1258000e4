// Code page 932, the encoding of every text that crosses a file.

#include "core/Cp932.h"

#include <gtest/gtest.h>

namespace yorne {
namespace {

TEST(Cp932, RoundTripsTheExtendedCharacters)
{
    // Mixes two-byte characters, a half-width katakana that takes the single byte B1, and plain
    // ASCII.
    const QString text = QStringLiteral("①㈱髙～ｱ漢字ABC");
    bool ok = false;
    const QByteArray bytes = cp932::encode(text, &ok);
    EXPECT_TRUE(ok);
    // The literal is split before ABC because those letters are hex digits and would otherwise be
    // read as part of the \x9A escape.
    EXPECT_EQ(bytes, QByteArray("\x87\x40\x87\x8A\xFB\xFC\x81\x60\xB1\x8A\xBF\x8E\x9A"
                                "ABC"));
    bool decodedOk = false;
    EXPECT_EQ(cp932::decode(bytes, &decodedOk), text);
    EXPECT_TRUE(decodedOk);
}

TEST(Cp932, ReportsCharactersWithoutACode)
{
    for (const char16_t* bad : {u"〜", u"¬", u"−"}) {
        const QString text = QStringLiteral("A") + QString::fromUtf16(bad) + QStringLiteral("あ");
        // Starts true, so the test passes only if encode clears it.
        bool ok = true;
        const QByteArray bytes = cp932::encode(text, &ok);
        EXPECT_FALSE(ok) << text.toStdString();
        // The character without a code becomes one '?', and encoding goes on with the next one,
        // here 82 A0.
        EXPECT_EQ(bytes, QByteArray("A?\x82\xA0")) << text.toStdString();
    }
}

TEST(Cp932, ReportsInvalidBytes)
{
    bool ok = true;
    cp932::decode(QByteArray("A\x80"), &ok);
    EXPECT_FALSE(ok);
}

} // namespace
} // namespace yorne
