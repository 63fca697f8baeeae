#pragma once
// The drop list ("UI_pve_guaji_Produce"): what an idle battle on a stage can
// drop, one row per listed id (an id listed twice, two rows).
//
//   UIManager::Instance()->OpenUI(UI_pve_guaji_Produce::UINAME);
//   UI_pve_guaji_Produce::Instance()->Init(UI_pve_guaji_Produce::TYPE_OK, ids);
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UI_pve_guaji_Produce : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_guaji_Produce"; }
    static inline const std::string UINAME = "UI_pve_guaji_Produce";
    static constexpr int32_t TYPE_OK = 0;
    static constexpr int32_t TYPE_CANCEL_GET = 1;

    static UI_pve_guaji_Produce* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<engine::ui::Text> TxtTitle;
    engine::Handle<engine::ui::Button> BtnOK, BtnCancel, BtnGet;
    engine::Handle<engine::GameObject> BtnCancelGet, ItemList, GoItem;

    void Awake() override;
    void Start() override;
    void Init(int32_t type, const std::vector<int32_t>& itemIds);
    void Close();
};
