// Where the sound card's module comes from: the first regular file of its
// places beside the program and in the install, else the copy the program
// carries, loaded from memory (or, where that is not possible, from a
// private temporary file that goes once the module is loaded).

#include "audio/OutputSink.h"
#include "core/LazyLibrary.h"
#include "core/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace yorne {
namespace {

constexpr const char* kModuleFunctions[] = {"yorne_audio_open",        "yorne_audio_bytes_free",
                                            "yorne_audio_buffer_size", "yorne_audio_write",
                                            "yorne_audio_failed",      "yorne_audio_close"};

// The module as the build puts it, beside the build's bin/ folder.
QString builtModule()
{
    return findAudioDeviceModule(audioDeviceModuleCandidates(QStringLiteral(YORNE_BINARY_DIR "/bin")));
}

void expectEveryFunction(LazyLibrary& library)
{
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    for (const char* name : kModuleFunctions)
        EXPECT_NE(library.symbol(name), nullptr) << name;
}

TEST(AudioDeviceModule, TheFirstRegularFileOfItsPlacesIsUsed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QFile regular(at("regular.so"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly) && regular.write("\x7f"
                                                                    "ELF") == 4);
    regular.close();
    QFile other(at("other.so"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("\x7f"
                                                                "ELF") == 4);
    other.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.so")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo.so")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at("regular.so"), at("link.so")));
    ASSERT_TRUE(QFile::link(at("gone.so"), at("dangling.so")));

    struct Case {
        QStringList candidates;
        QString found;
    };
    const Case cases[] = {
        {{at("regular.so"), at("other.so")}, at("regular.so")}, // beside the program first
        {{at("missing.so"), at("other.so")}, at("other.so")},
        {{at("folder.so"), at("other.so")}, at("other.so")},
        {{at("fifo.so"), at("other.so")}, at("other.so")}, // never opened: it could block
        {{at("dangling.so"), at("other.so")}, at("other.so")},
        {{at("link.so"), at("other.so")}, at("link.so")},
        {{at("missing.so"), at("folder.so"), at("fifo.so")}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidates.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(findAudioDeviceModule(c.candidates), c.found);
    }
}

TEST(AudioDeviceModule, ItsPlacesAreBesideTheProgramsFolderThenTheInstalls)
{
    // The build lays the module out as an install does.
    const QString built = builtModule();
    ASSERT_FALSE(built.isEmpty());
    EXPECT_EQ(audioDeviceModuleCandidates(QStringLiteral(YORNE_BINARY_DIR "/bin")).first(), built);
    EXPECT_TRUE(QFileInfo(built).absoluteFilePath().startsWith(QStringLiteral(YORNE_BINARY_DIR "/")));

    // A copy of the program elsewhere looks beside its own folder, then in
    // the fixed places of an install.
    const QStringList places = audioDeviceModuleCandidates(QStringLiteral("/somewhere/else/bin"));
    ASSERT_EQ(places.size(), 3);
    EXPECT_TRUE(places[0].startsWith(QStringLiteral("/somewhere/else/"))) << places[0].toStdString();
    for (const QString& place : places) {
        EXPECT_TRUE(QDir::isAbsolutePath(place)) << place.toStdString();
        EXPECT_EQ(QFileInfo(place).fileName(), QFileInfo(built).fileName());
    }
}

TEST(AudioDeviceModule, TheProgramCarriesTheBuiltModule)
{
    const QByteArray carried = carriedAudioDeviceModule();
    ASSERT_TRUE(carried.startsWith("\x7f"
                                   "ELF"));
    QFile built(builtModule());
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    EXPECT_TRUE(carried == built.readAll()) << "the carried copy is not the module of this build";
}

TEST(AudioDeviceModule, TheCarriedCopyLoadsFromMemoryWithEveryFunction)
{
    QTemporaryDir dir;
    QString path;
    {
        const Result<AudioModuleFile> module =
            AudioModuleFile::fromBytes(carriedAudioDeviceModule(), dir.path());
        ASSERT_TRUE(module) << module.message().toStdString();
        EXPECT_TRUE(module->carried());
        path = module->path();
        ASSERT_TRUE(path.startsWith(QStringLiteral("/proc/self/fd/"))) << path.toStdString();
        LazyLibrary library(path);
        expectEveryFunction(library);
        EXPECT_TRUE(QDir(dir.path()).isEmpty()); // nothing was written to disk
    }
    // The in-memory file is closed with it.
    EXPECT_NE(fileKind(path), FileKind::Regular);
}

TEST(AudioDeviceModule, WithoutMemoryFilesThePrivateCopyGoesOnceLoaded)
{
    QTemporaryDir dir;
    QString path;
    // Outlives the file; the library is never unloaded.
    std::unique_ptr<LazyLibrary> library;
    {
        const Result<AudioModuleFile> module =
            AudioModuleFile::fromBytes(carriedAudioDeviceModule(), dir.path(), /*inMemory=*/false);
        ASSERT_TRUE(module) << module.message().toStdString();
        path = module->path();
        ASSERT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        // Readable and writable by its owner only.
        EXPECT_EQ(QFileInfo(path).permissions() &
                      ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFileDevice::Permissions());
        library = std::make_unique<LazyLibrary>(path);
        expectEveryFunction(*library);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_NE(library->symbol("yorne_audio_open"), nullptr);
}

TEST(AudioDeviceModule, ACopyThatCannotBeStoredSaysWhy)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        QString tempDir;
    };
    const Case cases[] = {
        {"nothing carried", QByteArray(), dir.path()},
        {"no temporary folder", carriedAudioDeviceModule(), dir.filePath(QStringLiteral("missing/folder"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<AudioModuleFile> module =
            AudioModuleFile::fromBytes(c.bytes, c.tempDir, /*inMemory=*/false);
        EXPECT_FALSE(module); // no path to load
        EXPECT_FALSE(module.message().isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
} // namespace yorne
