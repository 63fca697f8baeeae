/*
 * Shows the contents of one gift from the configured list and puts them into the player's bag on
 * request. After Awake and Start have set the texts and buttons, Init has to be called with the
 * gift's index; it stores currentItem and currentGiftIndex, without which ClickGetReward does
 * nothing. Display and claim both decode the gift's flat number list through Contents, so the
 * player receives the same ids and counts that the rows show. The player's gift state decides
 * whether a claim is accepted and is changed once the items are in the bag.
 */
#include "mainscreen/UI_prosperity_award.h"

#include <vector>

#include "core/AnalyticsEvents.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestPanelTools.h"
#include "mainscreen/UI_HeadInfo.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Values of the first number in a triple; they tell Init which table the id belongs to. Any other
// value yields a row with a count only.
constexpr int32_t kKindItem = 0, kKindEquip = 1;

// The gift's contents as (kind, id, count); an incomplete last triple is left out.
struct Content {
    int32_t kind, id, count;
};
std::vector<Content> Contents(const GameItemTemplate& gift, bool tell) {
    std::vector<Content> out;
    const auto& v = gift.useValues;
    // Adding to i rather than subtracting from the size keeps the test right for lists shorter
    // than two, where an unsigned subtraction would wrap around. Seven values give the triples at
    // 0 and 3; at 6 the test 8 < 7 fails and the last value is left over.
    for (size_t i = 0; i + 2 < v.size(); i += 3) out.push_back({v[i], v[i + 1], v[i + 2]});
    // Init passes true and the claim passes false, so an uneven list is reported when the gift is
    // shown and not again when it is claimed.
    if (tell && v.size() % 3 != 0)
        engine::Log::Warning("prosperity gift " + std::to_string(gift.id) + ": its last " +
                             std::to_string(v.size() % 3) +
                             " content value(s) make no whole triple; left out");
    return out;
}

}  // namespace

UI_prosperity_award* UI_prosperity_award::Instance() { return SoleInstance<UI_prosperity_award>::Get(); }

void UI_prosperity_award::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_prosperity_award>();
    // Taps beside the panel close it; none reaches the map.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;

    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(980, 760)));
    Text* title = MakeText(body, "txtTitle", Place::TopStrip(70, 0, -14), "", th.titleSize, th.textLight);
    AddOutline(title);
    panel->txtTitle = title;
    panel->txtItemName = MakeText(body, "txtItemName", Place::TopStrip(56, 40, -96), "", 30, th.parchment);
    VerticalLayoutGroup* list = MakeColumn(body, "grid", Place::Fill(40, 150, 40, 170), 10);
    list->childAlignment = Anchor::Top;
    panel->grid = Obj(list);

    // The row template: a background (child 0) and its parts under child 1.
    RectTransform* row = MakeNode(body, "itemObj", Place::Center(900, 110));
    GameObject* r = Obj(row);
    MakeImage(r, "Back", Place::Fill(), "ui_panel_dark")->raycastTarget = false;                          // 0
    GameObject* info = Obj(MakeNode(r, "Info", Place::Fill()));                                           // 1
    // SetItem reaches these four by position, 0 to 3, so their order must not change.
    MakeImage(info, "Icon", Place::At(Anchor::Left, 90, 90, 12), "ui_icon_item")->raycastTarget = false;  // 0
    MakeText(info, "Name", Place::At(Anchor::TopLeft, 520, 44, 120, -10), "", 30, th.textLight,
             Anchor::Left);  // 1
    MakeText(info, "Desc", Place::At(Anchor::BottomLeft, 600, 44, 120, 10), "", 22, th.parchment,
             Anchor::Left);  // 2
    MakeText(info, "Count", Place::At(Anchor::Right, 150, 60, -20), "", 32, th.brassLight,
             Anchor::Right);  // 3
    panel->itemObj = r;

    Button* get = MakeButton(body, "btnGet", Place::At(Anchor::Bottom, 300, 90, 0, 34), "", "ui_button_teal");
    panel->btnGet = get;
    panel->txtGetBtnName = LabelOf(get);
}

void UI_prosperity_award::Awake() {
    SoleInstance<UI_prosperity_award>::Claim(this);
    // Build leaves the template active, so it would show in the middle of the panel if it were not
    // hidden here.
    if (GameObject* row = itemObj.Get()) row->SetActive(false);
    SetText(txtTitle.Get(), Key(TextConstant::ui_prosperity_title()));
    SetText(txtGetBtnName.Get(), Key(TextConstant::taskui_btnstate_get()));
}

void UI_prosperity_award::Start() {
    // As the buttons may outlive the panel, their callbacks check the handle before they call into
    // it.
    Handle<UI_prosperity_award> self(this);
    SetButton(btnGet.Get(), [self] {
        if (UI_prosperity_award* p = self.Get()) p->ClickGetReward();
    });
    SetButton(btnClose_Back.Get(), [self] {
        if (UI_prosperity_award* p = self.Get()) p->ClickClose();
    });
}

