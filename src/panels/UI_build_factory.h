#pragma once
// The factory panel ("UI_build_factory": food works, smeltery, textile mill)
// and the shop panel ("UI_build_business": the eleven shop kinds). Both share
// the raw-material panel's frame (UI_build_production) and add to it each
// recipe's materials against the building's store, a working hero with the
// hero picker and the hero's speciality, and a background per kind; the shop
// adds each good's sale price and the goods sold.
//
//   UIManager::Instance()->OpenFactoryUI(works);              // opened and bound at once
//   UIManager::Instance()->OpenUI(UI_build_business::UI_NAME);
//   UI_build_business::Instance()->Init(bakery);
//
// A row is `item<i>` with the choose button `<i>`, its materials block
// `materials` (label, then slots `0`..`3`: need, held when enough, held when
// short, icon) and, on a shop, its price. A factory's locked row lets taps
// through to its choose button (which answers "ItemProduceNotOpen"); a shop's
// takes them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/UI_build_production.h"

class GameItemTemplate;

// What the factory and shop panels share beyond the frame.
class HeroWorkPanel : public UI_build_production {
public:
    static constexpr int kMaterialSlots = 4;

    // The all-products template and its products (the rows and current product come from these).
    const BuildingTemplate* maxBuildTemp = nullptr;
    std::vector<const GameItemTemplate*> gameItems;
    float refreshBuffSeconds = 0;

    std::vector<engine::Handle<engine::GameObject>> heroPosTrans;
    std::vector<engine::Handle<engine::ui::Button>> BtnAddHeroModel;
    std::vector<engine::Handle<engine::ui::Button>> btn_explain;

    void Start() override;

    // Fills the panel from a building template; needs a building bound by Init(structure).
    virtual void Init(const BuildingTemplate* buildingTemplate) = 0;
    using UI_build_production::Init;

    // The working hero's figure on the kind's spot (also the hero picker's callback).
    void SetHeroModel();
    void ClickAddHero(engine::ui::Button* btn = nullptr);
    void ClickCurrentHeroInfo(engine::ui::Button* btn = nullptr);
    void ClickMaterial(int32_t itemId);
    // The kind's index in the panel's table (0 for a kind not in it).
    virtual int32_t KindIndex() const = 0;

protected:
    // The shared row: toggle, current marker, icon, name, opening text, time, choose
    // button, materials block, price (shops), lock cover.
    static engine::GameObject* MaterialRow(engine::GameObject* parent, bool lockTakesTaps);
    static engine::GameObject* FactoryRow(engine::GameObject* parent) { return MaterialRow(parent, false); }
    static engine::GameObject* ShopRow(engine::GameObject* parent) { return MaterialRow(parent, true); }
    // Hero spots and buttons for `count` kinds, named by position.
    static void HeroParts(engine::GameObject* plate, HeroWorkPanel* panel, int count);

    const BuildingTemplate* Products() const override;
    void FillRow(engine::GameObject* row, int32_t index) override;
    void FillMaterials(engine::GameObject* row, int32_t index, bool open);
    void RefillRows();
    void RefreshProgress() override;
    // The product's state decided by the materials at hand; a car bringing the old
    // recipe's cargo back unloads it at the warehouse first; saved.
    void SwitchCommon();
    int32_t SpotIndex() const { return static_cast<int32_t>(heroPosTrans.size()) > 1 ? KindIndex() : 0; }
    // A car bringing the old recipe's cargo back unloads it at the warehouse on its next
    // step, then fetches the new recipe's materials there.
    void ResetCar();
};

class UI_build_factory : public HeroWorkPanel {
public:
    const char* TypeName() const override { return "UI_build_factory"; }
    static inline const std::string UI_NAME = "UI_build_factory";
    // The kinds in background order: Food 7, Textile 9, Smeling 8 (small types).
    static constexpr std::array<int32_t, 3> ProductType = {7, 9, 8};
    // Working animations per kind: the packing house's, the smeltery's, the textile mill's.
    static constexpr std::array<int, 3> kAnimations = {8, 10, 5};

    std::vector<engine::Handle<engine::GameObject>> productionTypes;
    std::vector<engine::Handle<engine::GameObject>> packinghouse_Anims, smeltery_Anims, textileMill_Anims;

    static UI_build_factory* Instance();
    static void Build(engine::GameObject& root);
    void Awake() override;

    void Init(Structure* structure) override;
    void Init(const BuildingTemplate* buildingTemplate) override;
    void RefreshProduceState() override;
    void InitCarryItems() override;
    void Click_ChooseItem(engine::ui::Button* btn) override;
    int32_t KindIndex() const override;
    // The position of a small type in ProductType, 0 for one not in it.
    static int32_t KindOf(int32_t smallType);
    void SetBackgroundType();
    void SetBackgroundAnimation(int32_t smallType);
    void SetPackinghouseAnimation(int32_t type) { PlayAnimation(packinghouse_Anims, type, true); }
    void SetSmelteryAnimation(int32_t type) { PlayAnimation(smeltery_Anims, type, false); }
    void SetTextileMillAnimation(int32_t type) { PlayAnimation(textileMill_Anims, type, false); }

protected:
    void ShowBackground() override { SetBackgroundType(); }
    void SwitchProduct() override;
    const std::string& PanelName() const override { return UI_NAME; }
    int32_t StoreKind() const override;

private:
    void PlayAnimation(const std::vector<engine::Handle<engine::GameObject>>& anims, int32_t type,
                       bool stopsWithoutRoad);
};

class UI_build_business : public HeroWorkPanel {
public:
    const char* TypeName() const override { return "UI_build_business"; }
    static inline const std::string UI_NAME = "UI_build_business";
    // The shop kinds in background order (small types): cake shop, weapons, armour, shoes,
    // hats, Chinese, Japanese and western food, wine house, desserts, drugstore.
    static constexpr std::array<int32_t, 11> ProductType = {24, 28, 29, 30, 31, 21, 23, 22, 27, 32, 25};

    std::vector<engine::Handle<engine::GameObject>> ProductionBackImgs;
    engine::Handle<engine::ui::Text> text_currentProductItemCount;
    float refreshProduceSeconds = 0;

    static UI_build_business* Instance();
    static void Build(engine::GameObject& root);
    void Awake() override;

    void Init(Structure* structure) override;
    void Init(const BuildingTemplate* buildingTemplate) override;
    void RefreshProduceState() override;
    void InitCarryItems() override;
    void Click_ChooseItem(engine::ui::Button* btn) override;
    void ClickSpeedup() override;
    void RefreshProduceItemCount(int32_t count);
    int32_t KindIndex() const override;
    static int32_t KindOf(int32_t smallType);
    void Update() override;

protected:
    void FillRow(engine::GameObject* row, int32_t index) override;
    void ShowCurrentProduct() override;
    void ShowBackground() override;
    void SwitchProduct() override;
    const std::string& PanelName() const override { return UI_NAME; }
    int32_t StoreKind() const override;
    std::string CarStateText() const override;
};
