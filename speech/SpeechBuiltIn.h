#pragma once
// The built-in Japanese voice: MeCab turns the text (kanji included) into
// its pronunciation in katakana, espeak-ng's Japanese voice speaks that into
// samples (its English voice the English runs of a line, as written), and
// the mixer plays them on the channel "speech". Synthesis runs
// on one worker thread shared by every engine of the process (espeak-ng keeps
// global state); the mixer is fed on the thread that owns the engine.

#include "audio/PcmStream.h"
#include "readings/ReadingRules.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechVoiceSettings.h"
#include "speech/SpeechVoiceStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace yorne {

class Mixer;
class SpeechWorker;

class SpeechBuiltIn : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    struct Config {
        // empty: speech.ini in the user's configuration folder. The user's
        // reading dictionary is yomi.txt beside it.
        QString settingsFile;
        // MeCab dictionaries tried in order when the settings choose none (and
        // after the chosen one); empty: MeCabReader::defaultDictionaryDirs().
        QStringList dictionaryDirs;
    };

    // nullptr unless MeCab, a UTF-8 dictionary and espeak-ng's Japanese voice load.
    static std::unique_ptr<SpeechBuiltIn> create(Mixer& mixer, const Config& config);
    ~SpeechBuiltIn() override;

    int32_t speak(const QString& text) override;
    int32_t stop() override;
    // -1 when a synthesis has failed since the last read (the engine is in
    // an error state), 0 otherwise. Speaking is deliberately not reported:
    // the announcement sends stop when it reads -1 straight after speak, and
    // an announcement being spoken must stay audible to its end.
    int32_t stateValue() override;
    int32_t settingsDialog(QWidget* owner, const QString& caption) override;
    // The route's reading dictionary is the one in this folder (yomi.txt).
    void setAnnouncementFolder(const QString& folder) override;

    // Speaks with these adjustments instead of the stored ones (the sample
    // of the settings dialog).
    // With readings, the reading dictionaries as edited are read in place of
    // the files' (the settings dialog's table before it is saved).
    int32_t speakWith(const QString& text, const SpeechVoiceSettings& settings,
                      const std::optional<ReadingTable>& readings = std::nullopt);

    SpeechVoiceSettings settings() const { return settings_; }
    void setSettings(const SpeechVoiceSettings& settings);
    // Writes the adjustments to the settings file; false when it cannot be written.
    bool saveSettings();
    QString settingsFile() const { return store_.file(); }
    // "ja" first, then the variants that espeak-ng's data holds.
    QList<SpeechVoice> voices() const { return voices_; }

    // The katakana reading handed to the voice: the bus vocabulary and the
    // reading dictionaries (read again when they changed), then MeCab.
    QString readingOf(const QString& text);
    // The user's reading dictionary and the route's one (empty before a
    // route's folder is known).
    QString userReadingDictionary() const { return userDictionary_; }
    QString routeReadingDictionary() const { return routeDictionary_; }
    // The folder of the MeCab dictionary the voice reads with now (once the
    // work queued before has run).
    QString dictionaryInUse();
    // espeak-ng's phoneme mnemonics for a reading, to check what it says.
    QString phonemesOf(const QString& reading);

    // From speak until the speech has been synthesised and played out; false
    // after stop.
    bool isSpeaking() const;
    // Holds the caller until every requested speech has been synthesised and
    // put on the channel.
    void waitUntilSynthesised();

    static QString channelName() { return QStringLiteral("speech"); }

    struct Shared; // what the worker's jobs share with the engine

private:
    SpeechBuiltIn(Mixer& mixer, std::shared_ptr<SpeechWorker> worker, std::shared_ptr<Shared> shared,
                  const QString& settingsFile, QList<SpeechVoice> voices, const QString& userDictionary);
    void deliver(uint64_t generation, PcmStreamPtr stream);
    // Closes the channel and drops the current speech with what it holds.
    void dropStream();

    Mixer& mixer_;
    std::shared_ptr<SpeechWorker> worker_; // shared by every engine of the process
    std::shared_ptr<Shared> shared_;
    SpeechVoiceStore store_;
    QList<SpeechVoice> voices_;
    SpeechVoiceSettings settings_;
    QString userDictionary_;
    QString routeDictionary_;
    uint64_t requested_ = 0; // generation of the latest speak or stop
    uint64_t lastSpeak_ = 0; // generation of the latest speak
    uint64_t delivered_ = 0; // generation whose synthesis has come back
    uint64_t serial_ = 0;    // the mixer's play of the current speech
    PcmStreamPtr stream_;    // the current speech, on the channel once it has samples
};

} // namespace yorne
