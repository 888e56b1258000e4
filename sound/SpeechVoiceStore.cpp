/*
 * Keeps four voice settings in an INI file, opening it afresh for each load and each save. load()
 * notes in unreadable_ whether an existing file failed to read, and save() sets such a file aside
 * before writing. The flag starts false, so a damaged file is backed up only if load() ran first.
 */
#include "sound/SpeechVoiceStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace yorne {

SpeechVoiceStore::SpeechVoiceStore(const QString& file) : file_(file.isEmpty() ? defaultFile() : file) {}

QString SpeechVoiceStore::defaultFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder + QStringLiteral("/speech.ini");
}

SpeechVoiceSettings SpeechVoiceStore::load()
{
    SpeechVoiceSettings s;
    unreadable_ = false;
    if (!QFileInfo::exists(file_)) return s;
    QSettings store(file_, QSettings::IniFormat);
    if (store.status() != QSettings::NoError) {
        unreadable_ = true;
        return s;
    }
    s.voice = store.value(QStringLiteral("voice/name"), s.voice).toString();
    s.rate = store.value(QStringLiteral("voice/rate"), s.rate).toInt();
    s.pitch = store.value(QStringLiteral("voice/pitch"), s.pitch).toInt();
    s.volume = store.value(QStringLiteral("voice/volume"), s.volume).toInt();
    return s;
}

bool SpeechVoiceStore::save(const SpeechVoiceSettings& settings)
{
    const QFileInfo info(file_);
    if (!QDir().mkpath(info.absolutePath())) return false;
    if (unreadable_) {
        const QString backup = file_ + QStringLiteral(".bak");
        // QFile::copy does not overwrite, so an older backup has to go first. If the copy fails,
        // the original and unreadable_ both stay, and the next save tries again.
        QFile::remove(backup);
        if (!QFile::copy(file_, backup)) return false;
        QFile::remove(file_);
        unreadable_ = false;
    }
    QSettings store(file_, QSettings::IniFormat);
    store.setValue(QStringLiteral("voice/name"), settings.voice);
    store.setValue(QStringLiteral("voice/rate"), settings.rate);
    store.setValue(QStringLiteral("voice/pitch"), settings.pitch);
    store.setValue(QStringLiteral("voice/volume"), settings.volume);
    // setValue may only change memory; syncing here lets the status below cover the write.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace yorne
