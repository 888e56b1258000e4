/*
 * Checks how a fare file on disk becomes the 301-row table, and when it must not. DataIoTest
 * writes bytes to a temporary file, has LoadFareFile read them, and looks at the result, the table
 * and the messages. A refusal over the row count or the start section is shown by the loader
 * itself; a missing, unsuitable or truncated file is only returned, for the caller to show. After
 * either, the table must be as it was. Other tests store single fields, turn rows back into bytes,
 * build file names, and follow a load error from the board's buttons to its message.
 */
#include "board/DataIo.h"
#include "tests/support/Fakes.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/fare_file_bytes.h"
#include "tests/unit/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <vector>

using namespace yorne;
using yorne::test::controls;
using yorne::test::FakePrompter;
using yorne::test::fareFile;
using yorne::test::routeFile;
using Status = FareLoadResult::Status;

namespace {

// prompter stands before io, which is built with it. The name given to io is the title expected on
// its messages.
class DataIoTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    DataIo io{prompter, QStringLiteral("YBF12")};
    QTemporaryDir dir;

    // Overwrites the same file unless told otherwise, so a test can load one content after
    // another. The file is closed when the function returns, so the bytes are written out before
    // the caller loads them.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("7.hy3"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    FareLoadResult load(const QByteArray& bytes, int16_t section)
    {
        return io.LoadFareFile(write(bytes), section);
    }

    // Loads a known 20-row route so that tests can see whether a later load touched the table.
    void loadBaseline()
    {
        ASSERT_EQ(load(routeFile(20), 1).status, Status::Loaded);
        prompter.shown.clear();
    }

    // Copies every row and not just those of the route, so comparing two snapshots also shows a
    // change beyond the route's end.
    std::vector<FareRow> snapshot() const
    {
        std::vector<FareRow> rows;
        for (int r = 1; r <= kFareRowCount; ++r)
            rows.push_back(io.table().Row(r));
        return rows;
    }
};

struct LoadCase {
    const char* label;
    QByteArray bytes;
    int16_t section;
    Status status;
    // The count as read from the file, given back even with a refusal: 302 or -1 as it stands.
    int16_t rowCount;
    QString message; // the one message shown, or empty for none
    MsgIcon icon;
};

TEST_F(DataIoTest, AcceptsOrRefusesByRowCountAndStartSection)
{
    const QString noRows = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
    const QString pastEnd =
        QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
    const QString tooMany = QStringLiteral("インデックスが有効範囲にありません。\r\n運賃データの数 302 "
                                           "件は、1 系統で扱える 301 件を超えています。");
    // A file starts with its row count, a signed 16-bit number with the low byte first; a file too
    // short for it counts as 0 rows. The section must be below the count, so 2 rows allow section
    // 1 but not 2, and -1 allows none. More than 301 rows is an error of its own, told before
    // records are missed: the file holding only the count 302 gets it too. The byte lengths are
    // given because a zero byte would otherwise end the literal.
    const std::vector<LoadCase> cases = {
        {"N = 0", QByteArray("\x00\x00", 2), 1, Status::Refused, 0, noRows, MsgIcon::None},
        {"one-byte file", QByteArray("\x05", 1), 1, Status::Refused, 0, noRows, MsgIcon::None},
        {"empty file", QByteArray(), 1, Status::Refused, 0, noRows, MsgIcon::None},
        {"N = 2 at section 1", routeFile(2), 1, Status::Loaded, 2, {}, MsgIcon::None},
        {"N = 2 at section 2", routeFile(2), 2, Status::Refused, 2, pastEnd, MsgIcon::None},
        {"N = 301 at section 300", routeFile(301), 300, Status::Loaded, 301, {}, MsgIcon::None},
        {"N = 301 at section 1", routeFile(301), 1, Status::Loaded, 301, {}, MsgIcon::None},
        {"N = 302 at section 300", routeFile(302), 300, Status::Refused, 302, tooMany, MsgIcon::Error},
        {"N = 302, count only", fareFile(302, {}), 1, Status::Refused, 302, tooMany, MsgIcon::Error},
        {"N = -1", QByteArray("\xFF\xFF", 2), 1, Status::Refused, -1, pastEnd, MsgIcon::None},
        {"N = -32768", QByteArray("\x00\x80", 2), 1, Status::Refused, -32768, pastEnd, MsgIcon::None},
        {"bytes after record N",
         routeFile(3) + QByteArray(7, '\x01'),
         1,
         Status::Loaded,
         3,
         {},
         MsgIcon::None},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The prompter collects messages over all loads, so it is emptied for each case to count
        // its own.
        prompter.shown.clear();
        const FareLoadResult result = load(c.bytes, c.section);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.rowCount, c.rowCount);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompter.shown.isEmpty());
        } else {
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].text, c.message);
            EXPECT_EQ(result.description, c.message);
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("YBF12"));
            EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(prompter.shown[0].icon, c.icon);
        }
    }
}

