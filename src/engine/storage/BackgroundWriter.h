#pragma once
// Atomic file writes on a worker thread, so a frame never waits on the disk.
// The main thread hands over whole texts; the worker writes each with
// Files::WriteAtomic (the old file stays whole until the new one is complete)
// and reports the outcome, which the main thread collects when it polls.
//
//   writer.Submit(path, std::move(text));    // an older text for the path not begun yet is dropped
//   for (const auto& done : writer.Poll()) if (!done.ok) Retry(done.id);
//   writer.Wait();                            // every write submitted so far is on disk (or failed)
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class BackgroundWriter {
public:
    struct Outcome {
        uint64_t id;  // as Submit gave it
        std::string path;
        bool ok;
    };

    BackgroundWriter();
    ~BackgroundWriter();  // finishes what was submitted, then stops the worker
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues the write; a queued, unstarted write to the same path gives way to it
    // (reported as superseded: not ok, never written). Returns the write's id.
    uint64_t Submit(std::string path, std::string text);
    // The writes finished since the last poll, in the order they finished.
    std::vector<Outcome> Poll();
    // Blocks until every write submitted so far has finished.
    void Wait();
    // A write is queued or running.
    bool Busy() const;

private:
    struct Job {
        uint64_t id;
        std::string path;
        std::string text;
    };
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Outcome> done_;
    bool running_ = false;  // the worker holds a job
    bool stopping_ = false;
    uint64_t nextId_ = 1;
    std::thread worker_;
};

}  // namespace engine
