#pragma once
// The bag panel ("UI_bag"): the player's bag as a grid of slots under five
// kind tabs, newly arrived items first, the rest by quality, kind and id. A
// tap on a filled slot opens the sell dialog for it; the tab of all items
// shows the used and total slot count and offers the next extension for
// diamonds through the pay dialog. Closing it clears every "new" mark.
//
//   UIManager::Instance()->OpenUI(UI_bag::UINAME, {[] { UIManager::Instance()->HideTitle(); }});
//   UI_bag::Instance()->Init();
//
// The panel reads the player's bag at use and keeps slot indices only: an
// extension moves the slots, so nothing points into them across frames.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class Bag;
class BagGrid;
class GameItem;

class UI_bag : public UIBase {
public:
    const char* TypeName() const override { return "UI_bag"; }
    static inline const std::string UINAME = "UI_bag";

    enum class BagType : int32_t { ALL = 0, Equip = 1, Material = 2, Item = 3, Other = 4 };
    static constexpr int kTabCount = 5;
    // Children of a row's slot (child 0 of the row).
    static constexpr int kSlotIcon = 1, kSlotQuality = 2, kSlotStars = 3, kSlotCount = 4, kSlotNew = 6;

    static UI_bag* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- bound by the layout
    engine::Handle<engine::ui::ToggleGroup> TogGroup;
    std::vector<engine::Handle<engine::ui::Toggle>> Toggles;  // in BagType order, named "0".."4"
    engine::Handle<engine::GameObject> GoList;                // parent of the rows
    engine::Handle<engine::GameObject> GoItem;                // the hidden row template
    engine::Handle<engine::ui::Button> BtnClose;
    engine::Handle<engine::ui::Button> BtnAddGrid;                // child 0 its label, child 1 its price
    std::array<engine::Handle<engine::ui::Text>, 2> TxtCapacity;  // [0] with free slots, [1] when full

    void Awake() override;
    // A bag opened by name alone (the tutorial opens it so) fills itself with all items.
    void Start() override;

    void Init();
    void UpdateWindowByType(BagType bagType);
    void RefreshUI() { UpdateWindowByType(currBagType); }
    void OnValueChange(bool isOpen, int index);
    void SetExtendGridPrice();
    void ClickItem(int32_t gridIndex);
    void ClickClose();
    void ClickAddGrid();
    // A paid extension: one level up, the panel (when it is still open) redrawn, a save.
    static void AddGridCallback();
    BagType CurrBagType() const { return currBagType; }

    // ---- the rules, without a panel
    static bool CheckBagType(const GameItem* item, BagType type);
    // The tab's slots as indices into the bag: marked ones first by arrival, then the others by
    // SortListByLaw. Empty slots with a count of 0 are cleaned on the way.
    static std::vector<int32_t> GetNewGridListBySort(Bag& bag, BagType type);
    // A before B by arrival; equal marks keep slot order (the sort is stable).
    static bool SortListByTime(const BagGrid& a, const BagGrid& b);
    // A before B by a larger key; a slot whose template is gone sorts last.
    static bool SortListByLaw(const BagGrid& a, const BagGrid& b);
    // Quality x 100000000 + template id + 50000000 for weapons or 10000000 for other equipment;
    // none when the template is gone.
    static std::optional<int64_t> LawKey(const GameItem& item);
    // Draws one row: the slot at that index of the player's bag, or an empty row for -1.
    void SetItemInfo(engine::GameObject* row, int32_t gridIndex);

private:
    BagType currBagType = BagType::ALL;
    bool initialised_ = false;
};
