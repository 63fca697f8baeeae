#pragma once
// A headless engine with the game registered, a small English language file
// in the data folder and the UI root laid out: the ground every panel test
// stands on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/GameSetup.h"
#include "core/GlobalSetting.h"
#include "core/ui/UIManager.h"
#include "data/FileTools.h"
#include "data/LocalizationManager.h"
#include "devtools/DemoScenes.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

class PanelTest : public EngineTest {
protected:
    static constexpr const char* kEnglish =
        "common_hour=h\ncommon_min=m\ncommon_sec=s\ncommon_hourmin={0}h {1}m\ncommon_mins={0}m {1}s\n"
        "common_secformat={0}s\nupgrade_openhint=Unlocks\nmainmenu_hidebtnlabels=Show Buildings,Hide "
        "Buildings\n"
        "maintasktitle=Main Quest\nwatchadsfordoublecoins=Watch an advert for {0} min of double coins\n"
        "common_notyet=Not in the game yet.\n";

    void SetUp() override {
        const char* locale = std::getenv("LC_ALL");
        savedLocale_ = locale ? std::optional<std::string>(locale) : std::nullopt;
        setenv("LC_ALL", "en_US.UTF-8", 1);
        EngineTest::SetUp();
        ASSERT_TRUE(
            FileTools::CreateFile(GlobalSetting::DataFolder() + "English.txt", std::string(kEnglish)));
        LocalizationManager::ResetInstance();
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        ui = UIManager::Place();
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        LocalizationManager::ResetInstance();
        if (savedLocale_)
            setenv("LC_ALL", savedLocale_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

    // The shown text of a child of an object ("" when there is none).
    static std::string TextOfChild(const engine::GameObject* obj, int child) {
        if (!obj || child >= obj->childCount()) return "";
        auto* t = obj->GetChild(child)->GetComponent<engine::ui::Text>();
        return t ? t->text() : "";
    }

    // The shown text of the object at a path under an object ("" when there is none).
    static std::string TextOfPath(const engine::GameObject* obj, const std::string& path) {
        const engine::GameObject* o = obj ? obj->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "";
    }

    UIManager* ui = nullptr;

private:
    std::optional<std::string> savedLocale_;
};

}  // namespace testsupport
