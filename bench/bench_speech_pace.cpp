// How soon an announcement is heard: from the moment the console's 送り asks
// the voice to speak (stop, then speak, as the announcement does) to the
// first sound that reaches the sound server, recorded from its output's
// monitor by parec. Run by bench/speech_pace.sh, which starts a private
// sound server with a silent output; it prints figures and asserts nothing.
//
// Printed for each case: the time until the first samples are on the
// mixer's speech channel (the synthesis of the first clause) and until the
// first sound is recorded (end to end), median, lowest and highest of the
// runs. A ready-made tone shows what the sound path alone costs.

#include "audio/Mixer.h"
#include "audio/OutputSink.h"
#include "bench/support/reading_dictionary.h"
#include "speech/SpeechBuiltIn.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace yorne;
using Clock = std::chrono::steady_clock;

namespace {

// Reads the sound server's output as parec records it and notes when a
// sample louder than the threshold arrives after the recorder was armed.
class Recorder {
public:
    explicit Recorder(const char* monitor)
    {
        const std::string command = std::string("exec parec -d ") + monitor +
                                    " --raw --format=s16le --rate=44100 --channels=2 --latency-msec=1";
        pipe_ = ::popen(command.c_str(), "r");
        if (pipe_) thread_ = std::thread([this] { run(); });
    }
    ~Recorder()
    {
        quit_ = true;
        if (pipe_) {
            // parec ends when its pipe closes; pclose waits for it.
            thread_.detach();
        }
    }
    bool ok() const { return pipe_ != nullptr; }
    // Forgets what was heard; the next loud sample after now counts.
    void arm()
    {
        heard_ = Clock::time_point::min();
        armed_ = true;
    }
    bool heard() const { return !armed_; }
    Clock::time_point when() const { return heard_; }
    // Time since the last loud sample.
    Clock::duration quietFor() const { return Clock::now() - lastLoud_.load(); }

private:
    void run()
    {
        int16_t buffer[2 * 32];
        const int fd = fileno(pipe_);
        while (!quit_) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return;
            const auto now = Clock::now();
            for (ssize_t i = 0; i < n / 2; ++i)
                if (std::abs(int(buffer[i])) > kLoud) {
                    lastLoud_ = now;
                    if (armed_) {
                        heard_ = now;
                        armed_ = false;
                    }
                    break;
                }
        }
    }

