#pragma once
// The hero list ("UI_hero_mainmenu"): the player's heroes, one row each,
// filtered by a class tab and sorted by power, with their number. A row opens
// the hero detail panel on its hero; the list stays open beneath it and is
// rebuilt when the detail panel closes. Closing it clears every new-hero badge.
//
//   UIManager::Instance()->OpenUI(UI_hero_mainmenu::UINAME);   // fills itself
//
// Paths: "Body/Toggles/0".."4" (tabs), "Body/GoList/<i>" (row i), "Body/TxtHeroCount",
// "Body/BtnClose"; each row's parts are named as its fields.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class HeroData;

class UI_hero_mainmenu : public UIBase {
public:
    const char* TypeName() const override { return "UI_hero_mainmenu"; }
    static inline const std::string UINAME = "UI_hero_mainmenu";
    static constexpr int kTabCount = 5;

    static UI_hero_mainmenu* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    int CurrentTabIndex = 0;

    // ---- bound by the layout
    engine::Handle<engine::ui::ToggleGroup> TogGroup;
    std::vector<engine::Handle<engine::ui::Toggle>> Toggles;  // named "0".."4"
    engine::Handle<engine::GameObject> GoList;                // parent of the rows
    engine::Handle<engine::GameObject> GoItem;                // the hidden row template
    engine::Handle<engine::ui::Text> TxtHeroCount;
    engine::Handle<engine::ui::Button> BtnClose;

    void Awake() override;
    void Start() override;

    void Init();
    void InitToggles();
    void UpdateHeroWindowList();
    // The heroes of the current tab, in stored order then by power, highest first.
    std::vector<std::shared_ptr<HeroData>> SortHerolList(
        const std::vector<std::shared_ptr<HeroData>>& heroList) const;
    // Whether a tab shows heroes of that class (tab 0 all, a tab outside 0..4 none).
    static bool TabShows(int tab, int32_t clazz);
    void SetHeroItem(engine::GameObject* item, const HeroData& heroInfo);
    void ShowHeroEquipQulityIcon(engine::GameObject* equipIconTrans, const HeroData& heroInfo);
    void ClickOpenHeroInfo(const std::shared_ptr<HeroData>& heroinfo);
    void ClickCloseUI();
};
