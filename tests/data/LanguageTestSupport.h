#pragma once
// A launch of the language choice for logic tests: a temporary persistent
// folder holding the data files, its own key-value store, a chosen device
// language, and a fresh language manager. Everything is put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "data/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace testsupport {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        oldPersistent_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.str());
        ASSERT_TRUE(engine::KeyValueStore::Load((dir_ / "keyvalues.json").string()));
        SetDeviceLocale("en_US.UTF-8");
        LocalizationManager::ResetInstance();
    }
    void TearDown() override {
        LocalizationManager::ResetInstance();
        engine::KeyValueStore::Close();
        engine::Application::SetPersistentDataPath(oldPersistent_);
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
    }
    // The device's language, as a locale name ("zh_TW.UTF-8").
    static void SetDeviceLocale(const std::string& locale) {
        setenv("LC_ALL", locale.c_str(), 1);
        unsetenv("LC_MESSAGES");
        unsetenv("LANG");
    }
    // A new launch: the language manager is made again from the store.
    static LocalizationManager& Relaunch() {
        LocalizationManager::ResetInstance();
        return LocalizationManager::GetInstance();
    }
    // A data file in the persistent folder.
    void WriteDataFile(const std::string& name, const std::string& text) { WriteFile(dir_ / name, text); }

    TempDir dir_;

private:
    static constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
    std::string oldPersistent_;
};

}  // namespace testsupport
