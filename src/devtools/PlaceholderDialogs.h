#pragma once
// Two unfinished dialogs among the panels that nothing in the game opens: the
// equipment buy-or-sell dialog ("UI_BuyorSell_equip") and the crafting-drawing
// dialog ("UI_use_drawing"). Opened by name through the panel manager they
// fill their how-to-obtain text with a test text; their buttons only close
// them.
//
//   UIManager::Instance()->OpenUI("UI_BuyorSell_equip");   // or --scene panels --set panels.open=NAME
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// "道具出处1" followed by 30 lines of test text.
std::string PlaceholderGetPathText();

class UI_BuyorSell_equip : public UIBase {
public:
    const char* TypeName() const override { return "UI_BuyorSell_equip"; }
    static inline const std::string UINAME = "UI_BuyorSell_equip";
    static UI_BuyorSell_equip* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<engine::GameObject> GoItem;  // 1 picture, 2 quality frame, 3 stars, 4 count
    engine::Handle<engine::ui::Text> TxtItemName, TxtItemType, TxtItemLevel, TxtPropertiesNormal,
        TxtPropertiesAttach, TxtPrice, TxtItemGetPath;
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<engine::ui::Button> BtnOk, BtnClose;
    std::string GetPathTitle =
        "<color=#ffae00ff><size=28>获取途径:</size> </color>\n<size=26><color=#ffffff>{0}</color></size>";

    void Awake() override;
    void Start() override;
    void Init();
    void SetItemIcon(engine::SpritePtr icon, int quality, int stars, int count);
    void ClickOK();
    void ClickClose();
};

class UI_use_drawing : public UIBase {
public:
    const char* TypeName() const override { return "UI_use_drawing"; }
    static inline const std::string UINAME = "UI_use_drawing";
    static UI_use_drawing* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<engine::GameObject> GoItem;  // 1 picture, 2 quality frame
    engine::Handle<engine::ui::Text> TxtItemName, TxtItemType, TxtItemClazz, TxtPropertiesNormal,
        TxtPropertiesAttach, TxtPrice, TxtMakePrice, TxtItemGetPath;
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<engine::ui::Button> BtnSell, BtnMake, BtnClose;
    // Each slot: child 0 holds the amount text (child 0) and the picture (child 1).
    std::vector<engine::Handle<engine::GameObject>> metrials;
    engine::Handle<engine::GameObject> GoHint;  // 0 the name, 2 the how-to-obtain text

    void Awake() override;
    void Start() override;
    void Init();
    void SetItemIcon(engine::SpritePtr icon, int quality, int stars, int count);
    void SetHintInfo(const std::string& name, const std::string& getpath);
    void SetMetrialInfo(engine::GameObject* metrial, int num, engine::SpritePtr icon);
    void OnPointerDown(engine::GameObject* go);
    void OnPointerUp(engine::GameObject* go);
    void ClickOK();
    void ClickClose();
};

namespace devtools {
// The two dialogs' templates ("UI/UI_BuyorSell_equip", "UI/UI_use_drawing").
void RegisterPlaceholderDialogs();
}  // namespace devtools
