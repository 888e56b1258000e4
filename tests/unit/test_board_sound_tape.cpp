// The announcement module: whether its group is usable, and reading the
// announcement file of a route.

#include "tests/unit/tape_fixture.h"

using namespace yorne;
using namespace yorne::test;

TEST_F(TapeTest, TheEngineAndTheOsNameDecideWhetherTheGroupIsUsable)
{
    struct Case {
        const char* osName;
        bool canCreate;
        bool usable;
        int created;
    };
    const Case cases[] = {
        {"Linux", true, true, 1},          {"Windows Vista", true, false, 0}, // never even created
        {"Windows vista", true, true, 1},                                     // the name must match exactly
        {"Windows Vista ", true, true, 1}, {"Linux", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osName + std::string(c.canCreate ? " engine" : " no engine"));
        os.name = QString::fromUtf8(c.osName);
        factory.canCreate = c.canCreate;
        factory.created = 0;
        controls.cmdTapeNext->setEnabled(true);
        wiring.start(tape, controls);
        EXPECT_EQ(factory.created, c.created);
        EXPECT_EQ(tape.TapeUsable(), c.usable);
        EXPECT_EQ(group->title(), c.usable ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        EXPECT_EQ(group->isEnabled(), c.usable);
        EXPECT_EQ(buttonsEnabled(), all(false)); // until a file has been read
        EXPECT_LE(log.alive, 1);                 // a second start-up replaces the engine
    }
}

TEST_F(TapeTest, AReadFileEnablesTheButtonsAndPutsThePositionBeforeTheFirstEntry)
{
    writeTape("12tp.csv", "次は、駅前です。,1,1\r\n\"市役所前, 県庁前\",0,2\r\n終点です。,1,0");
    init();
    tape.LoadTape(folder, "12");
    EXPECT_EQ(tape.GetTapeCount(), 3);
    EXPECT_EQ(tape.GetTapePos(), 0);
    EXPECT_TRUE(group->isEnabled());
    EXPECT_EQ(buttonsEnabled(), all(true));
    EXPECT_TRUE(log.calls.isEmpty()); // loading speaks nothing

    // Link and Flag by position; 0 outside the table.
    const int16_t links[] = {0, 1, 0, 1, 0};
    const int16_t flags[] = {0, 1, 2, 0, 0};
    for (int n = 0; n <= 4; ++n) {
        EXPECT_EQ(tape.GetTapeLink(n), links[n]) << n;
        EXPECT_EQ(tape.GetTapeFlag(n), flags[n]) << n;
    }
    EXPECT_EQ(tape.GetTapeLink(-1), 0);
}

TEST_F(TapeTest, TheFileIsFoundWhateverTheCaseOfItsName)
{
    struct Case {
        QStringList files; // each holds one entry: its own name
        const char* route;
        QString expected; // the name whose entry is read; empty: none
    };
    const Case cases[] = {
        {{"12tp.csv"}, "12", "12tp.csv"},
        {{"12Tp.csv"}, "12", "12Tp.csv"},
        {{"12TP.CSV"}, "12", "12TP.CSV"},
        {{"12TP.CSV", "12Tp.csv", "12tp.csv"}, "12", "12tp.csv"}, // the exact name first
        {{"112tp.csv", "12tp.csv.bak", "12tp.txt"}, "12", ""},
        {{"7tp.csv"}, "7", "7tp.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString());
        QTemporaryDir d;
        for (const QString& f : c.files)
            ASSERT_TRUE(writeBytes(d.filePath(f), f.toLatin1() + ",0,0\r\n"));
        mdlM_Tape t{snd, os, factory, [this] { return options; }};
        wiring.start(t, controls);
        t.LoadTape(d.path() + QLatin1Char('/'), QString::fromLatin1(c.route));
        if (c.expected.isEmpty()) {
            EXPECT_EQ(t.GetTapeCount(), 0);
            EXPECT_FALSE(group->isEnabled());
            continue;
        }
        ASSERT_EQ(t.GetTapeCount(), 1);
        log.calls.clear();
        t.TapeNext();
        EXPECT_EQ(log.calls, spoken(c.expected.toUtf8().constData()));
    }
}

TEST_F(TapeTest, AnEmptyFolderTextReadsFromTheWorkingFolder)
{
    writeTape("5tp.csv", "五番,0,0");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    init();
    tape.LoadTape(QString(), "5");
    QDir::setCurrent(before);
    EXPECT_EQ(tape.GetTapeCount(), 1);
}

TEST_F(TapeTest, AFailedLoadDisablesTheGroupAndKeepsWhatTheTableHeld)
{
    writeTape("1tp.csv", "一,1,1\r\n二,0,2\r\n三,1,3\r\n");
    writeTape("2tp.csv", "甲,1,1\r\n乙,1,99999\r\n丙,0,0\r\n丁,0,0\r\n"); // line 2 is out of range
    writeTape("3tp.csv", "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("4tp.csv")); // a folder cannot be read as a file
    init();

    struct Case {
        const char* route;
        int32_t count;
        int32_t pos;
        std::vector<int16_t> links; // of entries 1..4
    };
    const Case cases[] = {
        {"9", 3, 1, {1, 0, 1, 0}}, // no file: the previous route's table, position and count
        {"4", 3, 1, {1, 0, 1, 0}}, // unreadable: the same
        {"2", 4, 2, {1, 0, 0, 0}}, // a bad line: the lines counted, the entries before it, resting on it
        {"3", 0, 1, {0, 0, 0, 0}}, // empty: no entries count, the old ones are not reachable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        tape.LoadTape(folder, "1");
        tape.TapeNext();
        ASSERT_TRUE(group->isEnabled());
        log.calls.clear();

        tape.LoadTape(folder, QString::fromLatin1(c.route));
        EXPECT_FALSE(group->isEnabled());
        EXPECT_EQ(buttonsEnabled(), all(true)); // once enabled the buttons stay so
        EXPECT_EQ(tape.GetTapeCount(), c.count);
        EXPECT_EQ(tape.GetTapePos(), c.pos);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(tape.GetTapeLink(n), c.links[n - 1]) << n;
        EXPECT_TRUE(log.calls.isEmpty()); // nothing is reported or spoken
    }
}

// Only a regular file of at most 4 MiB is read; anything else is refused
// like a missing file, without waiting on it.
TEST_F(TapeTest, OnlyARegularFileWithinTheSizeLimitIsRead)
{
    constexpr qsizetype kLimit = 4 * 1024 * 1024;
    writeTape("1tp.csv", "一,1,1\r\n二,0,2\r\n三,1,3\r\n");
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeTape("real.csv", "本物,1,0\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

    // Exactly at the limit: one long entry still reads.
    QByteArray atLimit(kLimit, 'a');
    atLimit.replace(atLimit.size() - 5, 5, ",1,0\n");
    // One byte over, made of lines that would read (and sparse beyond them).
    auto overLimit = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("a,0,0\n"), 6);
        ASSERT_TRUE(f.resize(kLimit + 1));
    };

    struct Case {
        const char* name;
        std::function<void(const QString& path)> make; // makes <route>tp.csv at path
        const char* route;
        int32_t count; // 3: the previous table stayed
        bool read;
    };
    const Case cases[] = {
        {"a FIFO", [&](const QString& p) { ASSERT_TRUE(QFile::rename(fifo, p)); }, "21", 3, false},
        {"a FIFO named in other case",
         [&](const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("22TP.CSV")).constData(), 0600), 0);
         },
         "22", 3, false},
        {"a link to a FIFO",
         [&](const QString& p) {
             const QString f = dir.filePath("fifo2");
             ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0);
             ASSERT_TRUE(QFile::link(f, p));
         },
         "23", 3, false},
        {"a folder", [&](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "24", 3, false},
        {"a link to a folder", [&](const QString& p) { ASSERT_TRUE(QFile::link(dir.filePath("folder"), p)); },
         "25", 3, false},
        {"a link to nothing", [&](const QString& p) { ASSERT_TRUE(QFile::link(dir.filePath("none"), p)); },
         "26", 3, false},
        {"a file over the limit", [&](const QString& p) { overLimit(QFileInfo(p).fileName()); }, "27", 3,
         false},
        {"a link to a file over the limit",
         [&](const QString& p) {
             overLimit("big.csv");
             ASSERT_TRUE(QFile::link(dir.filePath("big.csv"), p));
         },
         "28", 3, false},
        {"a link to a regular file",
         [&](const QString& p) { ASSERT_TRUE(QFile::link(dir.filePath("real.csv"), p)); }, "29", 1, true},
        {"a file at the limit", [&](const QString& p) { ASSERT_TRUE(writeBytes(p, atLimit)); }, "30", 1,
         true},
    };
    init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(dir.filePath(QString::fromLatin1(c.route) + "tp.csv"));
        tape.LoadTape(folder, "1");
        tape.TapeNext();
        ASSERT_TRUE(group->isEnabled());
        log.calls.clear();

        tape.LoadTape(folder, QString::fromLatin1(c.route));
        EXPECT_EQ(group->isEnabled(), c.read);
        EXPECT_EQ(tape.GetTapeCount(), c.count);
        EXPECT_EQ(tape.GetTapePos(), c.read ? 0 : 1);
        EXPECT_EQ(tape.GetTapeLink(1), 1);
        EXPECT_TRUE(log.calls.isEmpty()); // nothing is reported or spoken
    }
}

