#pragma once
// A launch's data folder for the record-table tests: the language set-up of
// LanguageTest, the data files copied in from a fixture folder (or the
// game's content), and every table emptied before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/LanguageTestSupport.h"
#include "data/TemplateDataManager.h"

namespace testsupport {

class TemplateDataTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        TemplateDataManager::ClearAllTemplateData();
    }
    void TearDown() override {
        TemplateDataManager::ClearAllTemplateData();
        LanguageTest::TearDown();
    }
    static std::filesystem::path Fixture(const std::string& name) {
        return std::filesystem::path(QUORVANE_TEST_DATA_DIR) / "data" / "fixtures" / name;
    }
    static std::filesystem::path ContentFolder() { return QUORVANE_DEFAULT_CONTENT_DIR; }
    // Every file of the folder into the data folder, replacing files of the same name.
    void CopyDataFiles(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() != ".py")
                std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename().string(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    void RemoveDataFile(const std::string& name) { std::filesystem::remove(dir_ / name); }
};

}  // namespace testsupport
