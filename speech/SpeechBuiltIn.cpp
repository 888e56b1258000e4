#include "speech/SpeechBuiltIn.h"

#include "audio/Mixer.h"
#include "speech/MeCabReader.h"
#include "speech/SpeechChunks.h"
#include "speech/SpeechDictionaries.h"
#include "speech/SpeechSettingsDialog.h"
#include "speech/SpeechWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace yorne {

// What a speak job needs after the engine may be gone: the engine's reader
// (used on the worker only), the generation the engine wants, and the way
// back to the engine.
struct SpeechBuiltIn::Shared {
    std::unique_ptr<MeCabReader> reader;
    std::unique_ptr<SpeechDictionaries> dictionaries; // on the worker only, like the reader
    QStringList automaticDirs;                        // MeCab's dictionaries in the order preferred
    QString chosenDictionary;                         // the choice the reader was opened for; worker only

    std::atomic<uint64_t> wanted{0}; // a job of another generation stops or is skipped
    std::atomic<bool> failing{false};

    std::mutex mutex;
    std::condition_variable idle;
    int pendingJobs = 0;
    SpeechBuiltIn* owner = nullptr; // null once the engine is destroyed

    // The dictionaries' files looked at again, once an announcement.
    void refresh(const QString& routeDictionary)
    {
        dictionaries->setRouteFile(routeDictionary);
        dictionaries->refresh();
    }
    // The reading of a piece of text: the dictionaries' readings, then MeCab.
    QString readingOf(const QString& piece, const ReadingTable* readings = nullptr)
    {
        return voiceReading(*reader, readings ? *readings : dictionaries->table(), piece);
    }

    // Opens MeCab on the dictionary chosen (empty: the automatic order),
    // unless it is open already; false when none of them opens, in which
    // case a reader that was open stays.
    bool useDictionary(const QString& chosen)
    {
        if (reader && chosen == chosenDictionary) return true;
        std::unique_ptr<MeCabReader> opened = MeCabReader::open(dictionaryDirsFor(chosen, automaticDirs));
        if (!opened) return false;
        // The first parse touches much of the dictionary; done here rather
        // than on the first announcement.
        opened->readingOf(QStringLiteral("次は、中央駅です。"));
        reader = std::move(opened);
        chosenDictionary = chosen;
        return true;
    }
};

namespace {

constexpr int kWaitLimitSeconds = 30;

} // namespace

std::unique_ptr<SpeechBuiltIn> SpeechBuiltIn::create(Mixer& mixer, const Config& config)
{
    std::shared_ptr<SpeechWorker> worker = SpeechWorker::acquire();
    if (!worker) return nullptr;
    auto shared = std::make_shared<Shared>();
    const QStringList dirs =
        config.dictionaryDirs.isEmpty() ? MeCabReader::defaultDictionaryDirs() : config.dictionaryDirs;
    const QString userDictionary =
        config.settingsFile.isEmpty()
            ? userReadingDictionaryPath()
            : QFileInfo(config.settingsFile).dir().filePath(QStringLiteral("yomi.txt"));
    // MeCab starts on the dictionary the settings choose.
    const QString chosen = SpeechVoiceStore(config.settingsFile).load().dictionary;
    shared->automaticDirs = dirs;
    const bool loaded = worker->call([&] {
        // The dictionaries' files are read with the first announcement, not here.
        shared->dictionaries = std::make_unique<SpeechDictionaries>(userDictionary);
        return shared->useDictionary(chosen);
    });
    if (!loaded) return nullptr;

    return std::unique_ptr<SpeechBuiltIn>(
        new SpeechBuiltIn(mixer, worker, shared, config.settingsFile, worker->voices(), userDictionary));
}

SpeechBuiltIn::SpeechBuiltIn(Mixer& mixer, std::shared_ptr<SpeechWorker> worker,
                             std::shared_ptr<Shared> shared, const QString& settingsFile,
                             QList<SpeechVoice> voices, const QString& userDictionary)
    : mixer_(mixer), worker_(std::move(worker)), shared_(std::move(shared)), store_(settingsFile),
      voices_(std::move(voices)), userDictionary_(userDictionary)
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->owner = this;
    }
    setSettings(store_.load());
}

SpeechBuiltIn::~SpeechBuiltIn()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->owner = nullptr;
    }
    shared_->wanted = ~uint64_t(0); // every job still queued or running stops
    dropStream();
    // The worker ends with its last engine, once the jobs still queued have
    // returned.
}

void SpeechBuiltIn::setSettings(const SpeechVoiceSettings& settings)
{
    QStringList names;
    for (const SpeechVoice& v : voices_)
        names.append(v.name);
    const QString before = settings_.dictionary;
    settings_ = settings.clamped(names);
    // Another dictionary is opened now, not with the next announcement.
    if (settings_.dictionary != before && worker_)
        worker_->post([shared = shared_, chosen = settings_.dictionary] { shared->useDictionary(chosen); });
}

QString SpeechBuiltIn::dictionaryInUse()
{
    if (!worker_) return {};
    return worker_->call(
        [shared = shared_] { return shared->reader ? shared->reader->dictionaryDir() : QString(); });
}

bool SpeechBuiltIn::saveSettings()
{
    return store_.save(settings_);
}

int32_t SpeechBuiltIn::speak(const QString& text)
{
    return speakWith(text, settings_);
}

