#include "sound/SpeechBuiltIn.h"

#include "sound/Decoders.h"
#include "sound/MeCabReader.h"
#include "sound/Mixer.h"
#include "sound/SpeechSettingsDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <espeak-ng/espeak_ng.h>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace yorne {

// What a speak job needs after the engine may be gone: the engine's reader
// (used on the worker only), the generation the engine wants, and the way
// back to the engine.
struct SpeechBuiltIn::Shared {
    std::unique_ptr<MeCabReader> reader;

    std::atomic<uint64_t> wanted{0}; // a job of another generation stops or is skipped
    std::atomic<bool> failing{false};

    std::mutex mutex;
    std::condition_variable idle;
    int pendingJobs = 0;
    SpeechBuiltIn* owner = nullptr; // null once the engine is destroyed
};

// ---------------------------------------------------------------------------
// The worker thread: the only thread that calls MeCab taggers and espeak-ng.

class SpeechWorker {
public:
    // The process's worker, started on first use; nullptr when espeak-ng or
    // its Japanese voice cannot be loaded.
    static std::shared_ptr<SpeechWorker> acquire();

    ~SpeechWorker()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void post(std::function<void()> task)
    {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

    template <class F> auto call(F f) -> decltype(f())
    {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        post([&task] { task(); });
        return result.get();
    }

    bool ready() const { return ready_; }
    const QList<SpeechVoice>& voices() const { return voices_; }

private:
    SpeechWorker() : thread_([this] { run(); }) {}

    void run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || !tasks_.empty(); });
                // Queued jobs still run (a cancelled one returns at once), so
                // that everyone waiting on one is answered.
                if (tasks_.empty()) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    void initialise();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool quit_ = false;
    bool ready_ = false;
    QList<SpeechVoice> voices_;
    std::thread thread_; // last: starts once everything above exists
};

namespace {

constexpr int kWaitLimitSeconds = 30;

// espeak-ng's state is global and survives from one worker to the next.
bool g_espeakInitialised = false;
bool g_espeakJapanese = false;
QString g_espeakVoice; // the voice last set
QString g_espeakDataPath;

// Where the synthesis callback hands the samples of the current job; false
// from it ends the synthesis.
struct SynthTarget {
    std::function<bool(const int16_t*, int64_t)> write;
};
SynthTarget* g_target = nullptr;

int synthCallback(short* wav, int count, espeak_EVENT*)
{
    if (!g_target) return 1;
    if (!wav || count <= 0) return 0;
    return g_target->write(wav, count) ? 0 : 1;
}

} // namespace

void SpeechWorker::initialise()
{
    if (!g_espeakInitialised) {
        g_espeakInitialised = true;
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        if (context) espeak_ng_ClearErrorContext(&context);
        if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        if (status == ENS_OK) {
            espeak_SetSynthCallback(synthCallback);
            g_espeakJapanese = espeak_ng_SetVoiceByName("ja") == ENS_OK;
            if (g_espeakJapanese) g_espeakVoice = QStringLiteral("ja");
            const char* dataPath = nullptr;
            espeak_Info(&dataPath);
            if (dataPath) g_espeakDataPath = QString::fromLocal8Bit(dataPath);
        }
    }
    ready_ = g_espeakJapanese;
    if (!ready_) return;

    voices_ = {{QStringLiteral("ja"), QStringLiteral("標準")}};
    const QDir variants(g_espeakDataPath + QStringLiteral("/voices/!v"));
    struct Variant {
        const char* prefix;
        const char* label;
        int count;
    };
    for (const Variant& v : {Variant{"m", "男声", 8}, Variant{"f", "女声", 5}}) {
        for (int i = 1; i <= v.count; ++i) {
            const QString file = QLatin1String(v.prefix) + QString::number(i);
            if (variants.exists(file))
                voices_.append({QStringLiteral("ja+") + file,
                                QString::fromUtf8(v.label) + QLatin1Char(' ') + QString::number(i)});
        }
    }
}

