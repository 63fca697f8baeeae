#pragma once
// Whole-file helpers for the app's persistent folder and the data files in it.
//
//   auto text = Files::ReadText(Files::PersistentPath("playerdata"));   // nullopt when absent
//   Files::WriteAtomic(Files::PersistentPath("playerdata"), saveText);  // old file kept whole on a crash
//   Files::MoveAside(path);  // an unreadable save is kept as "playerdata.broken-20240501-093000"
//
// Paths are plain UTF-8 strings. Failures are logged once here and answered
// with false or nullopt; nothing throws.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The persistent folder joined with a file name ("playerdata", "username", a data file).
    static std::string PersistentPath(std::string_view name);
    // The engine's own folder inside it (".engine/": key-value store, logs).
    static std::string EnginePath(std::string_view name);
    // A folder joined with a plain file name that came from outside (a
    // downloaded file list): nullopt for a name that is empty, holds a "/",
    // "\\" or NUL, or is "." or "..", so it can never point out of the folder.
    static std::optional<std::string> SafeJoin(std::string_view folder, std::string_view fileName);

    // The whole file; nullopt when it is missing or cannot be read.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
    // The whole file as UTF-8 text, a leading byte-order mark dropped; nullopt when missing.
    static std::optional<std::string> ReadText(const std::string& path);
    // True for an existing regular file (or a link to one).
    static bool Exists(const std::string& path);
    // True when anything at all stands at the path (a file, a folder, a broken link).
    static bool ExistsAny(const std::string& path);
    // Removes a file; true when it is gone afterwards (also when it never was there).
    static bool Remove(const std::string& path);
    // Names of the regular files in a folder, sorted; unfinished atomic writes are left out.
    static std::vector<std::string> List(const std::string& folder);
    // Copies the regular files of one folder into another (created when missing), replacing
    // files of the same name; with `names` only those. False, logged, when one cannot be copied.
    static bool CopyFolder(const std::string& from, const std::string& to,
                           const std::vector<std::string>& names = {});

    // Replaces the file in one step: a temporary file in the same folder is written,
    // flushed to disk and renamed over the target, then the folder is flushed too.
    // A crash at any point leaves either the old or the new file, never a mix.
    // The folder is created when missing. UTF-8 text is written as it is, without a byte-order mark.
    static bool WriteAtomic(const std::string& path, std::string_view data);
    static bool WriteAtomic(const std::string& path, std::span<const uint8_t> data);

    // Renames a finished file over the target (replacing it in one step) and flushes the
    // folder: the last step of a write streamed into a temporary file. The file should
    // already be on disk (fsynced).
    static bool MoveOver(const std::string& from, const std::string& to);

    // Renames a file that could not be read out of the way, beside itself:
    // "<name>.broken-YYYYMMDD-HHMMSS" (local time), with "-2", "-3"... when
    // that name is taken; never replaces another file. Returns the new path.
    static std::optional<std::string> MoveAside(const std::string& path, std::string_view tag = "broken");

    // Keeps a copy of these bytes beside a file that is about to be written over:
    // "<name>.<tag>-YYYYMMDD-HHMMSS" (local time, "-2", "-3"... when taken), never
    // replacing another file; then only the newest `keepLast` copies of that tag stay.
    // Returns the copy's path, or nullopt (logged) when it could not be written.
    static std::optional<std::string> KeepCopyAside(const std::string& path, std::string_view bytes,
                                                    std::string_view tag, int keepLast);

    // True for the names of the temporary files of unfinished atomic writes.
    static bool IsTemporaryName(std::string_view fileName);
    // Removes what unfinished atomic writes of this file left beside it
    // (".<name>.tmp-*", after a kill mid-write); gives how many were removed.
    static int RemoveLeftoverTemporaries(const std::string& path);
};

}  // namespace engine
