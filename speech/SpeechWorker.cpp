/*
 * Runs queued tasks one at a time, in posting order, on a thread that lives as long as someone
 * holds the shared worker.
 */
#include "speech/SpeechWorker.h"

namespace yorne {

std::shared_ptr<SpeechWorker> SpeechWorker::acquire()
{
    static std::mutex mutex;
    static std::weak_ptr<SpeechWorker> current;
    std::lock_guard lock(mutex);
    if (auto worker = current.lock()) return worker->voice_ ? worker : nullptr;
    std::shared_ptr<SpeechWorker> worker(new SpeechWorker());
    worker->call([w = worker.get()] { w->voice_ = EspeakVoice::open(); });
    current = worker;
    // Without a voice the last reference goes here, ending the thread, so the next acquire() tries
    // afresh.
    return worker->voice_ ? worker : nullptr;
}

SpeechWorker::SpeechWorker() : thread_([this] { run(); }) {}

SpeechWorker::~SpeechWorker()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // A task must not drop the last reference: the thread cannot join itself.
    thread_.join();
}

void SpeechWorker::post(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SpeechWorker::run()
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
        // Runs unlocked, so a task may post() more; a call() from a task would wait for itself
        // forever.
        task();
    }
}

} // namespace yorne