std::shared_ptr<SpeechWorker> SpeechWorker::acquire()
{
    static std::mutex mutex;
    static std::weak_ptr<SpeechWorker> current;
    std::lock_guard lock(mutex);
    if (auto worker = current.lock()) return worker->ready() ? worker : nullptr;
    std::shared_ptr<SpeechWorker> worker(new SpeechWorker());
    worker->call([w = worker.get()] { w->initialise(); });
    current = worker;
    return worker->ready() ? worker : nullptr;
}

namespace {

// Runs on the worker. Hands the samples of the reading, at espeak-ng's rate,
// to write as they come; false on a failure status.
bool synthesiseOnWorker(const QString& reading, const SpeechVoiceSettings& s,
                        const std::function<bool(const int16_t*, int64_t)>& write)
{
    if (s.voice != g_espeakVoice) {
        if (espeak_ng_SetVoiceByName(s.voice.toUtf8().constData()) == ENS_OK) {
            g_espeakVoice = s.voice;
        } else if (espeak_ng_SetVoiceByName("ja") == ENS_OK) {
            g_espeakVoice = QStringLiteral("ja");
        } else {
            return false;
        }
    }
    espeak_ng_SetParameter(espeakRATE, s.rate, 0);
    espeak_ng_SetParameter(espeakPITCH, s.pitch, 0);
    espeak_ng_SetParameter(espeakVOLUME, s.volume, 0);

    bool aborted = false;
    SynthTarget target;
    target.write = [&](const int16_t* samples, int64_t frames) {
        if (!aborted && !write(samples, frames)) aborted = true;
        return !aborted;
    };
    g_target = &target;
    const QByteArray utf8 = reading.toUtf8();
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, nullptr);
    g_target = nullptr;
    // An aborted synthesis leaves the rest of its text queued inside
    // espeak-ng; it must not leak into the next one.
    if (aborted) espeak_ng_Cancel();
    return aborted || status == ENS_OK;
}

} // namespace

bool speakInChunks(const QString& text, int voiceRate, const SpeechReadingFn& reading,
                   const SpeechSynthFn& synthesise, PcmStream& out,
                   const std::function<void()>& onFirstSamples, const SpeechLimits& limits)
{
    MixFormatConverter converter(1, voiceRate);
    int64_t written = 0;
    bool stopped = false; // the cap was reached or the stream refused
    bool any = false;
    std::vector<float> floats;
    std::vector<int16_t> block;
    // Writes what the converter gave, as far as the cap allows.
    auto flush = [&] {
        int64_t frames = static_cast<int64_t>(block.size()) / kMixChannels;
        if (written + frames >= limits.maxFrames) {
            frames = std::max<int64_t>(limits.maxFrames - written, 0);
            stopped = true;
        }
        if (frames > 0) {
            if (!out.write(block.data(), frames)) stopped = true;
            written += frames;
            if (!any) {
                any = true;
                if (onFirstSamples) onFirstSamples();
            }
        }
        block.clear();
        return !stopped;
    };
    auto write = [&](const int16_t* samples, int64_t frames) {
        if (stopped) return false;
        floats.resize(static_cast<size_t>(frames));
        for (int64_t i = 0; i < frames; ++i)
            floats[static_cast<size_t>(i)] = samples[i] / 32768.0f;
        converter.push(floats.data(), frames, block);
        return flush();
    };

    const qsizetype end = std::min<qsizetype>(text.size(), limits.maxChars);
    const QString spoken = end < text.size() ? text.left(end) : text;
    bool ok = true;
    for (qsizetype from = 0; from < end && !stopped && !out.isCancelled();) {
        const qsizetype to = nextSpeechChunk(spoken, from, limits.chunkChars);
        const QString said = reading(spoken.mid(from, to - from));
        from = to;
        if (said.isEmpty()) continue;
        if (!synthesise(said, write) && !stopped) {
            ok = false;
            break;
        }
    }
    if (!stopped && !out.isCancelled()) {
        converter.finish(block);
        flush();
    }
    return ok;
}

