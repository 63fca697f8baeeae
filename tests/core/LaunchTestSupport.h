#pragma once
// Shared pieces of the launch tests: the shipped data files, the built-in
// launch texts in English, and the outcome of a launch read from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/TextConstant.h"
#include "engine/storage/Files.h"
#include "support/TempDir.h"

namespace launchtest {

namespace fs = std::filesystem;

// The shipped data files, with "datafilelist.txt".
inline fs::path ContentDir() { return fs::path(QUORVANE_DEFAULT_CONTENT_DIR); }

// Copies every shipped data file into `dir`.
inline void CopyContent(const fs::path& dir) {
    engine::Files::CopyFolder(ContentDir().string(), dir.string());
}

inline std::string ContentFile(const std::string& name) { return testsupport::ReadFile(ContentDir() / name); }

// The version the shipped data-file list names (its first line), and one newer.
inline int ShippedVersion() {
    const std::string list = ContentFile("datafilelist.txt");
    return std::stoi(list.substr(0, list.find('\n')));
}
// How many files the shipped list names (the lines after the version).
inline int ShippedFileCount() {
    const std::string list = ContentFile("datafilelist.txt");
    int lines = 0;
    for (size_t at = list.find('\n'); at != std::string::npos && at + 1 < list.size();
         at = list.find('\n', at + 1))
        ++lines;
    return lines;
}
inline std::string NewerVersion() { return std::to_string(ShippedVersion() + 1); }

// A built-in launch text in English, whatever the language of the test run.
inline std::string English(const std::string& property) {
    for (const TextConstant::Entry& e : TextConstant::Entries())
        if (e.kind == TextConstant::Entry::Kind::Builtin && property == e.property) return e.builtin[1];
    ADD_FAILURE() << "no built-in text " << property;
    return "";
}

// Every regular file under `dir`, as relative paths with their contents.
inline std::map<std::string, std::string> FilesUnder(const fs::path& dir) {
    std::map<std::string, std::string> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = testsupport::ReadFile(e.path());
    return out;
}

}  // namespace launchtest
