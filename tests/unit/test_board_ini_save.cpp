// The settings file through a real board: saving safely, whatever lies at
// its place, and where the file is kept.

#include "tests/unit/ini_fixture.h"

namespace yorne::test {
namespace {

// ---- Saving safely -------------------------------------------------------------

TEST_F(IniBoardTest, FailedSaveKeepsThePreviousFile)
{
    using At = FailingFileCalls::At;
    struct Case {
        const char* what;
        At at;
        int error;
        const char* message;
    };
    // The errno decides the message, not the call that failed: EIO gives 57 from a write and from
    // a close, and a close gives 61 instead when the error is EDQUOT.
    const Case cases[] = {
        {"disk full midway", At::Write, ENOSPC,
         "エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"},
        {"write error", At::Write, EIO, "エラー Code:57\r\n内容:デバイス I/O エラーです。"},
        // The writes went into the cache; the disk turns out full only here.
        {"full when flushed", At::Fsync, ENOSPC,
         "エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"},
        {"quota when closed", At::Close, EDQUOT,
         "エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"},
        {"lost on close", At::Close, EIO, "エラー Code:57\r\n内容:デバイス I/O エラーです。"},
        {"cannot create", At::Open, EACCES, "エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。"},
        {"cannot replace", At::Rename, EBUSY, "エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。"},
    };
    const QByteArray previous = readFile(goldenPath("settings_japanese.bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        writeFile(file(), previous);
        // Makes the settings to save differ from the file, so that an unchanged file afterwards
        // proves that the failed save left it alone.
        controls(opt()).Text2(0)->setText(QStringLiteral("/changed"));
        FailingFileCalls calls;
        calls.at = c.at;
        calls.error = c.error;
        ini->setFileSystemCalls(calls);
        ini->SaveIni();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(readFile(file()), previous);
        // Hidden and system entries are listed too, so that a temporary file left by the failed
        // save would show under whatever name. A backup would show as well.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("TST.in4")});
        ini->setFileSystemCalls(FileSystemCalls::system());
    }
}

TEST_F(IniBoardTest, FullDiskKeepsThePreviousFile)
{
    FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    makeIni(disk.path(QString()));
    const QString onDisk = disk.path(QStringLiteral("TST.in4"));
    const QByteArray previous = readFile(goldenPath("settings_japanese.bin"));
    writeFile(onDisk, previous);
    disk.fill();

    controls(opt()).Text2(0)->setText(QStringLiteral("/changed"));
    ini->SaveIni();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"));
    EXPECT_EQ(readFile(onDisk), previous);
    // Only the file that fills the disk and the old settings remain, so no half-written file is
    // left. QDir sorts names without regard to case by default, which puts filler before TST.in4.
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("filler"), QStringLiteral("TST.in4")}));
}

TEST_F(IniBoardTest, WhatIsNoRegularFileIsNeverReplaced)
{
    // FIFOs made here stand for every special file: a device must never be
    // a write target of a test.
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* what;
        // A std::function, because the link case captures fifo. An ASSERT inside it leaves only
        // the lambda, so the lstat after the call is what stops the test when nothing was made.
        std::function<void(const QString&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"named pipe",
         [](const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); },
         "名前付きパイプ（FIFO）"},
        {"link to a named pipe", [&fifo](const QString& at) { ASSERT_TRUE(QFile::link(fifo, at)); },
         "名前付きパイプ（FIFO）"},
        {"folder", [](const QString& at) { ASSERT_TRUE(QDir().mkdir(at)); }, "フォルダー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        c.make(file());
        struct stat before {};
        // lstat looks at the entry itself and not at a link's target. Comparing mode and inode
        // afterwards therefore also shows a link that was replaced by a file, or a pipe swapped
        // for another.
        ASSERT_EQ(::lstat(QFile::encodeName(file()).constData(), &before), 0);

        ini->LoadIni(); // nothing to read there: silently the defaults
        EXPECT_TRUE(prompter.shown.isEmpty());
        ini->SaveIni();
        ASSERT_EQ(prompter.shown.size(), 1);
        // For the link the message names the kind of its target, a named pipe, since that is what
        // a save through it would reach.
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("エラー Code:75\r\n内容:設定ファイル「") + file() +
                                              QStringLiteral("」は通常のファイルではなく") +
                                              QString::fromUtf8(c.kind) +
                                              QStringLiteral("のため、保存しませんでした。"));
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(file()).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(fileKind(fifo), FileKind::Fifo);
        // The place must be free for the next case. A folder needs rmdir; remove takes away the
        // pipe, or the link without touching the pipe it names.
        if (S_ISDIR(after.st_mode))
            QDir().rmdir(file());
        else
            QFile::remove(file());
    }
}