std::unique_ptr<SpeechBuiltIn> SpeechBuiltIn::create(Mixer& mixer, const Config& config)
{
    std::shared_ptr<SpeechWorker> worker = SpeechWorker::acquire();
    if (!worker) return nullptr;
    auto shared = std::make_shared<Shared>();
    const QStringList dirs =
        config.dictionaryDirs.isEmpty() ? MeCabReader::defaultDictionaryDirs() : config.dictionaryDirs;
    const bool loaded = worker->call([&] {
        shared->reader = MeCabReader::open(dirs);
        if (!shared->reader) return false;
        // The first parse touches much of the dictionary; do it now rather
        // than on the first announcement.
        shared->reader->readingOf(QStringLiteral("次は、中央駅です。"));
        return true;
    });
    if (!loaded) return nullptr;

    return std::unique_ptr<SpeechBuiltIn>(
        new SpeechBuiltIn(mixer, worker, shared, config.settingsFile, worker->voices()));
}

SpeechBuiltIn::SpeechBuiltIn(Mixer& mixer, std::shared_ptr<SpeechWorker> worker,
                             std::shared_ptr<Shared> shared, const QString& settingsFile, QList<SpeechVoice> voices)
    : mixer_(mixer), worker_(std::move(worker)), shared_(std::move(shared)),
      store_(settingsFile), voices_(std::move(voices))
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
    settings_ = settings.clamped(names);
}

bool SpeechBuiltIn::saveSettings()
{
    return store_.save(settings_);
}

int32_t SpeechBuiltIn::speak(const QString& text)
{
    return speakWith(text, settings_);
}

int32_t SpeechBuiltIn::speakWith(const QString& text, const SpeechVoiceSettings& settings)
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
    worker->post([shared, generation, text, settings, stream] {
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
            const bool ok = speakInChunks(
                text, espeak_ng_GetSampleRate(),
                [&](const QString& chunk) { return current() ? shared->reader->readingOf(chunk) : QString(); },
                [&](const QString& reading, const std::function<bool(const int16_t*, int64_t)>& write) {
                    return synthesiseOnWorker(reading, settings, [&](const int16_t* p, int64_t n) {
                        return current() && write(p, n);
                    });
                },
                *stream, [&] { deliver(true); });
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
    return worker->call([shared, text] { return shared->reader->readingOf(text); });
}

QString SpeechBuiltIn::phonemesOf(const QString& reading)
{
    SpeechWorker* worker = worker_.get();
    if (!worker) return {};
    const QString voice = settings_.voice;
    return worker->call([reading, voice] {
        if (voice != g_espeakVoice && espeak_ng_SetVoiceByName(voice.toUtf8().constData()) == ENS_OK)
            g_espeakVoice = voice;
        const QByteArray utf8 = reading.toUtf8();
        const void* p = utf8.constData();
        QString out;
        while (p) {
            const char* phonemes = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
            if (!phonemes) break;
            if (!out.isEmpty()) out += QLatin1Char(' ');
            out += QString::fromUtf8(phonemes);
        }
        return out;
    });
}

int32_t SpeechBuiltIn::settingsDialog(QWidget* owner, const QString& caption)
{
    SpeechSettingsDialog dialog(*this, owner, caption);
    dialog.exec();
    return 0;
}

// ---------------------------------------------------------------------------

namespace {

class BuiltInSpeechFactory : public SpeechEngineFactory {
public:
    BuiltInSpeechFactory(Mixer& mixer, QString settingsFile)
        : mixer_(mixer), settingsFile_(std::move(settingsFile))
    {
    }
    std::unique_ptr<SpeechEngine> create() override
    {
        return SpeechBuiltIn::create(mixer_, SpeechBuiltIn::Config{settingsFile_, {}});
    }

private:
    Mixer& mixer_;
    QString settingsFile_;
};

} // namespace

std::unique_ptr<SpeechEngineFactory> makeBuiltInSpeechFactory(Mixer& mixer, const QString& settingsFile)
{
    return std::make_unique<BuiltInSpeechFactory>(mixer, settingsFile);
}

} // namespace yorne
