/*
 * Replaces a file's content through a temporary file in the same folder, so that the final rename
 * stays within one file system. Write must succeed before Commit is accepted. temp_, written_ and
 * committed_ record how far the object has come, and the destructor uses them to remove a
 * temporary file that was never renamed.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace {

std::string ErrorText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        // One call may take only part of the data: if it takes 4096 of 10000 bytes, the next turn
        // offers the remaining 5904 from offset 4096.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder's entry is on disk too.
bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

AtomicFile::AtomicFile(std::string targetPath) : target_(std::move(targetPath)) {}

AtomicFile::~AtomicFile() {
    if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
}

bool AtomicFile::Write(std::string_view data) {
    if (written_ || committed_) {
        Log::Error("files: " + target_ + " was already written once");
        return false;
    }
    std::filesystem::path target(target_);
    std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    // Shared by all objects in the process, so threads writing the same target get different
    // names; the process id separates processes.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = "." + target.filename().string() + std::string(kTempMarker) +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        temp_ = (folder / name).string();
        // O_EXCL refuses an existing file, so a leftover of the same name is never reused; EEXIST
        // just moves on to the next number.
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("files: cannot create a temporary file for " + target_ + ": " + ErrorText());
        // Cleared so the destructor cannot unlink a file this object did not create.
        temp_.clear();
        return false;
    }
    // The data must reach the disk before Commit renames, or a crash could leave the target's name
    // on incomplete content.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    std::string why = ok ? "" : ErrorText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = ErrorText();
    }
    if (!ok) {
        Log::Error("files: cannot write " + target_ + ": " + why);
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    written_ = true;
    return true;
}

bool AtomicFile::Commit() {
    if (!written_ || committed_) {
        Log::Error("files: nothing to commit for " + target_);
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        Log::Error("files: cannot replace " + target_ + ": " + ErrorText());
        return false;
    }
    committed_ = true;
    // The target is already replaced here, so a failed flush only warns.
    if (!SyncFolder(std::filesystem::path(target_).parent_path()))
        Log::Warning("files: the folder of " + target_ + " could not be flushed: " + ErrorText());
    return true;
}

}  // namespace engine
