/*
 * Runs file writes on one worker thread: Submit queues a job, Run writes it and records an
 * outcome, and Poll hands the outcomes over. mutex_ guards the state they share; wake_ rouses the
 * worker and idle_ rouses Wait.
 */
#include "engine/storage/BackgroundWriter.h"

#include <algorithm>

#include "engine/storage/Files.h"

namespace engine {

// worker_ is declared last, so the members Run uses exist before the thread starts.
BackgroundWriter::BackgroundWriter() : worker_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

uint64_t BackgroundWriter::Submit(std::string path, std::string text) {
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = nextId_++;
        // A job being written has already left queue_, so it is not dropped; the new text follows
        // it.
        auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        if (same != queue_.end()) {
            done_.push_back({same->id, same->path, false});
            queue_.erase(same);
        }
        queue_.push_back({id, std::move(path), std::move(text)});
    }
    wake_.notify_all();
    return id;
}

std::vector<BackgroundWriter::Outcome> BackgroundWriter::Poll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Outcome> out;
    out.swap(done_);
    return out;
}

void BackgroundWriter::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

bool BackgroundWriter::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || running_;
}

void BackgroundWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping counts only once the queue is empty, so submitted jobs are still written.
        if (queue_.empty()) {
            if (stopping_) return;
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Wait cannot mistake a job in hand for idleness.
        running_ = true;
        // Unlocked so Submit and Poll do not wait for the disk.
        lock.unlock();
        const bool ok = Files::WriteAtomic(job.path, job.text);
        lock.lock();
        running_ = false;
        done_.push_back({job.id, std::move(job.path), ok});
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
