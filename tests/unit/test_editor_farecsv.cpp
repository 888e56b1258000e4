/*
 * Checks the conversion between fare CSV and .hy3 fare files at two levels: parseFareCsv and
 * writeFareCsv on bytes in memory, and convertCsvToHy3 and convertHy3ToCsv on files. The samples
 * in the source tree go round both ways, while handwritten input pins down the accepted syntax,
 * the limits and the line each fault is reported on. The file tests then make a conversion fail
 * through bad input, pipes, folders, injected errors or a full disk, and check that the old output
 * survives and nothing is left beside it. Messages are compared as text, so the English
 * translation has to be installed before the first test runs.
 */
#include "core/ProgramLanguage.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"
#include "tests/unit/file_faults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace yorne;

namespace {

// The conversion's messages are checked in English, as hy3conv prints them
// where the locale is not Japanese.
class EnglishMessages : public ::testing::Environment {
public:
    // googletest calls this once, before the first test. The application instance is dereferenced,
    // so an application object must exist before the tests are started.
    void SetUp() override
    {
        yorne::installProgramTranslation(*QCoreApplication::instance(), QLocale(QLocale::English));
    }
};
// The variable exists for its initializer, which registers the environment before main runs.
// googletest takes ownership of the object and deletes it, so it must not be deleted here.
const auto* const kEnglishMessages = ::testing::AddGlobalTestEnvironment(new EnglishMessages);

// Uses EXPECT, as a fatal ASSERT cannot stand in a function that returns a value. After a failed
// open the result is an empty array, and the caller carries on.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Returns void so that ASSERT can be used. A failed open leaves this function alone; the calling
// test goes on. The file is closed by the destructor, so its bytes are written out before the
// caller converts it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString samplePath(int route)
{
    // YORNE_SOURCE_DIR is joined to the path at compile time, so the samples do not depend on the
    // working directory. samplePath(12) ends in /samples/12.csv.
    return QStringLiteral(YORNE_SOURCE_DIR "/samples/%1.csv").arg(route);
}

struct Sample {
    int route;
    int rows;
};
// Route number and expected row count. The last sample has 301 rows, the most a fare CSV may hold.
const Sample kSamples[] = {{1, 8}, {12, 40}, {300, 301}};

TEST(FareCsvSamples, RoundTripBothWaysUnchanged)
{
    QTemporaryDir dir;
    // The three output names are the same for each sample, so from the second round on the
    // conversions also replace existing files.
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.route);
        const QString csv = samplePath(s.route);
        const QString hy3 = dir.filePath(QStringLiteral("a.hy3"));
        const QString csvAgain = dir.filePath(QStringLiteral("b.csv"));
        const QString hy3Again = dir.filePath(QStringLiteral("c.hy3"));

        Result<> c = convertCsvToHy3(csv, hy3);
        ASSERT_TRUE(c) << c.message().toStdString();
        QStringList warnings;
        c = convertHy3ToCsv(hy3, csvAgain, &warnings);
        ASSERT_TRUE(c) << c.message().toStdString();
        EXPECT_TRUE(warnings.isEmpty());
        // Compared byte for byte, so the samples must be kept in the form writeFareCsv produces:
        // no byte-order mark, LF line ends, and no trailing zero columns. A sample edited into
        // another valid form would fail here.
        EXPECT_EQ(readFile(csvAgain), readFile(csv));
        ASSERT_TRUE(convertCsvToHy3(csvAgain, hy3Again));
        // The second pass starts from the CSV just written and must give the same .hy3 bytes, so
        // neither format drifts when files are converted repeatedly.
        EXPECT_EQ(readFile(hy3Again), readFile(hy3));

        // The sample is a route the board starts at its first stop.
        const FareFileParse parsed = parseFareFile(readFile(hy3), 1);
        ASSERT_EQ(parsed.status, FareFileParse::Status::Ok);
        EXPECT_EQ(parsed.rowCount, s.rows);
    }
}

