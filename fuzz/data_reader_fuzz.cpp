// Fuzzes the strict readers of the data files. The first byte of an input picks
// what the rest is: one of the keyed record files of the launch's load (read in
// place of that file, after the files it depends on, from a small set of
// fixtures), the city map file, the configuration text or the hero name lists.
// A reader may refuse an input with an error, never crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "city/MapData.h"
#include "data/GameConfig.h"
#include "data/TemplateDataManager.h"
#include "engine/Application.h"
#include "engine/storage/Files.h"

namespace fs = std::filesystem;

namespace {

fs::path& DataFolder() {
    static fs::path folder;
    return folder;
}

// The first file a load step reads ("mapcopy.json, mapcopyconfig.json" reads two).
std::string FirstFile(const char* files) {
    std::string names(files);
    return names.substr(0, names.find(','));
}

// A plain write: the fuzzer writes thousands a second, and no crash can hurt these.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    DataFolder() = fs::temp_directory_path() / ("quorvane-fuzz-data-" + std::to_string(::getpid()));
    engine::Files::CopyFolder(QUORVANE_FUZZ_FIXTURES, DataFolder().string());
    engine::Application::SetPersistentDataPath(DataFolder().string());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(DataFolder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto steps = TemplateDataManager::LoadSteps();
    const size_t choice = data[0] % (steps.size() + 3);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (choice == steps.size()) {
        (void)MapData::Read(text);
        return 0;
    }
    if (choice == steps.size() + 1) {
        (void)GameConfig::ParseConfigText(text);
        GameConfig::ResetConfig();
        return 0;
    }
    if (choice == steps.size() + 2) {
        (void)GameConfig::ParseHeroNames(text);
        GameConfig::ResetConfig();
        return 0;
    }

    // A keyed file read through the real loader, in its place in the load.
    const fs::path file = DataFolder() / FirstFile(steps[choice].files);
    const std::string fixture =
        engine::Files::ReadText((fs::path(QUORVANE_FUZZ_FIXTURES) / file.filename()).string()).value_or("");
    Write(file, text);
    TemplateDataManager::ClearAllTemplateData();
    for (size_t i = 0; i <= choice; ++i)
        if (!steps[i].load()) break;
    TemplateDataManager::ClearAllTemplateData();
    Write(file, fixture);
    return 0;
}