// Only adds rows and removes none, so it expects a grid that has not been filled by an earlier
// call.
void UI_prosperity_award::Init(int32_t index) {
    const auto& gifts = GameConfig::propsGift;
    // The range is checked before the list is read, so a bad index and an item without a record
    // both end as null. The warning below tells the two apart by repeating the range test.
    const GameItemTemplate* gift =
        index >= 0 && static_cast<size_t>(index) < gifts.size()
            ? ItemTemplateManager::GetGameItemTemplate(gifts[static_cast<size_t>(index)])
            : nullptr;
    if (!gift) {
        Log::Warning("prosperity gift " + std::to_string(index) + ": " +
                     (index >= 0 && static_cast<size_t>(index) < gifts.size()
                          ? "item " + std::to_string(gifts[static_cast<size_t>(index)]) + " has no record"
                          : std::string("no such gift in the configured list")) +
                     "; the gift panel closes");
        ClickClose();
        return;
    }
    // Stored before the check for the grid and the template, so the gift can still be claimed when
    // no rows can be drawn.
    currentItem = gift;
    currentGiftIndex = index;
    SetText(txtItemName.Get(), gift->description() + " " + std::to_string(gift->price_Coin));
    GameObject* list = grid.Get();
    GameObject* rowTemplate = itemObj.Get();
    if (!list || !rowTemplate) return;
    const std::vector<Content> contents = Contents(*gift, true);
    for (size_t i = 0; i < contents.size(); ++i) {
        const Content& c = contents[i];
        GameObject* row = GameObject::Instantiate(rowTemplate, list);
        row->SetName(std::to_string(i));
        row->SetLocalScale({1, 1, 1});
        // The clone comes from a hidden template and has to be switched on.
        row->SetActive(true);
        if (c.kind == kKindEquip) {
            const GameEquipTemplate* e = GameEquipTemplateManager::GetGameEquipTemplate(c.id);
            // An id without a record still gets its row, with blank texts and no icon, so the
            // count stays visible.
            SetItem(row, e ? e->GetName() : "", e ? e->GetDesc() : "",
                    e ? ResourcesManager::LoadIconSprite(e->icon) : nullptr, c.count);
        } else if (c.kind == kKindItem) {
            const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(c.id);
            SetItem(row, item ? item->name() : "", item ? item->description() : "",
                    item ? ResourcesManager::LoadIconSprite(item->icon) : nullptr, c.count);
        } else {
            SetItem(row, "", "", nullptr, c.count);
        }
    }
}

void UI_prosperity_award::SetItem(GameObject* row, const std::string& name, const std::string& desc,
                                  SpritePtr icon, int32_t count) {
    GameObject* info = row ? row->GetChild(1) : nullptr;
    if (!info) return;
    GameObject* image = info->GetChild(0);
    SetImage(image, icon);
    // Without a sprite the image is switched off, so the template's own placeholder picture does
    // not appear as if it were the item.
    if (image) image->SetActive(icon != nullptr);
    SetText(info, 1, name);
    SetText(info, 2, desc);
    SetText(info, 3, "x" + std::to_string(count));
}

void UI_prosperity_award::ClickGetReward() {
    PlayerData* player = GameMain::player.get();
    if (!currentItem || !player) return;
    // Cannot be negative here: Init sets it together with currentItem and only after the range
    // check. The player's state list is a separate list that may be shorter than the configured
    // one, hence the size test.
    const auto index = static_cast<size_t>(currentGiftIndex);
    if (index >= player->propGiftState.size() ||
        player->propGiftState[index] != GameConfig::PropGiftState_CanGet) {
        Log::Warning("prosperity gift " + std::to_string(currentGiftIndex) + " is not claimable now");
        return;
    }
    std::vector<OnhookGrid> pairs;
    // The kind is dropped at this point; the bag is given only ids and counts.
    for (const Content& c : Contents(*currentItem, false)) pairs.emplace_back(c.id, c.count);
    // The whole gift is tested before the first item is added, so a refusal leaves the bag and the
    // gift state untouched and the player can try again.
    if (!QuestPanelTools::BagTakes(pairs, "prosperity gift " + std::to_string(currentItem->id))) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowTextRemind(Key(TextConstant::BagIsFull()));
        return;
    }
    for (const OnhookGrid& p : pairs) player->AddBag(p.itemId, p.count, false, true);
    AnalyticsEvents::TrackProsperityGift(currentItem->id);
    // From here on the state test above turns down another claim of the same gift.
    player->SetPropGiftState(currentGiftIndex, GameConfig::PropGiftState_HadGet);
    // Must follow the state change, because the head display is asked to check the gift state
    // anew.
    if (UI_HeadInfo* head = UI_HeadInfo::Instance()) head->CheckPropGiftUIState();
    ClickClose();
}

// Besides the backdrop, Init uses this for a gift it cannot find, and ClickGetReward once a claim
// is done.
void UI_prosperity_award::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
