#pragma once
// Makes every file this process writes fail beyond a few bytes, as a full disk
// would (the limit binds root too), until it is lifted or goes out of scope.
// The signal the kernel sends on such a write is ignored, so the write fails instead.
//
//   testsupport::FileSizeLimit full(512);   // saves now fail
//   ...
//   full.Lift();                             // the disk has room again
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (the test cannot make writes fail this way).
    bool active() const { return active_; }
    void Lift() {
        if (!active_) return;
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, oldHandler_);
        active_ = false;
    }

private:
    rlimit before_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace testsupport
