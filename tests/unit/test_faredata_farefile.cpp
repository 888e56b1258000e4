// The fare data file on its own: parsing its bytes and writing them.

#include "core/ProgramLanguage.h"
#include "faredata/FareFile.h"
#include "tests/unit/fare_file_bytes.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

using namespace yorne;
using yorne::test::fareFile;

namespace {

// The writer's messages are checked in English, as hy3conv prints them where
// the locale is not Japanese.
class EnglishMessages : public ::testing::Environment {
public:
    void SetUp() override
    {
        yorne::installProgramTranslation(*QCoreApplication::instance(), QLocale(QLocale::English));
    }
};
const auto* const kEnglishMessages = ::testing::AddGlobalTestEnvironment(new EnglishMessages);

TEST(FareFileParser, UndecodableNameLoadsWithReplacementCharacters)
{
    const struct {
        QByteArray bytes;
        QString name;
    } cases[] = {
        {QByteArray("A\x82"), QStringLiteral("A\uFFFD")}, // lead byte without its trail byte
        {QByteArray("A\xA0"
                    "B"),
         QStringLiteral("A\uFFFDB")},                         // unassigned single byte
        {QByteArray("\x85\x40X"), QStringLiteral("\uFFFDX")}, // unassigned double byte
    };
    for (const auto& c : cases) {
        const FareFileParse parsed =
            parseFareFile(fareFile(3, {{"ok", 1}, {c.bytes, 2}, {"\x92\x86", 3}}), 1);
        ASSERT_EQ(parsed.status, FareFileParse::Status::Ok);
        EXPECT_EQ(parsed.firstBadNameRow, 2);
        EXPECT_EQ(parsed.rows[1].StopName, c.name);
        EXPECT_EQ(parsed.rows[0].StopName, QStringLiteral("ok"));
        EXPECT_EQ(parsed.rows[2].StopName, QStringLiteral("中")); // the fault does not spill over
    }
    // A control byte is a valid character, not a fault.
    EXPECT_EQ(parseFareFile(fareFile(2, {{"\x1A", 1}, {"x", 2}}), 1).firstBadNameRow, 0);
}

TEST(FareFileWriter, RefusesWhatTheFileCannotHold)
{
    FareRow bad;
    bad.StopName = QStringLiteral("駅〜前"); // U+301C has no code page 932 code
    Result<QByteArray> written = serializeFareFile({FareRow(), bad});
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.message().contains(QStringLiteral("row 2"))) << written.message().toStdString();

    // A long name is shown cut short.
    bad.StopName = QString(3000, QChar(0x3042)) + QStringLiteral("〜");
    written = serializeFareFile({bad});
    EXPECT_FALSE(written);
    EXPECT_LT(written.message().size(), 200) << written.message().toStdString();

    FareRow longName;
    longName.StopName = QString(32768, QChar(0x3042)); // 65536 bytes
    EXPECT_FALSE(serializeFareFile({longName}));

    EXPECT_FALSE(serializeFareFile(std::vector<FareRow>(302)));
    written = serializeFareFile(std::vector<FareRow>(301));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size(), 2 + 301 * 304);
}

} // namespace