TEST(FareCsvSamples, FaresStartAtTheBaseAndRiseWithDistance)
{
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.route);
        const Result<std::vector<FareRow>> parsed = parseFareCsv(readFile(samplePath(s.route)));
        ASSERT_TRUE(parsed) << parsed.message().toStdString();
        const std::vector<FareRow>& rows = *parsed;
        for (size_t r = 0; r < rows.size(); ++r) {
            const int ticket = rows[r].TicketNo;
            // The ticket number serves as a column number below, and columns count from 1. A fatal
            // check stops the test before a bad one is used.
            ASSERT_GE(ticket, 1);
            // Where a ticket is first issued its holder owes the base fare.
            if (r == 0 || rows[r - 1].TicketNo != ticket) {
                EXPECT_EQ(rows[r].Cols(ticket), 170) << "row " << r + 1;
            }
            // Columns above the row's own ticket belong to tickets not issued yet and must be 0.
            // In a row with ticket 3 that is columns 4 to 150.
            for (int k = 1; k <= kFareColumnCount; ++k) {
                if (k > ticket) {
                    EXPECT_EQ(rows[r].Cols(k), 0) << "row " << r + 1 << " ticket " << k;
                }
                // The rise is checked only where the row before already had a fare, as a column
                // goes from 0 to the base fare when its ticket is first issued. After that 170
                // followed by 180 passes, and 170 followed by 170 fails. The test on r also keeps
                // the first row from looking at a row before it.
                if (r > 0 && rows[r - 1].Cols(k) > 0) {
                    EXPECT_GT(rows[r].Cols(k), rows[r - 1].Cols(k)) << "row " << r + 1 << " ticket " << k;
                }
            }
        }
    }
}

TEST(FareCsv, ReadsLenientInputAndWritesCanonicalCsv)
{
    const QByteArray input = "\xEF\xBB\xBF"                  // byte-order mark
                             "\"駅前,北口\",1, 170 ,,+5\r\n" // quoted comma, blanks, empty field, sign
                             "\"say \"\"hi\"\"\",2,-1,0,0\n" // doubled quotes, trailing zeros
                             "\"two\nlines\",3\n"            // a line break inside quotes
                             ",0\n"                          // empty name
                             "\n\n";                         // blank lines at the end
    const Result<std::vector<FareRow>> parsed = parseFareCsv(input);
    ASSERT_TRUE(parsed) << parsed.number() << ": " << parsed.message().toStdString();
    // Five line breaks come before the blank lines at the end, yet there are four rows: the one
    // inside quotes belongs to its stop name, and the blank lines are dropped.
    ASSERT_EQ(parsed->size(), 4u);
    EXPECT_EQ((*parsed)[0].StopName, QStringLiteral("駅前,北口"));
    EXPECT_EQ((*parsed)[0].TicketNo, 1);
    EXPECT_EQ((*parsed)[0].Cols(1), 170);
    // An empty field counts as 0 and keeps its place, so the +5 after it lands in column 3 and not
    // in column 2.
    EXPECT_EQ((*parsed)[0].Cols(2), 0);
    EXPECT_EQ((*parsed)[0].Cols(3), 5);
    EXPECT_EQ((*parsed)[1].StopName, QStringLiteral("say \"hi\""));
    EXPECT_EQ((*parsed)[1].Cols(1), -1);
    EXPECT_EQ((*parsed)[2].StopName, QStringLiteral("two\nlines"));
    // QString treats null and empty as equal, so this holds for either.
    EXPECT_EQ((*parsed)[3].StopName, QString());

    // The canonical form drops the byte-order mark, blanks, plus sign and trailing zeros, and ends
    // lines with LF. The zero in column 2 of the first row stays, because the 5 after it would
    // move otherwise.
    EXPECT_EQ(writeFareCsv(*parsed), QByteArray("\"駅前,北口\",1,170,0,5\n"
                                                "\"say \"\"hi\"\"\",2,-1\n"
                                                "\"two\nlines\",3\n"
                                                ",0\n"));
    // Dropping trailing zeros loses nothing, since columns missing from a line are read as 0.
    EXPECT_EQ(parseFareCsv(writeFareCsv(*parsed)).value(), *parsed);

    FareRow full;
    full.cols.fill(-32768);
    // The array counts from 0, so index 149 is column 150, the last one. It holds the highest
    // value and the others the lowest, which covers both ends of the range.
    full.cols[149] = 32767;
    const QByteArray line = writeFareCsv({full});
    // A name, a ticket number and 150 columns are 152 fields, hence 151 commas.
    EXPECT_EQ(line.count(','), 151);
    EXPECT_TRUE(line.endsWith(",-32768,32767\n"));
    EXPECT_EQ(parseFareCsv(line).value(), std::vector<FareRow>{full});
}

