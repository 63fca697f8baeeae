#pragma once
// The prosperity gift panel ("UI_prosperity_award"): one gift's contents and
// its claim button. The top bar opens it for the lowest claimable gift:
//
//   UIManager::Instance()->OpenUI(UI_prosperity_award::UINAME);
//   UI_prosperity_award::Instance()->Init(player.GetLastGiftItemIndex());
//
// A content row (a copy of `itemObj` under `grid`, named by its index):
// child 1 holds the icon (child 0), the name (1), the description (2) and
// the count (3).
#include <cstdint>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameItemTemplate;

class UI_prosperity_award : public UIBase {
public:
    const char* TypeName() const override { return "UI_prosperity_award"; }
    static inline const std::string UINAME = "UI_prosperity_award";

    static UI_prosperity_award* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> txtTitle, txtItemName, txtGetBtnName;
    engine::Handle<engine::ui::Button> btnGet;
    engine::Handle<engine::GameObject> grid;
    engine::Handle<engine::GameObject> itemObj;  // the hidden row template

    void Awake() override;
    void Start() override;

    // Shows gift `index` of the configured list; an index without a gift item closes the panel.
    void Init(int32_t index);
    void SetItem(engine::GameObject* row, const std::string& name, const std::string& desc,
                 engine::SpritePtr icon, int32_t count);
    void ClickGetReward();
    void ClickClose();

    int32_t CurrentGiftIndex() const { return currentGiftIndex; }

private:
    const GameItemTemplate* currentItem = nullptr;
    int32_t currentGiftIndex = -1;
};
