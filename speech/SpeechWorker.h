#pragma once
// The thread that runs the built-in voice's work, one for the whole
// process: espeak-ng keeps global state, and the MeCab taggers are not
// shared between threads, so this is the only thread that calls either.
// It starts with the first engine and ends with the last one.

#include "speech/EspeakVoice.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace yorne {

class SpeechWorker {
public:
    // The process's worker, started on first use; nullptr when espeak-ng or
    // its Japanese voice cannot be loaded.
    static std::shared_ptr<SpeechWorker> acquire();

    // Runs the tasks still queued, then ends the thread.
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    // Queues task to run on the worker and returns at once.
    void post(std::function<void()> task);

    // Runs f on the worker and returns its result once it has run.
    template <class F> auto call(F f) -> decltype(f())
    {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        post([&task] { task(); });
        return result.get();
    }

    // The voice, for the worker's tasks only.
    EspeakVoice& voice() { return *voice_; }
    // The voices it offers; these may be read from any thread.
    const QList<SpeechVoice>& voices() const { return voice_->voices(); }

private:
    SpeechWorker();
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool quit_ = false;
    std::unique_ptr<EspeakVoice> voice_; // set on the worker when it starts
    std::thread thread_;                 // last: starts once everything above exists
};

} // namespace yorne