TEST_F(DataIoTest, SingleRowRouteIsRefusedAtEverySection)
{
    const QString path = write(routeFile(1));
    // With one row even section 1 is not below the count. The ASSERTs end the test at the first
    // wrong section instead of reporting up to 300 of them.
    for (int section = 1; section <= 300; ++section) {
        prompter.shown.clear();
        const FareLoadResult result = io.LoadFareFile(path, int16_t(section));
        ASSERT_EQ(result.status, Status::Refused) << "section " << section;
        ASSERT_EQ(prompter.messages(),
                  QStringList{QStringLiteral(
                      "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.")})
            << "section " << section;
    }
}

TEST_F(DataIoTest, EveryRefusalAndErrorLeavesTheTableAsItWas)
{
    loadBaseline();
    const std::vector<FareRow> before = snapshot();
    // The count takes 2 bytes and each record here 306: 304 and a name of two bytes. The cut at 2
    // + 2 * 306 + 3 = 617 thus leaves record 3 the 2 bytes of its name's length and one byte of
    // the name.
    const QByteArray good = routeFile(4);
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"N = 0", QByteArray("\x00\x00", 2)},
        {"section past the end", routeFile(2)},
        {"N = -1", QByteArray("\xFF\xFF", 2)},
        {"N = 302", routeFile(302)},
        {"cut inside the count of record 1", good.left(3)},
        {"cut inside the name of record 3", good.left(2 + 2 * 306 + 3)},
        {"cut inside the columns of record 4", good.left(good.size() - 1)},
        {"record 4 missing", good.left(2 + 3 * 306)},
    };
    for (const auto& [label, bytes] : files) {
        SCOPED_TRACE(label);
        // Section 2 is below 4, so the cut files pass the check of the section and fail only while
        // their records are read; the file with 2 rows is refused for the section.
        load(bytes, 2);
        // Records read before the cut must not show either: the table may be replaced only once
        // all of them are in.
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(io.LoadFareFile(dir.filePath(QStringLiteral("404.hy3")), 1).status, Status::FileNotFound);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DataIoTest, TruncatedFileIsAReadErrorNamingTheRecord)
{
    loadBaseline();
    const QByteArray good = routeFile(4);
    // A cut exactly between two records counts against the next one: 2 + 3 * 306 = 920 bytes hold
    // three whole records, and the fourth is the one named.
    const struct {
        qsizetype length;
        int record;
    } cuts[] = {{2, 1},          {3, 1}, {2 + 306 + 1, 2}, {2 + 2 * 306 + 3, 3}, {good.size() - 1, 4},
                {2 + 3 * 306, 4}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.length);
        const FareLoadResult result = load(good.left(cut.length), 1);
        EXPECT_EQ(result.status, Status::ReadError);
        EXPECT_EQ(result.errorNumber, fare_error::kInputPastEnd);
        EXPECT_EQ(result.description,
                  QStringLiteral("運賃データファイルが途中で終わっています（%1 件目）。").arg(cut.record));
        EXPECT_TRUE(prompter.shown.isEmpty()); // the caller shows read errors
    }
}

