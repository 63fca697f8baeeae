#pragma once
// The placement toolbar ("UI_BuildingOption") while a building is placed or
// moved: OK puts it down (a new one is paid for and built), Cancel puts a moved
// one back or drops the cursor, Rotate mirrors it, Destroy demolishes it after
// a question. It stands along the bottom edge of the screen.
//
//   UIManager::Instance()->OpenUI(UI_BuildingOption::UINAME, {[] { ...close action... }});
//   UI_BuildingOption::Instance()->Init(false);   // no Destroy for a new building
#include <cstdint>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class Structure;

class UI_BuildingOption : public UIBase {
public:
    const char* TypeName() const override { return "UI_BuildingOption"; }
    static inline const std::string UINAME = "UI_BuildingOption";

    static UI_BuildingOption* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> lastStructure;  // the building this toolbar made and focused last
    engine::Handle<engine::ui::Button> btn_ok;
    engine::Handle<engine::ui::Button> btn_cancel;
    engine::Handle<engine::ui::Button> btn_rotate;
    engine::Handle<engine::ui::Button> BtnDestroy;

    void Awake() override;
    void Start() override;

    void Init(bool destroyBtnEnable);
    void click_ok();
    void click_cancel();
    void click_rotate();
    void ClickDestroyStructure();
    // The real building of a new placement at the cursor's cell; null when its model cannot be made.
    Structure* CreateStructureInstance(int32_t templateId);
    void DestroyStructure();
    void OnEnterBtn();

    // The building in hand.
    static Structure* Held();
    // Moves a building off taken cells: (x-1, y-1), (x-1, y), (x, y-1), (x, y) in this
    // order (no negative cells), the first free cell of column x-1 and then of column x
    // taken, a cell of column x winning; the building stays when none is free. The
    // tile it ends on.
    static engine::Vector2Int FindFreeCellBeside(Structure& building);
};
