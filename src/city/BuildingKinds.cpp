/*
 * Turns a template's small type into the matching building component, and opens the right panel
 * when such a building asks for its interface. AddKind is the single switch from type number to
 * class. The OpenStructureUI overrides mostly follow one path: open the panel by name through the
 * UIManager, fetch the panel's instance, then bind it to this building with Init. Without a
 * UIManager they do nothing.
 */
#include "city/BuildingKinds.h"

#include "city/Bank.h"
#include "city/Museum.h"
#include "city/Shizhengting.h"
#include "city/TechCenter.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "panels/UI_build_barracks.h"
#include "panels/UI_build_factory.h"
#include "panels/UI_build_herohouse.h"
#include "panels/UI_build_smithy.h"
#include "panels/UI_build_warehouse.h"

// Unlike the other kinds here, the hero house passes its record along with the panel's name in one
// call, so there is no separate Init and the panel is given the data, not the building.
void HeroHouse::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance())
        ui->OpenHeroHouseInfo(UI_build_herohouse::UINAME, structureData.get());
}

void Junying::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The panel is opened before its instance is fetched, since opening is what should make it
    // available. If there is still no instance, Init is skipped.
    ui->OpenUI(UI_build_barracks::UINANME);
    if (UI_build_barracks* panel = UI_build_barracks::Instance()) panel->Init(this);
}

void Tiejiangpu::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_smithy::UINAME);
    if (UI_build_smithy* panel = UI_build_smithy::Instance()) panel->Init(this);
}

namespace {

// The shop panel, bound to the shop.
void OpenBusinessPanel(Structure* shop) {
    // The shop kinds share this one panel, so Init is what tells it which shop it stands for.
    // Leaving it out could show the panel without the tapped shop's data.
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_business::UI_NAME);
    if (UI_build_business* panel = UI_build_business::Instance()) panel->Init(shop);
}

// Returns the new component as its base class, which gives every case of the switch below the same
// result type. Kind must therefore derive from Structure.
template <class Kind>
Structure* Add(engine::GameObject& root) {
    return root.AddComponent<Kind>();
}

}  // namespace

// From here to Tianpindian the shops differ in class but not in interface; a shop that needs its
// own panel only has to change its own override.
void Zhongcanting::OpenStructureUI() { OpenBusinessPanel(this); }
void Xicanting::OpenStructureUI() { OpenBusinessPanel(this); }
void Riliaodian::OpenStructureUI() { OpenBusinessPanel(this); }
void Dangaodian::OpenStructureUI() { OpenBusinessPanel(this); }
void Yaodian::OpenStructureUI() { OpenBusinessPanel(this); }
void Jiuzhuang::OpenStructureUI() { OpenBusinessPanel(this); }
void Wuqidian::OpenStructureUI() { OpenBusinessPanel(this); }
void Fangjudian::OpenStructureUI() { OpenBusinessPanel(this); }
void Xiedian::OpenStructureUI() { OpenBusinessPanel(this); }
void Maozidian::OpenStructureUI() { OpenBusinessPanel(this); }
void Tianpindian::OpenStructureUI() { OpenBusinessPanel(this); }

// Adds the component for a small type to root and returns it. A new kind needs its own case here,
// or it falls through to the default and stands as a plain Structure without its class's
// overrides.
Structure* BuildingKinds::AddKind(engine::GameObject& root, int32_t smallType) {
    using S = GameConfig::SMALLTYPES;
    switch (static_cast<S>(smallType)) {
        case S::House:
            return Add<House>(root);
        case S::Gaojigongyu:
            return Add<Gaojigongyu>(root);
        case S::Huayuanxiaoqu:
            return Add<Huayuanxiaoqu>(root);
        case S::Bieshu:
            return Add<Bieshu>(root);
        case S::Haozhai:
            return Add<Haozhai>(root);
        case S::HeroHouse:
            return Add<HeroHouse>(root);
        // Three small types share one class, here for steam and below for water, so code that must
        // tell them apart has to look at the type number and not at the component's class.
        case S::Steam:
        case S::Zhengqigongchang:
        case S::Zhegnqizhongxin:
            return Add<SteamBuilding>(root);
        case S::Water:
        case S::Xushuichi:
        case S::Zhongyangshuizhan:
            return Add<WaterBuilding>(root);
        case S::Depot:
            return Add<WareHouse>(root);
        case S::Mine:
            return Add<Mine>(root);
        case S::Rangeland:
            return Add<Rangeland>(root);
        case S::Sawmill:
            return Add<Timbermill>(root);
        case S::Farm:
            return Add<Farm>(root);
        case S::Smeling:
            return Add<Smeltery>(root);
        case S::Textile:
            return Add<TextileMill>(root);
        case S::Food:
            return Add<FoodFactory>(root);
        case S::ChineseFood:
            return Add<Zhongcanting>(root);
        case S::WesternFood:
            return Add<Xicanting>(root);
        case S::JapaneseFood:
            return Add<Riliaodian>(root);
        case S::CakeShop:
            return Add<Dangaodian>(root);
        case S::Drugstore:
            return Add<Yaodian>(root);
        case S::Chateau:
            return Add<Jiuzhuang>(root);
        case S::Weapon:
            return Add<Wuqidian>(root);
        case S::Armor:
            return Add<Fangjudian>(root);
        case S::Shoe:
            return Add<Xiedian>(root);
        case S::Hat:
            return Add<Maozidian>(root);
        case S::DessertShop:
            return Add<Tianpindian>(root);
        case S::Tavern:
            return Add<Jiuguan>(root);
        case S::Barrack:
            return Add<Junying>(root);
        case S::Tiejiangpu:
            return Add<Tiejiangpu>(root);
        case S::Bank:
            return Add<Bank>(root);
        case S::Museum:
            return Add<Museum>(root);
        case S::TownHall:
            return Add<Shizhengting>(root);
        case S::TechnologyCenter:
            return Add<TechCenter>(root);
        default:
            // Types without a case still get a working base component, so the caller receives a
            // Structure for these numbers too. Nothing is logged, so a forgotten case shows only
            // in the building's behaviour.
            return Add<Structure>(root);
    }
}

// Binds the panel to this very warehouse, so with several on the map the one that was opened is
// the one shown.
void WareHouse::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_warehouse::UINAME);
    if (UI_build_warehouse* panel = UI_build_warehouse::Instance()) panel->Init(this);
}