TEST_F(DataIoTest, MissingFileIsReturnedNotShown)
{
    FareLoadResult result = io.LoadFareFile(dir.filePath(QStringLiteral("99.hy3")), 1);
    EXPECT_EQ(result.status, Status::FileNotFound);
    EXPECT_EQ(result.errorNumber, 53);
    EXPECT_EQ(result.description, QStringLiteral("ファイルが見つかりません。"));
    // An empty path gives the same result as a name that is not there.
    EXPECT_EQ(io.LoadFareFile(QString(), 1).status, Status::FileNotFound);
    // A link to nothing is a missing file too.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.hy3")), dir.filePath(QStringLiteral("8.hy3"))));
    EXPECT_EQ(io.LoadFareFile(dir.filePath(QStringLiteral("8.hy3")), 1).status, Status::FileNotFound);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(DataIoTest, WhatIsNoRegularFileIsNamedForWhatItIs)
{
    // Named pipes and a socket made here stand for devices as well: opening
    // one would wait for a writer forever.
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("6.hy3"));
    const yorne::test::BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());

    loadBaseline(); // before 7.hy3 becomes a pipe
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("5.hy3")));
    // loadBaseline() left 7.hy3 as a regular file, and mkfifo fails on a name that exists.
    QFile::remove(dir.filePath(QStringLiteral("7.hy3")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("7.hy3"))).constData(), 0600), 0);
    // A link is judged by what it leads to, so 9.hy3 has to be reported as a pipe.
    ASSERT_TRUE(QFile::link(pipe, dir.filePath(QStringLiteral("9.hy3"))));
    const std::vector<FareRow> before = snapshot();
    const struct {
        const char* name;
        const char* description;
    } cases[] = {
        {"5.hy3", "運賃データファイルではなくフォルダーが指定されています。"},
        {"7.hy3", "運賃データファイルではなく名前付きパイプ（FIFO）が指定されています。"},
        {"9.hy3", "運賃データファイルではなく名前付きパイプ（FIFO）が指定されています。"},
        {"6.hy3", "運賃データファイルではなくソケットが指定されています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FareLoadResult result = io.LoadFareFile(dir.filePath(QString::fromUtf8(c.name)), 1);
        EXPECT_EQ(result.status, Status::ReadError);
        EXPECT_EQ(result.errorNumber, fare_error::kPathFileAccess);
        EXPECT_EQ(result.description, QString::fromUtf8(c.description));
        EXPECT_TRUE(prompter.shown.isEmpty()); // the caller shows read errors
        EXPECT_EQ(snapshot(), before);
    }
    // A device node is only looked at here, never opened: the load reads
    // regular files alone.
    const FareLoadResult device = io.LoadFareFile(QStringLiteral("/dev/null"), 1);
    EXPECT_EQ(device.status, Status::ReadError);
    EXPECT_EQ(device.description, QStringLiteral("運賃データファイルではなくデバイスが指定されています。"));
    EXPECT_EQ(snapshot(), before);
}

// Route setting shows what is no regular file as it shows every other load
// error, and the board stays answering with the route it had.
class RouteFileTest : public yorne::test::BoardTest {};

TEST_F(RouteFileTest, PipeForARouteFileIsReportedLikeOtherLoadErrors)
{
    controls(opt()).Text2(0)->setText(dir.path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("7.hy3"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("8.hy3")));
    const struct {
        int key;
        const char* message;
    } cases[] = {
        {7, "運賃データファイルではなく名前付きパイプ（FIFO）が指定されています。"},
        {8, "運賃データファイルではなくフォルダーが指定されています。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        prompter.shown.clear();
        ui().CommandButton1(10)->click(); // route
        ui().CommandButton1(c.key)->click();
        ui().CommandButton1(11)->click(); // section
        ui().CommandButton1(1)->click();
        ui().Command1(1)->click(); // "リセット"
        // The loader shows nothing for a read error, so this one message is the board's, under the
        // program name the fixture gave it.
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompter.shown[0].title, QStringLiteral("TST"));
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
        // No route was set before, so after the failed load there is still none.
        EXPECT_EQ(route().RowCount(), 0);
    }
    EXPECT_TRUE(pause.holds.isEmpty()); // no lamp test
}

