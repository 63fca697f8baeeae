#pragma once
// The novice gift's panel ("UI_GiftPackage"), opened by the main screen's gift
// button: the gift's name, description and contents, one row each ("x{0}"),
// and the Claim button, which sends the contents as one gift mail, closes the
// panel and hides the gift button (NoviceGift).
//
//   UIManager::Instance()->Click_OpenNoviceGift();   // fills itself when it first runs
//
// A row: the icon (child 0), the quality frame (child 1) and child 2 holding
// the name and the count.
#include <cstdint>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameItemTemplate;

class UI_GiftPackage : public UIBase {
public:
    const char* TypeName() const override { return "UI_GiftPackage"; }
    static inline const std::string UINAME = "UI_GiftPackage";

    static UI_GiftPackage* Instance();
    static void Build(engine::GameObject& root);

    int32_t giftId = 0;
    const GameItemTemplate* giftGameItem = nullptr;
    engine::Handle<engine::ui::Text> txtTitle, txtHint, txtBtnLabel;
    engine::Handle<engine::GameObject> grid, giftItem;
    engine::Handle<engine::ui::Button> btnClose, btnBuy;

    void Awake() override;
    void Start() override;

    void Init();
    void SetItem(engine::GameObject* item, engine::SpritePtr _icon, int32_t _quality,
                 const std::string& _name, int32_t _count);
    // Posts the gift mail; false when nothing was sent.
    bool SendGift();
    // Claim: the mail, the panel closed, the gift button hidden.
    void ClickClaim();
    void Click_Close();
};