    static constexpr int kLoud = 64;
    FILE* pipe_ = nullptr;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> armed_{false};
    std::atomic<Clock::time_point> heard_{Clock::time_point::min()};
    std::atomic<Clock::time_point> lastLoud_{Clock::now()};
};

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Runs the event loop until done() or the limit; false on the limit.
template <class F> bool runUntil(F done, int limitMs)
{
    const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (Clock::now() > limit) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void waitForQuiet(Recorder& recorder)
{
    runUntil([&] { return recorder.quietFor() > std::chrono::milliseconds(400); }, 5000);
}

struct Figures {
    std::vector<double> channel, heard;
};

void print(const char* name, Figures f)
{
    auto line = [](const char* what, std::vector<double> v) {
        if (v.empty()) {
            std::printf("    %-10s no figures\n", what);
            return;
        }
        std::sort(v.begin(), v.end());
        std::printf("    %-10s median %6.1f ms  lowest %6.1f  highest %6.1f  (%zu runs)\n", what,
                    v[v.size() / 2], v.front(), v.back(), v.size());
    };
    std::printf("%s\n", name);
    line("channel", f.channel);
    line("heard", f.heard);
}

// The benchmark dictionary, changed by salt so that each write is an edit.
QByteArray dictionaryOf(int n, int salt)
{
    return bench::readingDictionaryOf(n) + QByteArray("池ノ上\tいけのうえ\n").repeated(salt % 3 + 1);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const char* monitor = argc > 2 ? argv[2] : "pace.monitor";

    Mixer mixer;
    OutputSink sink(mixer);
    if (!sink.openDevice()) {
        std::fprintf(stderr, "no sound output: run this through bench/speech_pace.sh\n");
        return 1;
    }
    Recorder recorder(monitor);
    if (!recorder.ok()) {
        std::fprintf(stderr, "parec cannot be started\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString dictionary = dir.filePath(QStringLiteral("yomi.txt"));
    writeFile(dictionary, dictionaryOf(1000, 0));
    auto engine = SpeechBuiltIn::create(mixer, {dir.filePath(QStringLiteral("speech.ini")), {}});
    if (!engine) {
        std::fprintf(stderr, "the built-in voice cannot be created here\n");
        return 1;
    }
    const QString text = QStringLiteral("次は、髙田橋です。お降りの方は降車ボタンでお知らせください。");
    // The first announcement reads the dictionary and warms everything.
    engine->speak(text);
    runUntil([&] { return !engine->isSpeaking(); }, 20000);
    engine->stop();

    // A tone already made: the sound path alone.
    {
        Figures f;
        Pcm tone;
        tone.samples.resize(size_t(kMixRate / 5) * kMixChannels);
        for (size_t i = 0; i < tone.samples.size(); ++i)
            tone.samples[i] = int16_t(8000 * std::sin(double(i / 2) * 2 * M_PI * 440 / kMixRate));
        auto sound = std::make_shared<const Pcm>(tone);
        for (int i = 0; i < runs; ++i) {
            waitForQuiet(recorder);
            recorder.arm();
            const auto t0 = Clock::now();
            mixer.start(QStringLiteral("tone"), sound);
            if (runUntil([&] { return recorder.heard(); }, 3000))
                f.heard.push_back(msBetween(t0, recorder.when()));
            runUntil([&] { return !mixer.anyPlaying(); }, 3000);
            mixer.close(QStringLiteral("tone"));
        }
        print("ready-made tone (sound path only)", f);
    }

    auto announceWith = [&](const char* name, const std::function<void()>& chime,
                            const std::function<void(int)>& before) {
        Figures f;
        for (int i = 0; i < runs; ++i) {
            waitForQuiet(recorder);
            if (before) before(i);
            recorder.arm();
            const auto t0 = Clock::now();
            if (chime) chime();
            engine->stop();
            engine->speak(text);
            Clock::time_point onChannel{};
            const bool heard = runUntil(
                [&] {
                    if (onChannel == Clock::time_point{} &&
                        mixer.bufferedFrames(SpeechBuiltIn::channelName()) > 0)
                        onChannel = Clock::now();
                    return recorder.heard();
                },
                3000);
            if (onChannel != Clock::time_point{}) f.channel.push_back(msBetween(t0, onChannel));
            if (heard) f.heard.push_back(msBetween(t0, recorder.when()));
            engine->stop();
        }
        print(name, f);
    };
    auto announce = [&](const char* name, const std::function<void(int)>& before) {
        announceWith(name, {}, before);
    };
    announce("送り: announcement, dictionaries unchanged", {});
    // 送り with an asynchronous pre-announcement sound: the chime starts
    // just before the voice is asked to speak (quieter than what is taken
    // for the voice, so that the voice's first sound is what is timed).
    {
        Pcm chime;
        chime.samples.resize(size_t(kMixRate) * kMixChannels);
        for (size_t i = 0; i < chime.samples.size(); ++i)
            chime.samples[i] = int16_t(30 * std::sin(double(i / 2) * 2 * M_PI * 660 / kMixRate));
        auto sound = std::make_shared<const Pcm>(chime);
        announceWith("送り: announcement with its chime starting together",
                     [&] { mixer.start(QStringLiteral("S3"), sound); }, {});
        mixer.close(QStringLiteral("S3"));
    }
    // A chime under the threshold still playing (an asynchronous
    // pre-announcement sound): the device's buffer is full when the voice comes.
    {
        Pcm chime;
        chime.samples.resize(size_t(kMixRate * 3) * kMixChannels);
        for (size_t i = 0; i < chime.samples.size(); ++i)
            chime.samples[i] = int16_t(30 * std::sin(double(i / 2) * 2 * M_PI * 660 / kMixRate));
        auto sound = std::make_shared<const Pcm>(chime);
        announce("送り: announcement over a quiet chime still playing", [&](int) {
            mixer.start(QStringLiteral("S3"), sound);
            runUntil([] { return false; }, 300);
        });
        mixer.close(QStringLiteral("S3"));
    }
    announce("送り: announcement right after yomi.txt (1,000 entries) was edited",
             [&](int i) { writeFile(dictionary, dictionaryOf(1000, i + 1)); });
    std::fflush(stdout);
    std::_Exit(0); // parec is left to end with its pipe
}
