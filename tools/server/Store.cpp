/*
 * Keeps each player's saves and mail as separate files in one folder, named after the player's id
 * and the kind of data. Read and Write take no lock themselves: a caller that reads, changes and
 * writes back must hold the store's mutex throughout.
 */
#include "Store.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace server {

Store::Store(std::filesystem::path dir) : dir_(std::move(dir)) {}

// Without dots and slashes, an id cannot lead out of the folder once it is part of a file name.
bool Store::IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path Store::PathOf(const std::string& id, StoreKind kind) const {
    const char* suffix = kind == StoreKind::City     ? ".city.json"
                         : kind == StoreKind::Player ? ".player.json"
                                                     : ".mail.json";
    return dir_ / (id + suffix);
}

// An empty file gives an empty text, which is different from the nullopt for a file that cannot be
// opened.
std::optional<std::string> Store::Read(const std::string& id, StoreKind kind) const {
    if (!IsPlainId(id)) return std::nullopt;
    std::ifstream in(PathOf(id, kind), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes a temporary file and renames it over the target, so a reader finds the old or the new
// text, never half of one.
bool Store::Write(const std::string& id, StoreKind kind, const std::string& text) {
    if (!IsPlainId(id)) return false;
    static std::atomic<unsigned> counter{0};
    std::filesystem::path target = PathOf(id, kind);
    // Lies in the same folder because rename cannot cross file systems. The process id and counter
    // keep the names of simultaneous writes apart.
    std::filesystem::path temp = dir_ / ("." + target.filename().string() + ".tmp-" +
                                         std::to_string(getpid()) + "-" + std::to_string(counter++));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "quorvane-server: cannot write %s: %s\n", temp.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    // write may take only part of the text, so the loop goes on from there; a call interrupted by
    // a signal is repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data is flushed to disk before the rename, so that the final name does not point to
    // unwritten contents after a crash.
    ok = ok && ::fsync(fd) == 0;
    // close stands on the left so that it runs even when an earlier step has failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "quorvane-server: cannot store %s: %s\n", target.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace server
