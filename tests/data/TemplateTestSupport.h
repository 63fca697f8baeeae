#pragma once
// A launch's data folder for the record-table tests: the language set-up of
// LanguageTest, the data files copied in from a fixture folder (or the
// game's content), and every table emptied before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/LanguageTestSupport.h"
#include "data/TemplateDataManager.h"
#include "engine/storage/Files.h"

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
        engine::Files::CopyFolder(folder.string(), dir_.path().string());
    }
    void RemoveDataFile(const std::string& name) { std::filesystem::remove(dir_ / name); }
};

}  // namespace testsupport
