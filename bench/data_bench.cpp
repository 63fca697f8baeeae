// The launch's load of every data file: the whole starter content, read into
// the record tables in order, from an emptied state each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/GameItemTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// A persistent folder holding a copy of content/, as the updater leaves it.
class ContentFolder {
public:
    ContentFolder() : path_(std::filesystem::temp_directory_path() / "quorvane-data-bench") {
        std::filesystem::remove_all(path_);
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, path_.string());
        engine::Application::SetPersistentDataPath(path_.string());
        engine::KeyValueStore::Load((path_ / "keyvalues.json").string());
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }
    ~ContentFolder() {
        engine::KeyValueStore::Close();
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path path_;
};

void BM_LoadAllTemplateData(benchmark::State& state) {
    ContentFolder folder;
    for (auto _ : state) {
        TemplateDataManager::ClearAllTemplateData();
        auto s = TemplateDataManager::LoadAllTemplateData();
        if (!s) {
            state.SkipWithError(s.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(ItemTemplateManager::gameItems.size());
    }
    TemplateDataManager::ClearAllTemplateData();
}
BENCHMARK(BM_LoadAllTemplateData)->Unit(benchmark::kMillisecond);

}  // namespace
