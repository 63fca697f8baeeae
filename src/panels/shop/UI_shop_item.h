#pragma once
// The item shop ("UI_shop_item"), opened from the right fold-out menu. Tab 0
// offers the limited goods of the current draw (LimitedShop), each once per
// draw, with the countdown to the next draw and a redraw for 5 diamonds; tabs
// 1 and 2 offer the configured packs, whose contents go to the bag. Prices are
// gold or diamonds; nothing here takes real money. Holding an equipment cell
// on tab 0 shows the piece's details until it is let go.
//
//   UIManager::Instance()->OpenUI(UI_shop_item::UINAME);   // fills itself when it first runs
//
// A row holds three cells; a cell shows the good's icon on itself, its name as
// child 0 and its price tag button "PriceTag" as child 1 (diamond price child
// 1, gold price child 2). A cell on tab 0 is named by the good's record id.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class GameEquipTemplate;

// The price's currency.
enum class MoneyType : int32_t { Gold = 1, Diamond = 2 };

// One offered good, made by the panel and never saved.
struct TestGoodsData {
    std::string Name;
    std::string IconSprite;
    std::string Description;  // packs only
    MoneyType PriceMoneyType = MoneyType::Gold;
    int32_t Price = 0;
    int32_t itemType = 0;  // 1 item record, 2 equipment record (limited goods)
    int32_t itemId = 0;    // -1 sold; 0 for packs
    int32_t quality = 0;
    std::vector<int32_t> materails;  // a pack's contents: (kind, id, count) triples
};

class UI_shop_item : public UIBase {
public:
    const char* TypeName() const override { return "UI_shop_item"; }
    static inline const std::string UINAME = "UI_shop_item";
    enum shopType : int32_t {
        Toggle_battle = 0,
        Toggle_materials_ordinary = 1,
        Toggle_materials_quality = 2
    };
    static constexpr int kTabs = 3;
    static constexpr int kCellsPerRow = 3;

    static UI_shop_item* Instance();
    static void Build(engine::GameObject& root);

    // ---- state
    int32_t currType = Toggle_battle;
    int32_t currlimitUpdateTime = 0;  // the clock second the draw expires; 0 before tab 0 showed
    float UpdateTime = 0;
    std::optional<TestGoodsData> currSelectData;
    std::optional<TestGoodsData> m_selectGoodsData;
    std::vector<engine::Handle<engine::GameObject>> shopItemList;
    std::vector<engine::Handle<engine::GameObject>> materialsList;
    // The goods shown now, in grid order.
    std::vector<TestGoodsData> shownGoods;

    // ---- widgets
    engine::Handle<engine::ui::Text> shopTitle_Text;
    engine::Handle<engine::ui::Button> close_Button;
    std::array<engine::Handle<engine::ui::Toggle>, kTabs> arr_Toggle;
    engine::Handle<engine::ui::ToggleGroup> toggleGroup;
    engine::Handle<engine::GameObject> content_Grid, itemPanelTemplate;
    engine::Handle<engine::ui::Button> limitTimeShopTimeButton;  // child 0 price, child 2 label
    engine::Handle<engine::ui::Text> limitTimeShopTimeText;      // child 0: its label
    engine::Handle<engine::GameObject> item_buy_Obj;
    engine::Handle<engine::ui::Button> item_buyBg_Button;
    engine::Handle<engine::ui::Text> item_Title_Text;
    engine::Handle<engine::ui::Image> supply_Icon_Img;
    engine::Handle<engine::ui::Text> supply_Description_Text;
    engine::Handle<engine::GameObject> contentObj, materials_PanelObj;
    engine::Handle<engine::ui::Button> item_Buy_Diamond_Button;
    engine::Handle<engine::GameObject> equipIntroduce;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init();
    void ToggleSelectHandler(int32_t index);
    std::vector<int32_t> GetCurrLimitTimeItemList();
    std::vector<int32_t> GetNewRandomItemIds();
    void UpdeteLimitTimeWindow(const std::vector<int32_t>& limitItemIds);
    void RefreshShopItems(const std::vector<TestGoodsData>& shopListData);
    void ResetItemList();
    void SetOneShopItem(size_t i, const std::vector<TestGoodsData>& data);
    void ClickBuyLimityItem(const TestGoodsData& curData);
    void EnterBuyItem();
    bool EnterCheckBag(const std::vector<std::pair<int32_t, int32_t>>& reward) const;
    void EnterUpdateShop();
    void EnterUpdateShopOk();
    void Click_PriceButton(const TestGoodsData& data);
    void ResetMaterialList();
    void SetOneMaterialItem(size_t j);
    void BuyPack();
    void buyothers();
    void OnPointerDown(engine::GameObject* obj);
    void OnPointerUp(engine::GameObject* obj);
    void UpdateEquipIntroduce(const GameEquipTemplate& equipTemplate);
    void Click_Close();
    void Click_itemBuBg();

    // The goods of a pack list (unknown ids skipped, logged).
    static std::vector<TestGoodsData> PackGoods(const std::vector<int32_t>& ids);
    // The goods of a draw: -1 a sold good, ids of neither table skipped.
    static std::vector<TestGoodsData> DrawGoods(const std::vector<int32_t>& limitItemIds);

private:
    void WriteCountdown();
    // Takes the price; false with the refusal's toast when the player has too little.
    bool Pay(const TestGoodsData& good) const;
};