TEST_F(IniBoardTest, LinkToARegularFileIsWrittenThroughAndKept)
{
    const QString elsewhere = path(QStringLiteral("mine/real.in4"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("mine"))));
    writeFile(elsewhere, readFile(goldenPath("settings_default.bin")));
    // The target is relative to the folder that holds the link, so a save has to resolve it from
    // there and not from the working directory.
    ASSERT_TRUE(QFile::link(QStringLiteral("mine/real.in4"), file())); // a relative link
    ::chmod(QFile::encodeName(elsewhere).constData(), 0640);

    controls(opt()).Text2(1)->setText(QStringLiteral("/through/the/link"));
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    // Renaming a new file over the link would turn it into a regular file and leave the target
    // with its old text. This check and the next rule that out.
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(decodeIni(readFile(elsewhere)).values.broadcastFolder, QStringLiteral("/through/the/link"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(elsewhere).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the user's permissions stay

    restart();
    ini->LoadIni();
    EXPECT_EQ(controls(opt()).Text2(1)->text(), QStringLiteral("/through/the/link"));
    EXPECT_EQ(QDir(path(QStringLiteral("mine"))).entryList(QDir::Files),
              QStringList{QStringLiteral("real.in4")});
}

TEST_F(IniBoardTest, StartRemovesOnlyTheTemporariesOfItsOwnFile)
{
    const QString outside = path(QStringLiteral("keep/target"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("keep"))));
    writeText(outside);
    // A temporary is the settings file's name, or its backup's, then a dot and exactly six letters
    // or digits.
    const QStringList stale = {QStringLiteral("TST.in4.a1B2c3"), QStringLiteral("TST.in4.ZZZZZZ"),
                               QStringLiteral("TST.in4.000000"), QStringLiteral("TST.in4.bak.x9Y8z7")};
    // The two real files, then near misses of that pattern: a1B2c has five characters, a1B2c3d
    // seven, a1-2c3 a dash, and the rest have a further suffix, another file's name or no dot.
    const QStringList kept = {
        QStringLiteral("TST.in4"),          QStringLiteral("TST.in4.bak"),
        QStringLiteral("TST.in4.a1B2c"),    QStringLiteral("TST.in4.a1B2c3d"),
        QStringLiteral("TST.in4.a1-2c3"),   QStringLiteral("TST.in4.a1B2c3.bak"),
        QStringLiteral("OTHER.in4.a1B2c3"), QStringLiteral("TST.in4a1B2c3"),
        QStringLiteral("XTST.in4.a1B2c3"),
    };
    for (const QString& name : stale + kept)
        writeText(path(name));
    // This replaces the plain text that the loop put into TST.in4, since the load has to read good
    // settings to stay silent.
    writeFile(file(), readFile(goldenPath("settings_default.bin")));
    // Look-alikes that are no regular files stay, and so does what a link names.
    ASSERT_TRUE(QFile::link(outside, path(QStringLiteral("TST.in4.link00"))));
    // fifo00 has the six characters of a temporary, as link00 and fold00 have, so only the kind of
    // entry keeps it from being removed.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("TST.in4.fifo00"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("TST.in4.fold00"))));
    // The configuration folder is the program's too.
    writeText(QDir(configDir.path()).filePath(QStringLiteral("TST.in4.cfg123")));

    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("TST.in4.link00"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(fileKind(path(QStringLiteral("TST.in4.fifo00"))), FileKind::Fifo);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("TST.in4.fold00"))).isDir());
    // Removed although the settings were read from the program's folder: a load cleans both
    // places.
    EXPECT_FALSE(QFileInfo::exists(QDir(configDir.path()).filePath(QStringLiteral("TST.in4.cfg123"))));
}

TEST_F(IniBoardTest, UnwritableProgramFolderKeepsTheFileInTheConfigFolder)
{
    // Permissions do not stop root, so the program's "folder" is a file:
    // nothing can ever be created inside it.
    const QString programDir = path(QStringLiteral("installed"));
    writeText(programDir);
    makeIni(programDir);
    // Settled before any save: with the program's folder unusable, the path already points to the
    // configuration folder.
    EXPECT_EQ(ini->savePath(), QDir(configDir.path()).filePath(QStringLiteral("TST.in4")));

    controls(opt()).Text2(0)->setText(QStringLiteral("/kept"));
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(QFileInfo(ini->configFileName()).isFile());
    EXPECT_FALSE(QFileInfo::exists(ini->fileName()));

    restart(programDir);
    EXPECT_EQ(ini->loadPath(), ini->configFileName());
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(controls(opt()).Text2(0)->text(), QStringLiteral("/kept"));
}

TEST_F(IniBoardTest, FileInTheOtherPlaceIsReadWhenNoneIsAtHome)
{
    controls(opt()).Text2(1)->setText(QStringLiteral("/from-config"));
    ini->SaveIni();
    // A real save supplies a valid file, and moving it leaves none at home, which is what sends
    // the search to the configuration folder.
    ASSERT_TRUE(QFile::rename(file(), ini->configFileName()));

    restart();
    EXPECT_EQ(ini->loadPath(), ini->configFileName());
    ini->LoadIni();
    EXPECT_EQ(controls(opt()).Text2(1)->text(), QStringLiteral("/from-config"));
    ini->SaveIni(); // back at home beside the executable
    // The save made a file at home, and that one is now read instead of the one in the
    // configuration folder.
    EXPECT_EQ(ini->loadPath(), file());
}

} // namespace
} // namespace yorne::test
