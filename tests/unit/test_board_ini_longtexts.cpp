// Texts as long as the settings file holds (65535 bytes each) come back
// from a load and a save byte for byte, whether their characters take one
// byte or two.

#include "tests/unit/ini_fixture.h"

#include <type_traits>

namespace yorne::test {
namespace {

enum class Chars { Single, Double };

// A path of exactly `bytes` bytes of code page 932: half-width letters and
// katakana (a byte each), or mostly full-width kanji and kana (two bytes).
QString textOfBytes(int bytes, Chars chars)
{
    const QString pattern =
        chars == Chars::Single ? QStringLiteral("ﾊﾞｽ/route_") : QStringLiteral("運賃データ／バス停");
    QString text = QStringLiteral("/");
    int count = 1;
    const int step = chars == Chars::Single ? 1 : 2;
    for (qsizetype i = 0; count + step <= bytes; i = (i + 1) % pattern.size()) {
        text += pattern[i];
        count += step;
    }
    if (count < bytes) text += QLatin1Char('x');
    return text;
}

void setText(IniValues& values, int number, const QString& text)
{
    forEachIniValue(values, [&](int n, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, QString>)
            if (n == number) field = text;
    });
}

QString textOf(const IniValues& values, int number)
{
    QString text;
    forEachIniValue(values, [&](int n, const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, QString>)
            if (n == number) text = field;
    });
    return text;
}

TEST_F(IniBoardTest, TextsUpToTheFileLimitAreKeptByteForByte)
{
    const IniValues defaults = saved();
    const int numbers[] = {1, 17, 37, 57}; // folder, panel, sound, plug-in
    for (Chars chars : {Chars::Single, Chars::Double})
        for (int bytes : {32767, 32768, 65535}) {
            SCOPED_TRACE(testing::Message() << bytes << " bytes, " << (chars == Chars::Single ? "one" : "two")
                                            << " a character");
            IniValues values = defaults;
            for (int number : numbers) {
                // A different text in each value, so that none can stand in for another.
                QString text = textOfBytes(bytes, chars);
                text[0] = QChar(u'a' + number % 26);
                bool ok = false;
                ASSERT_EQ(cp932::encode(text, &ok).size(), bytes);
                ASSERT_TRUE(ok);
                setText(values, number, text);
            }
            const IniEncoding encoded = encodeIni(values);
            ASSERT_TRUE(encoded.ok());
            writeFile(file(), encoded.bytes);
            restart();
            ini->LoadIni();
            ASSERT_FALSE(ini->loadFailed());
            // Each control holds its whole text.
            const QLineEdit* edits[] = {controls(opt()).Text2(0), controls(opt()).txtSelectPanel(0),
                                        controls(opt()).txtSelectSound(0), controls(opt()).txtSeiriPlgDir()};
            for (size_t i = 0; i < std::size(numbers); ++i)
                EXPECT_EQ(edits[i]->text(), textOf(values, numbers[i])) << "value " << numbers[i];
            opt().Command4_Click(); // the options looked at and confirmed
            ini->SaveIni();

            const QByteArray out = readFile(file());
            const IniValues back = decodeIni(out).values;
            for (int number : numbers)
                EXPECT_EQ(textOf(back, number).size(), textOf(values, number).size()) << "value " << number;
            EXPECT_TRUE(out == encoded.bytes);
            EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral(".bak")));
            EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.messages().join('|').toStdString();
        }
}

} // namespace
} // namespace yorne::test