TEST_F(TapeTest, ALoadReplacesTheWholeTable)
{
    writeTape("10tp.csv", "1,0,0\n2,0,0\n3,0,0\n4,0,0\n5,0,0\n6,0,0\n7,0,0\n8,0,0\n9,0,0\n10,0,0\n");
    writeTape("5tp.csv", "a,0,0\nb,0,0\nc,0,0\nd,0,0\ne,0,0\n");
    init();
    tape.LoadTape(folder, "10");
    for (int i = 0; i < 7; ++i)
        tape.TapeNext();
    tape.LoadTape(folder, "5");
    EXPECT_EQ(tape.GetTapeCount(), 5);
    EXPECT_EQ(tape.GetTapePos(), 0);
    log.calls.clear();
    for (int i = 0; i < 6; ++i)
        tape.TapeNext();
    QStringList expected;
    for (const char* t : {"a", "b", "c", "d", "e"})
        expected << spoken(t);
    EXPECT_EQ(log.calls, expected); // the sixth press speaks nothing
}

TEST_F(TapeTest, WithoutAUsableEngineAReadFileEnablesNothing)
{
    writeTape("12tp.csv", "a,0,0\n");
    for (bool vista : {false, true}) {
        SCOPED_TRACE(vista ? "Windows Vista" : "no engine");
        os.name = vista ? QStringLiteral("Windows Vista") : QStringLiteral("Linux");
        factory.canCreate = false;
        mdlM_Tape t{snd, os, factory, [this] { return options; }};
        wiring.start(t, controls);
        t.LoadTape(folder, "12");
        EXPECT_EQ(t.GetTapeCount(), vista ? 0 : 1); // Vista does not even read the file
        EXPECT_FALSE(group->isEnabled());
        EXPECT_EQ(buttonsEnabled(), all(false));
    }
}
