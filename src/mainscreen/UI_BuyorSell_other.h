#pragma once
// The sell dialog ("UI_BuyorSell_other"): one bag slot, or one item kind of
// the warehouse, with its icon, name in its quality colour, kind, description
// and source; the count set with four buttons or typed; the total price; OK
// takes the items and pays the gold. For equipment a card with its kind,
// class, name and attributes shows while the icon is held.
//
//   UIManager::Instance()->OpenUI(UI_BuyorSell_other::UINAME, {refreshTheOpener});
//   UI_BuyorSell_other::Instance()->InitForBag(gridIndex);   // or Init(itemId, warehouse)
//
// The dialog keeps the slot's index and the item it found there, and checks
// both when it sells: it holds no pointer into the bag or the player record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class GameEquipTemplate;
class GameItem;
class GameItemTemplate;
class WareHouseDepot;

class UI_BuyorSell_other : public UIBase {
public:
    const char* TypeName() const override { return "UI_BuyorSell_other"; }
    static inline const std::string UINAME = "UI_BuyorSell_other";
    static constexpr int32_t SOURCE_BAG = 0;
    static constexpr int32_t SOURCE_WAREHOUSE = 1;
    // Children of the item block.
    static constexpr int kBlockIcon = 1, kBlockQuality = 2, kBlockStars = 3, kBlockCount = 4;

    static UI_BuyorSell_other* Instance();
    static void Build(engine::GameObject& root);

    // ---- bound by the layout
    engine::Handle<engine::GameObject> GoItem;  // the item block
    engine::Handle<engine::ui::Text> TxtItemName, TxtItemType, TxtItemDescript;
    engine::Handle<engine::ui::Text> TxtItemGetPath;
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<engine::ui::Button> BtnClose, BtnOk;
    engine::Handle<engine::GameObject> equipIntroduce;  // the equipment card
    engine::Handle<engine::ui::Button> BtnAddOne, BtnSubOne, BtnAddMax, BtnSubMin;
    engine::Handle<engine::ui::InputField> Input;
    engine::Handle<engine::ui::Text> TxtTotalPrice;
    engine::Handle<engine::ui::Text> TxtTitle, TxtPriceLabel;
    int32_t sellCount = 0;
    int32_t MaxCount = 0;

    void Awake() override;

    // Binds the dialog to an item kind of the warehouse (the player's, at the sale).
    void Init(int32_t itemId, const WareHouseDepot& depot);
    // Binds it to a slot of the player's bag; a slot without item closes the dialog.
    void InitForBag(int32_t gridIndex);
    void ClickOK();
    void ClickClose();
    void ClickAddOne();
    void ClickSubOne();
    void ClickAddMax();
    void ClickSubMin();
    // The typed count: digits only; an empty text changes nothing; more than an int holds reads as the
    // largest int.
    void OnInputChanged(const std::string& text);
    // The icon pressed and released: the equipment card shows and hides.
    void OnIconDown();
    void OnIconUp();
    void SetItemIcon(engine::SpritePtr icon, int32_t quality, int32_t stars, int32_t count);
    void UpdateEquipIntroduce(const GameEquipTemplate& record);
    bool SellWarehouseItem();
    bool SellBagItem();

    // The description of an item record: for an experience item its format filled with the
    // coloured name and the experience it gives.
    static std::string ItemDescription(const GameItemTemplate& record);
    // Parses a typed count; none when the text is empty or holds anything but digits.
    static std::optional<int32_t> ParseCount(const std::string& text);
    int64_t TotalPrice() const { return int64_t{curItemPrice} * sellCount; }
    int32_t SourceType() const { return sourceType; }
    int32_t CurItemId() const { return curItemId; }
    int32_t CurEquipId() const { return curEquipId; }
    int32_t CurItemPrice() const { return curItemPrice; }
    bool IsEquip() const { return isEquip; }

private:
    void ShowCount();
    void Close();

    int32_t curItemId = -1;
    int32_t curEquipId = -1;
    int32_t sourceType = SOURCE_BAG;
    int32_t curItemPrice = 0;
    bool isEquip = false;
    int32_t currGridIndex = -1;            // the slot of a bag sale
    std::weak_ptr<GameItem> currGridItem;  // and what lay in it when the dialog was bound
};
