#pragma once
// One atomic replacement of a file, in two visible steps: Write puts the new
// content into a temporary file beside the target and flushes it to disk;
// Commit renames it over the target and flushes the folder. Until Commit the
// target is untouched; an AtomicFile dropped without Commit removes its
// temporary file. Files::WriteAtomic is the usual way in.
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Writes the whole content into a fresh temporary file and fsyncs it. Once only.
    bool Write(std::string_view data);
    // Renames the temporary file over the target and fsyncs the folder.
    bool Commit();

    const std::string& targetPath() const { return target_; }
    const std::string& temporaryPath() const { return temp_; }
    // Temporary files are named ".<target name>.tmp-<random>" in the target's folder.
    static constexpr std::string_view kTempMarker = ".tmp-";

private:
    std::string target_;
    std::string temp_;
    bool written_ = false;
    bool committed_ = false;
};

}  // namespace engine