TEST(FareCsv, BadInputNamesItsLineAndFault)
{
    const QByteArray ok = "駅前,1,170\n";
    QByteArray tooManyRows;
    for (int r = 0; r < 302; ++r)
        tooManyRows += "s,1\n";
    QByteArray tooManyColumns = "s,1";
    for (int k = 0; k < 151; ++k)
        tooManyColumns += ",1";
    const struct {
        const char* label;
        QByteArray csv;
        int line;
        const char* fault;
    } cases[] = {
        {"not a number", ok + ok + "停留所,1,17O\n", 3, "data column 1: \"17O\" is not a number"},
        {"ticket not a number", ok + "停留所,x\n", 2, "ticket number: \"x\" is not a number"},
        {"a lone sign", ok + "停留所,1,-\n", 2, "is not a number"},
        {"above the range", ok + "停留所,1,32768\n", 2, "data column 1: 32768 is outside -32768...32767"},
        {"below the range", "停留所,-32769\n", 1, "ticket number: -32769 is outside"},
        {"far above the range", "停留所,1,99999999999999999999\n", 1, "is outside"},
        {"more than 150 columns", ok + tooManyColumns + "\n", 2, "151 data columns, at most 150"},
        {"no code page 932 code", ok + "駅é前,1\n", 2, "é (U+00e9) has no code page 932 code"},
        {"more than 301 rows", tooManyRows, 302, "more than 301 rows"},
        {"name only", ok + "停留所\n", 2, "needs at least a stop name and a ticket number"},
        {"empty line inside", ok + "\n" + ok, 2, "needs at least a stop name and a ticket number"},
        {"unclosed quote", ok + "\"停留所,1\n" + ok, 2, "a quoted field is not closed"},
        {"text after a quote", "\"a\nb\"x,1\n", 2, "text follows a closing quote"},
        {"line after a quoted line break", "\"a\nb\",1\nc,y\n", 3, "is not a number"},
        {"not UTF-8", ok + "\x92\x86,1\n", 2, "not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FareCsvFault fault;
        const Result<std::vector<FareRow>> parsed = parseFareCsv(c.csv, &fault);
        EXPECT_FALSE(parsed);
        // The line comes back twice, as the number of the result and in the fault structure. The
        // two have to agree, and so do the two copies of the message.
        EXPECT_EQ(parsed.number(), c.line);
        EXPECT_EQ(fault.errorLine, c.line);
        EXPECT_TRUE(parsed.message().contains(QString::fromUtf8(c.fault))) << parsed.message().toStdString();
        EXPECT_EQ(fault.error, parsed.message());
    }
}

// The bound on CSV input holds the largest fare file there can be, written
// the widest way: names of one-byte codes that take three bytes of UTF-8,
// quoted for the comma, every number "-32768".
TEST(FareCsv, TheLargestFareFilesCsvIsWithinTheInputBound)
{
    FareRow row;
    // 65534 kana and one comma make 65535 one-byte codes, the largest length that fits the two
    // bytes a fare file has for it.
    row.StopName = QString(0xFFFF - 1, QChar(0xFF71)) + QLatin1Char(',');
    row.TicketNo = -32768;
    row.cols.fill(-32768);
    const std::vector<FareRow> rows(size_t(kFareRowCount), row);
    // Shows that a fare file can really hold these rows; otherwise the CSV measured below would
    // prove nothing about the bound.
    ASSERT_TRUE(serializeFareFile(rows));
    // A row takes 196605 bytes for the quoted name (65534 × 3, the comma, two quotes), 1057 for
    // 151 numbers of six characters with a comma each, and one for the line end: 197663. For 301
    // rows that is 59496563 bytes.
    const QByteArray csv = writeFareCsv(rows);
    // With a byte-order mark and CR LF line ends added it still fits, and
    // the bound is no looser than the two bytes a row a lone kana would add.
    const qint64 widest = 3 + csv.size() + kFareRowCount;
    EXPECT_LE(widest, kMaxFareCsvBytes);
    EXPECT_LE(kMaxFareCsvBytes - widest, 2 * kFareRowCount);
}

TEST(FareConversionFiles, FailureLeavesNoOutputBehind)
{
    QTemporaryDir dir;
    const QString badCsv = dir.filePath(QStringLiteral("bad.csv"));
    // Two good lines come before the bad one, so the failure comes after rows have already been
    // read.
    writeFile(badCsv, "駅前,1,170\n本町,2,180,170\n市役所前,3,abc\n");

    const QString fresh = dir.filePath(QStringLiteral("fresh.hy3"));
    Result<> c = convertCsvToHy3(badCsv, fresh);
    EXPECT_FALSE(c);
    EXPECT_TRUE(c.message().contains(badCsv + QStringLiteral(":3: data column 1: \"abc\" is not a number")))
        << c.message().toStdString();
    EXPECT_FALSE(QFile::exists(fresh));

    // An existing output stays as it was.
    const QString existing = dir.filePath(QStringLiteral("existing.hy3"));
    writeFile(existing, "old");
    EXPECT_FALSE(convertCsvToHy3(badCsv, existing));
    EXPECT_EQ(readFile(existing), QByteArray("old"));

    // The other way: a truncated and an undecodable fare file.
    const QString cut = dir.filePath(QStringLiteral("cut.hy3"));
    // Two rows announced, then an empty name and ticket number 1, and the file stops before the
    // fares. The length is passed because the bytes contain zeros, at which a plain C string would
    // end.
    writeFile(cut, QByteArray("\x02\x00\x00\x00\x01\x00", 6));
    c = convertHy3ToCsv(cut, dir.filePath(QStringLiteral("cut.csv")));
    EXPECT_FALSE(c);
    EXPECT_TRUE(c.message().contains(QStringLiteral("ends inside row 1 of 2"))) << c.message().toStdString();
    // One row whose name is a single byte, 0x82. That byte starts a two-byte code in code page
    // 932, so alone it cannot be decoded. The 302 zero bytes added next complete the row: ticket
    // number and 150 columns, two bytes each.
    QByteArray badName("\x01\x00\x01\x00\x82", 5);
    badName += QByteArray(302, '\0');
    const QString undecodable = dir.filePath(QStringLiteral("name.hy3"));
    writeFile(undecodable, badName);
    c = convertHy3ToCsv(undecodable, dir.filePath(QStringLiteral("name.csv")));
    EXPECT_FALSE(c);
    EXPECT_TRUE(c.message().contains(QStringLiteral("row 1"))) << c.message().toStdString();

    // Hidden files are listed too, so a temporary file with a leading dot would show. Just the
    // files the test wrote itself may remain; fresh.hy3, cut.csv and name.csv must be missing.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("bad.csv"), QStringLiteral("cut.hy3"),
                                 QStringLiteral("existing.hy3"), QStringLiteral("name.hy3")}));
}

