// The signs above a building: the production bubble and the sign of a full
// store, a full warehouse, claimable museum rewards or a finished research.
#include "city/Build_productionStates.h"
#include "city/BuildingHintFullTechDiamond.h"
#include "city/Structure.h"
#include "core/ResourcesManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "panels/UI_build_ViewInformation.h"

using engine::GameObject;
using engine::Vector3;
using SmallType = GameConfig::SMALLTYPES;

namespace {
// Hiding moves a sign far off the map instead of destroying it, so UI_hintnew stays valid and the
// next ShowHintNew reuses the same object.
const Vector3 kOutOfSight{-999, -999, 0};
}

// Creates the bubble on first need and returns the same one for as long as the handle resolves.
// Callers must allow for null, which comes back when the manager supplies no bubble.
Build_productionStates* Structure::GetProductionStatesObj() {
    if (Build_productionStates* bubble = ui_ProductionStates.Get()) return bubble;
    Build_productionStates* bubble = ResourcesManager::GetProduceStateUI();
    if (!bubble) return nullptr;
    bubble->gameObject()->SetName(Build_productionStates::RESNAME + "_" +
                                  std::to_string(structureData->instanceId));
    GameObject* pivot = speedUpProducePivot.Get() ? speedUpProducePivot.Get() : gameObject();
    bubble->gameObject()->SetParent(pivot, false);
    ui_ProductionStates = bubble;
    return bubble;
}

// Does nothing until a bubble exists, so it has to follow GetProductionStatesObj, as it does in
// ShowMaterailsNeedHint. The pivot gives only x and y; z is set here and takes effect only when
// isRefreshPosition is true.
void Structure::RefreshBuildingStateHint(bool isRefreshPosition) {
    Build_productionStates* bubble = ui_ProductionStates.Get();
    if (!bubble) return;
    GameObject* obj = bubble->gameObject();
    float z = -2;
    if (!skeletalModel || !buildingArmature) {
        // Turned back against the building's own turn, so it reads the right way round.
        obj->SetLocalEulerAngles({0, 0, 0});
        obj->SetLocalEulerAngles({0, -gameObject()->eulerAngles().y, 0});
        z = structureData->direction == 1 ? 2.0f : -2.0f;
    }
    if (isRefreshPosition) {
        GameObject* pivot = speedUpProducePivot.Get() ? speedUpProducePivot.Get() : gameObject();
        Vector3 p = pivot->position();
        obj->SetPosition({p.x, p.y, z});
    }
}

// Each row of metrails is a flat list of pairs, item id then needed amount. With {7, 3, 9, 2} and
// a depot holding three of 7 and one of 9, only 9 gets an icon.
void Structure::ShowMaterailsNeedHint() {
    const BuildingTemplate* full = maxBuildTemp;
    const int32_t index = structureData->CurrentProduceItemIndex;
    if (!full || index < 0 || static_cast<size_t>(index) >= full->metrails.size()) return;
    const std::vector<int32_t>& pairs = full->metrails[static_cast<size_t>(index)];
    std::vector<engine::SpritePtr> icons;
    // Testing i + 1 keeps the read of the amount inside the row; an id left without an amount at
    // the end is passed over.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (structureData->depot.GetItemCount(pairs[i]) >= pairs[i + 1]) continue;
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(pairs[i]);
        // An item without a template still adds a null entry, so the number of icons matches the
        // number of lacking materials.
        icons.push_back(item ? ResourcesManager::LoadIconSprite(item->icon) : nullptr);
    }
    if (icons.empty()) return;
    if (Build_productionStates* bubble = GetProductionStatesObj()) bubble->SetMaterailHint(icons);
    RefreshBuildingStateHint(true);
}

// args holds a key and a flag: the key is either a building kind or an instance id, and flag 1
// shows the sign while other values hide it.
void Structure::StateChange(const std::vector<int32_t>& args) {
    if (args.size() < 2) return;
    const int32_t key = args[0], flag = args[1];
    const BuildingTemplate* t = Template();
    const int32_t smallType = t ? t->smallType : -1;
    int32_t kind = -1;
    // The broadcasts of the warehouse, the museum and the technology centre go by kind
    // alone: a building whose instance id happens to be 4, 5 or 11 takes no sign from them.
    if (key == EnumValue(SmallType::Depot)) {
        if (smallType == EnumValue(SmallType::Depot)) kind = 0;
    } else if (key == EnumValue(SmallType::Museum)) {
        if (smallType == EnumValue(SmallType::Museum)) kind = 2;
    } else if (key == EnumValue(SmallType::TechnologyCenter)) {
        if (smallType == EnumValue(SmallType::TechnologyCenter)) kind = 1;
    } else if (key == structureData->instanceId) {
        kind = 0;
    }
    // A kind still at -1 means the message concerns another building, so this one's sign stays as
    // it is.
    if (kind < 0) return;
    if (flag == 1)
        ShowHintNew(kind);
    else if (GameObject* sign = UI_hintnew.Get())
        sign->SetPosition(kOutOfSight);
}

// Works on the same sign object as StateChange, so whichever call came last decides what is seen.
void Structure::StoreFullChange(bool full) {
    if (full)
        ShowHintNew(0);
    else if (GameObject* sign = UI_hintnew.Get())
        sign->SetPosition(kOutOfSight);
}

void Structure::ShowHintNew(int32_t hinttype) {
    if (!UI_hintnew) UI_hintnew = ResourcesManager::LoadBuilding_Map(BuildingHintFullTechDiamond::RESNAME);
    GameObject* sign = UI_hintnew.Get();
    if (!sign) return;
    // Parent and position are set on every call, not just after loading, because hiding has moved
    // the sign away; without this a reused sign would stay out of sight.
    sign->SetParent(timerPos.Get() ? timerPos.Get() : gameObject(), false);
    sign->SetLocalPosition({0, 0, -1});
    auto* hint = sign->GetComponent<BuildingHintFullTechDiamond>();
    if (!hint) return;
    if (hinttype == 2)
        hint->ShowDiamond();
    else if (hinttype == 1)
        hint->ShowTech();
    else
        hint->ShowFull();
}

void Structure::ShowInfoBubble() {
    if (UI_build_ViewInformation* bubble = UI_build_ViewInformation::Instance())
        bubble->ShowInfo(this, gameObject()->position());
}