TEST_F(DataIoTest, FileIsClosedBeforeTheMessageIsShown)
{
    // A count of 0 is a short way to a refusal, a message the loader shows itself.
    const QString path = write(QByteArray("\x00\x00", 2));
    // The links under /proc name the resolved path, which differs from path if the temporary
    // directory is reached through a link.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    bool openWhileShown = false;
    prompter.whileOpen = [&] {
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System))
            if (fd.symLinkTarget() == canonical) openWhileShown = true;
    };
    EXPECT_EQ(io.LoadFareFile(path, 1).status, Status::Refused);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_FALSE(openWhileShown);
}

TEST_F(DataIoTest, LoadsEveryFieldLittleEndian)
{
    std::vector<int16_t> cols(kFareColumnCount);
    // A different value for each column, -15000, -14789 and so on, so that shifted or swapped
    // columns cannot pass. Four are then replaced, two of them by the limits of int16_t.
    for (int k = 0; k < kFareColumnCount; ++k)
        cols[size_t(k)] = int16_t(k * 211 - 15000);
    cols[0] = -1;
    // Stored as the bytes 34 12, which makes 4660; read the wrong way round they would give 13330.
    cols[1] = 0x1234;
    cols[148] = 32767;
    cols[149] = -32768;
    const QByteArray bytes = fareFile(3, {{"A", 0x0102, cols}, {"", -7, {}}, {"C", 3, {170}}});
    const FareLoadResult result = load(bytes, 1);
    ASSERT_EQ(result.status, Status::Loaded);
    EXPECT_EQ(result.rowCount, 3);

    const FareRow& first = io.table().Row(1);
    EXPECT_EQ(first.StopName, QStringLiteral("A"));
    EXPECT_EQ(first.TicketNo, 0x0102);
    // Cols() counts from 1 and the vector from 0, hence the k - 1.
    for (int k = 1; k <= kFareColumnCount; ++k)
        EXPECT_EQ(first.Cols(k), cols[size_t(k - 1)]) << "column " << k;
    EXPECT_EQ(first.Cols(2), 4660);

    // An empty name is stored as L = 0 and loads as an empty name.
    EXPECT_EQ(io.table().Row(2).StopName, QString());
    EXPECT_EQ(io.table().Row(2).TicketNo, -7);
    EXPECT_EQ(io.table().Row(3).Cols(1), 170);
    EXPECT_TRUE(io.table().Row(4).isEmpty());
}

TEST_F(DataIoTest, ShorterRouteEmptiesTheRowsBeyondIt)
{
    loadBaseline();
    // Makes sure that the old route did reach row 20; otherwise finding the later rows empty would
    // prove nothing.
    ASSERT_EQ(io.table().Row(20).StopName, QStringLiteral("S20"));
    ASSERT_EQ(load(fareFile(5, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5, {9}}}), 1).status,
              Status::Loaded);
    EXPECT_EQ(io.table().Row(5).StopName, QStringLiteral("e"));
    EXPECT_EQ(io.table().Row(5).Cols(1), 9);
    EXPECT_EQ(io.table().Row(1).Cols(1), 0); // the old route's fare is gone from a replaced row too
    for (int r = 6; r <= kFareRowCount; ++r)
        EXPECT_TRUE(io.table().Row(r).isEmpty()) << "row " << r;
}

TEST_F(DataIoTest, NamesRoundTripThroughCodePage932)
{
    // Half-width katakana take one byte each and the full-width characters two, so the stored
    // length of a name is in bytes, not characters: 4 for ｴｷﾏｴ, 6 for 中央駅.
    const struct {
        const char* label;
        QByteArray bytes;
        QString text;
    } names[] = {
        {"NEC and IBM extensions", QByteArray("\x87\x40\x87\x8A\xFB\xFC\x81\x60"), QStringLiteral("①㈱髙～")},
        {"half-width katakana", QByteArray("\xB4\xB7\xCF\xB4"), QStringLiteral("ｴｷﾏｴ")},
        {"three full-width characters", QByteArray("\x92\x86\x89\x9B\x89\x77"), QStringLiteral("中央駅")},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.label);
        const QByteArray bytes = fareFile(2, {{n.bytes, 1, {170}}, {"x", 2}});
        ASSERT_EQ(load(bytes, 1).status, Status::Loaded);
        EXPECT_EQ(io.table().Row(1).StopName, n.text);
        // Rows written back must give the same file byte for byte, so each character has to be
        // encoded to the very bytes it was read from.
        EXPECT_EQ(serializeFareFile({io.table().Row(1), io.table().Row(2)}).value(), bytes);
    }
    // L = 6 for three full-width characters: the record is 304 + 6 bytes.
    FareRow row;
    row.StopName = QStringLiteral("中央駅");
    // The 2 bytes before the record are the row count.
    EXPECT_EQ(serializeFareFile({row})->size(), 2 + 310);
}