int32_t SpeechBuiltIn::speakWith(const QString& text, const SpeechVoiceSettings& settings,
                                 const std::optional<ReadingTable>& readings)
{
    SpeechWorker* worker = worker_.get();
    if (!worker) return 1;
    const uint64_t generation = ++requested_;
    lastSpeak_ = generation;
    shared_->wanted = generation;
    dropStream();
    // The voice is synthesised a few seconds ahead of what is heard; the
    // stream holds no more, and is dropped whole by stop or the next speak.
    auto stream = std::make_shared<PcmStream>(kSpeechAheadFrames, PcmStream::Underrun::PlaySilence, 0);
    stream_ = stream;
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->pendingJobs;
    }
    std::shared_ptr<Shared> shared = shared_;
    // The job runs before the worker ends, so the voice outlives it.
    EspeakVoice* voice = &worker->voice();
    const QString routeDictionary = routeDictionary_;
    worker->post([shared, voice, generation, text, settings, stream, routeDictionary, readings] {
        auto current = [&shared, generation] { return shared->wanted.load() == generation; };
        bool delivered = false;
        // The speech goes on the channel with its first samples (or when it
        // has ended without any).
        auto deliver = [&](bool any) {
            if (delivered || !current()) return;
            delivered = true;
            std::lock_guard lock(shared->mutex);
            if (!shared->owner) return;
            SpeechBuiltIn* owner = shared->owner;
            PcmStreamPtr s = any ? stream : nullptr;
            QMetaObject::invokeMethod(
                owner, [owner, generation, s] { owner->deliver(generation, s); }, Qt::QueuedConnection);
        };
        if (current()) {
            shared->useDictionary(settings.dictionary);
            shared->refresh(routeDictionary);
            const bool ok = speakInChunks(
                text, voice->sampleRate(),
                [&](const QString& chunk) {
                    return current() ? shared->readingOf(chunk, readings ? &*readings : nullptr) : QString();
                },
                [&](const QString& reading, const std::function<bool(const int16_t*, int64_t)>& write) {
                    return voice->synthesise(reading, settings, [&](const int16_t* p, int64_t n) {
                        return current() && write(p, n);
                    });
                },
                *stream, [&] { deliver(true); }, SpeechLimits{}, settings.pauses,
                [&](const QString& english, const std::function<bool(const int16_t*, int64_t)>& write) {
                    SpeechVoiceSettings inEnglish = settings;
                    inEnglish.voice = QString::fromLatin1(kEnglishVoice);
                    return voice->synthesise(english, inEnglish, [&](const int16_t* p, int64_t n) {
                        return current() && write(p, n);
                    });
                });
            stream->finish();
            if (current()) shared->failing = !ok;
            deliver(stream->bufferedFrames() > 0);
            // The reading of the last chunk is not kept.
            shared->reader->clear();
        }
        std::lock_guard lock(shared->mutex);
        --shared->pendingJobs;
        shared->idle.notify_all();
    });
    return 0;
}

void SpeechBuiltIn::dropStream()
{
    mixer_.close(channelName());
    serial_ = 0;
    if (stream_) stream_->cancel();
    stream_.reset();
}

void SpeechBuiltIn::deliver(uint64_t generation, PcmStreamPtr stream)
{
    if (generation != requested_) return; // stopped or replaced meanwhile
    delivered_ = generation;
    if (stream) serial_ = mixer_.startStream(channelName(), std::move(stream));
}

int32_t SpeechBuiltIn::stop()
{
    const uint64_t generation = ++requested_;
    shared_->wanted = generation;
    dropStream();
    return 0;
}

int32_t SpeechBuiltIn::stateValue()
{
    // Reported once: the stop it causes cancels the next request before it
    // could succeed, so a failure that stuck would silence the engine for good.
    return shared_->failing.exchange(false) ? -1 : 0;
}

bool SpeechBuiltIn::isSpeaking() const
{
    if (requested_ != lastSpeak_ || lastSpeak_ == 0) return false;
    if (delivered_ != lastSpeak_) return true; // still being synthesised
    return serial_ != 0 && mixer_.isPlaying(channelName(), serial_);
}

void SpeechBuiltIn::waitUntilSynthesised()
{
    // A long speech is synthesised only a few seconds ahead: the wait ends
    // as well once the current one is that far ahead.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    std::unique_lock lock(shared_->mutex);
    while (shared_->pendingJobs > 0 && std::chrono::steady_clock::now() < limit) {
        if (stream_ && stream_->bufferedFrames() >= kSpeechAheadFrames) break;
        shared_->idle.wait_for(lock, std::chrono::milliseconds(5));
    }
    lock.unlock();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QString SpeechBuiltIn::readingOf(const QString& text)
{
    SpeechWorker* worker = worker_.get();
    if (!worker) return {};
    std::shared_ptr<Shared> shared = shared_;
    const QString routeDictionary = routeDictionary_;
    const QString chosen = settings_.dictionary;
    return worker->call([shared, text, routeDictionary, chosen] {
        shared->useDictionary(chosen);
        shared->refresh(routeDictionary);
        return shared->readingOf(text);
    });
}

void SpeechBuiltIn::setAnnouncementFolder(const QString& folder)
{
    routeDictionary_ = folder.isEmpty() ? QString() : routeReadingDictionaryPath(folder);
}

QString SpeechBuiltIn::phonemesOf(const QString& reading)
{
    SpeechWorker* worker = worker_.get();
    if (!worker) return {};
    const QString voice = settings_.voice;
    return worker->call([worker, reading, voice] { return worker->voice().phonemesOf(reading, voice); });
}

int32_t SpeechBuiltIn::settingsDialog(QWidget* owner, const QString& caption)
{
    SpeechSettingsDialog dialog(*this, owner, caption);
    dialog.exec();
    return 0;
}

} // namespace yorne
