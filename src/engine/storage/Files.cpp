/*
 * Reads, lists, copies, removes and replaces whole files, mostly with the std::filesystem calls
 * that take an error_code, so errors come back as values. New content goes through AtomicFile, and
 * IsTemporaryName and RemoveLeftoverTemporaries use its kTempMarker to recognise temporary files.
 * Two methods preserve data under a time-stamped name beside the original: MoveAside renames the
 * file itself, while KeepCopyAside writes the given bytes and then prunes older copies with the
 * same tag.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Renames without ever replacing an existing file; false with errno EEXIST when `to` is taken.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors are the answer when the call or its flag is not supported. Other errors go
    // back through errno, and MoveAside relies on EEXIST to try the next name.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot do it in one call: a hard link refuses to replace too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// The local time as "YYYYMMDD-HHMMSS", for the names of files kept aside.
std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The result has 15 characters with the largest unit first, so comparing two stamps as text
    // compares their clock readings; KeepCopyAside depends on both.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

// Joining with an absolute name yields that name alone, without the folder, so the name should be
// relative.
std::string Files::PersistentPath(std::string_view name) {
    return (fs::path(Application::persistentDataPath()) / fs::path(name)).string();
}

std::string Files::EnginePath(std::string_view name) {
    return (fs::path(Application::engineDataPath()) / fs::path(name)).string();
}

std::optional<std::string> Files::SafeJoin(std::string_view folder, std::string_view fileName) {
    // The view is given its length of 3 because a plain C string would end at the NUL and leave it
    // out of the search. For example, "a/b" gives nullopt while "a.b" is joined.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return std::nullopt;
    return (fs::path(folder) / fs::path(fileName)).string();
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
    // Opening a folder for reading can succeed on Linux, so the regular-file test comes first.
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        if (!in) {
            Log::Error("files: cannot read " + path);
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(text.data(), size);
        if (!in) {
            Log::Error("files: cannot read " + path);
            return std::nullopt;
        }
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::ExistsAny(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Log::Error("files: cannot remove " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A failing step sets ec and ends the walk with the names found so far; typeEc is separate, so
    // one entry that cannot be examined is merely skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::CopyFolder(const std::string& from, const std::string& to,
                       const std::vector<std::string>& names) {
    std::error_code ec;
    fs::create_directories(to, ec);
    // An empty list of names means everything List finds in the source, so unfinished atomic
    // writes are not copied then.
    for (const std::string& name : names.empty() ? List(from) : names) {
        fs::copy_file(fs::path(from) / name, fs::path(to) / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            Log::Error("cannot copy " + name + " from " + from + " to " + to + ": " + ec.message());
            return false;
        }
    }
    return true;
}

bool Files::IsTemporaryName(std::string_view fileName) {
    return !fileName.empty() && fileName[0] == '.' &&
           fileName.find(AtomicFile::kTempMarker) != std::string::npos;
}

int Files::RemoveLeftoverTemporaries(const std::string& path) {
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // For "playerdata" this is ".playerdata.tmp-", the start of the names AtomicFile::Write makes.
    // The process id after it is not checked, so a write still under way would lose its temporary
    // file too; call this when none is running for the path.
    const std::string prefix = "." + target.filename().string() + std::string(AtomicFile::kTempMarker);
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(typeEc)) continue;
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc)) {
            ++removed;
            Log::Info("files: removed " + name + ", left by an unfinished write");
        } else if (removeEc) {
            Log::Warning("files: cannot remove " + name + ": " + removeEc.message());
        }
    }
    return removed;
}

bool Files::WriteAtomic(const std::string& path, std::string_view data) {
    AtomicFile file(path);
    // If either step fails, the destructor of the local object removes the temporary file on
    // return.
    return file.Write(data) && file.Commit();
}

bool Files::WriteAtomic(const std::string& path, std::span<const uint8_t> data) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool Files::MoveOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("files: cannot replace " + to + ": " + std::strerror(errno));
        return false;
    }
    std::string folder = fs::path(to).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened, so the result stays true whether or not the folder can be
    // opened.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

std::optional<std::string> Files::KeepCopyAside(const std::string& path, std::string_view bytes,
                                                std::string_view tag, int keepLast) {
    const std::string base = path + "." + std::string(tag) + "-" + LocalStamp();
    std::optional<std::string> kept;
    for (int n = 1; n < 1000 && !kept; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        // WriteAtomic would replace a file of this name, so a taken one is passed over;
        // symlink_status makes a broken link count as taken.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        if (!WriteAtomic(candidate, bytes)) return std::nullopt;
        kept = candidate;
    }
    if (!kept) {
        Log::Error("files: no free name to keep a copy of " + path + " aside");
        return std::nullopt;
    }
    Log::Warning("files: kept a copy of " + path + " as " + *kept);

    // The oldest copies beyond the last few go: by their time, then their number.
    fs::path target(path);
    const std::string prefix = target.filename().string() + "." + std::string(tag) + "-";
    struct Copy {
        std::string stamp;
        int number;
        fs::path file;
    };
    std::vector<Copy> copies;
    std::error_code ec;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string rest = name.substr(prefix.size());
        // With rest "YYYYMMDD-HHMMSS-12", the first 15 characters are the stamp and the number,
        // read from index 16, is 12; without a suffix it stays 1, matching the naming loop above.
        std::string stamp = rest.substr(0, 15);
        int number = 1;
        if (rest.size() > 16 && rest[15] == '-') number = std::atoi(rest.c_str() + 16);
        copies.push_back({stamp, number, it->path()});
    }
    // Numbers compare as integers because as text "10" would sort before "2".
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number;
    });
    // With 5 copies and keepLast 3, i + 3 < 5 holds for 0 and 1, so the two oldest go. Adding on
    // the left avoids an unsigned subtraction that would wrap with fewer copies than keepLast, and
    // max makes a keepLast of 0 or less count as 1.
    for (size_t i = 0; i + static_cast<size_t>(std::max(keepLast, 1)) < copies.size(); ++i) {
        std::error_code removeEc;
        fs::remove(copies[i].file, removeEc);
        if (removeEc) Log::Warning("files: cannot remove the old copy " + copies[i].file.string());
    }
    return kept;
}

std::optional<std::string> Files::MoveAside(const std::string& path, std::string_view tag) {
    std::string base = path + "." + std::string(tag) + "-" + LocalStamp();
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(path, candidate)) {
            Log::Warning("files: kept " + path + " aside as " + candidate);
            return candidate;
        }
        // Only a taken name is worth another number; a missing source, for instance, would fail
        // the same way again.
        if (errno != EEXIST) break;
    }
    Log::Error("files: cannot move " + path + " aside: " + std::strerror(errno));
    return std::nullopt;
}

}  // namespace engine