TEST_F(DataIoTest, StoreFareFieldChecksRowAndField)
{
    using FS = DataIo::FieldStatus;
    // Field 1 is the name, 2 the ticket number, and 3 to 152 are columns 1 to 150. The row and the
    // field are checked before the type, so row 302 gives IndexOutOfRange for both kinds of value.
    // Only the name takes text, and only the other fields take numbers.
    const struct {
        int row, field;
        FS number, text;
    } cases[] = {
        {0, 2, FS::IndexOutOfRange, FS::IndexOutOfRange},
        {302, 2, FS::IndexOutOfRange, FS::IndexOutOfRange},
        {1, 0, FS::IndexOutOfRange, FS::IndexOutOfRange},
        {1, 153, FS::IndexOutOfRange, FS::IndexOutOfRange},
        {-1, 1, FS::IndexOutOfRange, FS::IndexOutOfRange},
        {1, 1, FS::TypeMismatch, FS::Stored},
        {301, 2, FS::Stored, FS::TypeMismatch},
        {301, 152, FS::Stored, FS::TypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " field " << c.field);
        // Both values go to the same field, the number first. A refused one must leave the field
        // alone: row 301 keeps its 42 after the text is turned away, as the checks below show.
        EXPECT_EQ(io.StoreFareField(c.row, c.field, int16_t(42)), c.number);
        EXPECT_EQ(io.StoreFareField(c.row, c.field, QStringLiteral("名")), c.text);
    }
    EXPECT_EQ(io.table().Row(1).StopName, QStringLiteral("名"));
    EXPECT_EQ(io.table().Row(301).TicketNo, 42);
    EXPECT_EQ(io.table().Row(301).Cols(150), 42);
    // The columns and rows next to the stored ones must stay untouched, which would catch an index
    // that is off by one.
    EXPECT_EQ(io.table().Row(301).Cols(149), 0);
    EXPECT_TRUE(io.table().Row(300).isEmpty());

    (void)io.StoreFareField(5, 3, int16_t(-1)); // field 3 is data column 1
    EXPECT_EQ(io.table().Row(5).Cols(1), -1);
    // Rows 1, 5 and 301 hold values at this point, so the clearing is seen at both ends of the
    // table.
    io.ClearFareTable();
    for (int r = 1; r <= kFareRowCount; ++r)
        ASSERT_TRUE(io.table().Row(r).isEmpty()) << "row " << r;
}

TEST(FareFilePath, BuildsTheRouteFileName)
{
    // The route counts as a number: leading zeros go, reading ends at the first character that is
    // no digit, so " 12a" gives 12, and an empty route gives 0. A separator is added only where
    // the folder lacks one, a backslash if the folder is written with them, and none for an empty
    // folder.
    const struct {
        const char* folder;
        const char* route;
        const char* path;
    } cases[] = {
        {"", "00012", "12.hy3"},
        {"/data/fares", "00012", "/data/fares/12.hy3"},
        {"/data/fares/", "12", "/data/fares/12.hy3"},
        {"fares", "7", "fares/7.hy3"},
        {"C:\\fares", "0300", "C:\\fares\\300.hy3"},
        {"C:\\fares\\", "5", "C:\\fares\\5.hy3"},
        {"/data", "", "/data/0.hy3"},
        {"/data", "00000", "/data/0.hy3"},
        {"/data", " 12a", "/data/12.hy3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fareFilePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.route)),
                  QString::fromUtf8(c.path))
            << c.folder << " + " << c.route;
}

} // namespace