TEST(FareConversionFiles, CsvWithoutStopsIsRefused)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("1.hy3"));
    writeFile(existing, "a good route");
    const QString csv = dir.filePath(QStringLiteral("empty.csv"));
    // Nothing at all, blank lines alone, and a byte-order mark alone: three inputs without a
    // syntax fault that give no row.
    for (const QByteArray& text : {QByteArray(), QByteArray("\n\n"), QByteArray("\xEF\xBB\xBF")}) {
        // Traced in hex, as neither line breaks nor a byte-order mark would be readable in the
        // output.
        SCOPED_TRACE(text.toHex().toStdString());
        writeFile(csv, text);
        const Result<> c = convertCsvToHy3(csv, existing);
        EXPECT_FALSE(c);
        EXPECT_EQ(c.message(), csv + QStringLiteral(": no stops; a fare data file needs at least one row"));
        EXPECT_EQ(readFile(existing), QByteArray("a good route"));
        EXPECT_FALSE(convertCsvToHy3(csv, dir.filePath(QStringLiteral("new.hy3"))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.hy3"))));
    }
}

TEST(FareConversionFiles, WhatIsNoRegularFileIsNeitherReadNorWritten)
{
    // Named pipes made here stand for devices too; reading one would wait
    // for a writer forever.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.hy3"));
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString folder = dir.filePath(QStringLiteral("folder.hy3"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString csv = samplePath(1);
    const QString hy3 = dir.filePath(QStringLiteral("1.hy3"));
    // A proper fare file is needed as input for the case that writes CSV to the pipe, so that the
    // refusal can come from the output side.
    ASSERT_TRUE(convertCsvToHy3(csv, hy3));

    const struct {
        const char* what;
        bool toHy3;
        QString in, out, error;
    } cases[] = {
        {"pipe as CSV input", true, pipe, dir.filePath(QStringLiteral("x.hy3")),
         pipe + QStringLiteral(": is a named pipe (FIFO), not a file to read")},
        {"link to a pipe as .hy3 input", false, link, dir.filePath(QStringLiteral("x.csv")),
         link + QStringLiteral(": is a named pipe (FIFO), not a file to read")},
        {"folder as .hy3 input", false, folder, dir.filePath(QStringLiteral("x.csv")),
         folder + QStringLiteral(": is a folder, not a file to read")},
        {"pipe as .hy3 output", true, csv, pipe,
         pipe + QStringLiteral(": is a named pipe (FIFO), not a regular file; nothing was written")},
        {"link to a pipe as .hy3 output", true, csv, link,
         link + QStringLiteral(": is a named pipe (FIFO), not a regular file; nothing was written")},
        {"pipe as CSV output", false, hy3, pipe,
         pipe + QStringLiteral(": is a named pipe (FIFO), not a regular file; nothing was written")},
        {"folder as .hy3 output", true, csv, folder,
         folder + QStringLiteral(": is a folder, not a regular file; nothing was written")},
    };
    // A link is reported by its own path but by the kind of its target. The refused inputs name
    // x.hy3 or x.csv as output, and the listing at the end shows that neither was created.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<> r = c.toHy3 ? convertCsvToHy3(c.in, c.out) : convertHy3ToCsv(c.in, c.out);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.message(), c.error);
        // Replacing the output by renaming a new file over it would turn the pipe or the link into
        // a regular file, so their kinds are checked after each case.
        EXPECT_EQ(fileKind(pipe), FileKind::Fifo);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    // QDir leaves pipes out of a listing unless QDir::System is given.
    EXPECT_EQ(
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{QStringLiteral("1.hy3"), QStringLiteral("folder.hy3"), QStringLiteral("link.hy3"),
                     QStringLiteral("pipe")}));
}

TEST(FareConversionFiles, FailingDiskLeavesTheOldOutput)
{
    using At = yorne::test::FailingFileCalls::At;
    // %1 takes the system's text for the error. When no file can be created at all, the message
    // says nothing about the previous file, but the old content is still checked.
    const struct {
        const char* what;
        At at;
        int error;
        const char* message;
    } cases[] = {
        {"full while writing", At::Write, ENOSPC, ": cannot write: %1; the previous file is unchanged"},
        {"full when flushed", At::Fsync, ENOSPC, ": cannot write: %1; the previous file is unchanged"},
        {"rename refused", At::Rename, EACCES, ": cannot replace: %1; the previous file is unchanged"},
        {"cannot create", At::Open, EROFS, ": cannot create a file beside it: %1"},
    };
    QTemporaryDir dir;
    const QString hy3 = dir.filePath(QStringLiteral("1.hy3"));
    const QString csv = dir.filePath(QStringLiteral("1.csv"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        yorne::test::FailingFileCalls calls;
        calls.at = c.at;
        calls.error = c.error;
        writeFile(hy3, "old route");
        Result<> r = convertCsvToHy3(samplePath(12), hy3, calls);
        EXPECT_FALSE(r);
        // The system's own words for the error, in the locale of the run.
        const QString message =
            QString::fromUtf8(c.message).arg(QString::fromLocal8Bit(std::strerror(c.error)));
        EXPECT_EQ(r.message(), hy3 + message);
        EXPECT_EQ(readFile(hy3), QByteArray("old route"));

        // The input for the other direction must be a real fare file, and "old route" is not one,
        // so the conversion runs once without the injected fault.
        ASSERT_TRUE(convertCsvToHy3(samplePath(12), hy3));
        writeFile(csv, "old text");
        r = convertHy3ToCsv(hy3, csv, nullptr, calls);
        EXPECT_EQ(r.message(), csv + message);
        EXPECT_EQ(readFile(csv), QByteArray("old text"));
        // After each fault just the two outputs remain; a temporary file left by a failed write or
        // rename would appear here, hidden or not.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("1.csv"), QStringLiteral("1.hy3")}));
    }
}

TEST(FareConversionFiles, FullDiskLeavesTheOldOutput)
{
    yorne::test::FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const QString hy3 = disk.path(QStringLiteral("300.hy3"));
    // The old route has to be written before the disk is filled, or there would be no room for it.
    writeFile(hy3, "the route before");
    disk.fill();
    const Result<> r = convertCsvToHy3(samplePath(300), hy3); // about 90 KiB
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message(),
              hy3 +
                  QStringLiteral(": cannot write: No space left on device; the previous file is unchanged"));
    EXPECT_EQ(readFile(hy3), QByteArray("the route before"));
}

TEST(FareConversionFiles, WarnsAboutWhatTheCsvCannotKeep)
{
    QTemporaryDir dir;
    // Row 1 uses 0x8790 for ≒, whose standard code is 0x81E0; 4 stray bytes follow the last row.
    QByteArray file("\x01\x00\x02\x00\x87\x90", 6);
    // The ticket number and 150 columns at two bytes each, all zero, make the row complete; what
    // follows is surplus.
    file += QByteArray(302, '\0');
    file += "junk";
    const QString hy3 = dir.filePath(QStringLiteral("1.hy3"));
    writeFile(hy3, file);
    QStringList warnings;
    const Result<> c = convertHy3ToCsv(hy3, dir.filePath(QStringLiteral("1.csv")), &warnings);
    ASSERT_TRUE(c) << c.message().toStdString();
    // The conversion succeeds and reports the losses as warnings, the row first and the surplus
    // bytes second.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("row 1"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("4 bytes after the last row")))
        << warnings[1].toStdString();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("1.csv"))), QByteArray("≒,0\n"));
}

} // namespace
