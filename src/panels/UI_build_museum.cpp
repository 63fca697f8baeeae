/*
 * Lists the player's museum collections, one row each, and pays out diamonds for them. Build makes
 * the panel with one hidden template row, and Start binds the close buttons and calls Init, which
 * completes the player's records, copies the row for each record that has a template and fills it.
 * The rows keep no data of their own: a row's name is its index in player->museumItems and a
 * slot's name is an item id, and the click handlers read these back. Claiming changes the record
 * first and then updates the same row in place, so the list is not rebuilt.
 */
#include "panels/UI_build_museum.h"

#include <algorithm>

#include "city/MuseumItemData.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/HeroBuildingParts.h"

using namespace engine;
using namespace engine::ui;
using herobuildings::Key;
using herobuildings::Label;
using herobuildings::NameNumber;
using herobuildings::Obj;

namespace {

// Slots and count holders share this width, so that each count stands centred under its slot.
constexpr float kSlot = 120;

// Returns null for a null object or when there are too few children, so lookups can be chained.
// The index itself must not be negative.
GameObject* ChildAt(GameObject* obj, int index) {
    return obj && obj->childCount() > index ? obj->GetChild(index) : nullptr;
}

// The hidden row: five slots, their five count holders, the reward button and label, the names.
GameObject* BuildRowTemplate(GameObject* parent) {
    // FillRow finds the parts of a row by child index, so the order of creation here is binding:
    // five slots at 0 to 4, five count holders at 5 to 9, then the reward button, its label and
    // the names. A part added or moved must be matched in kFirstCount, kReward, kRewardLabel and
    // kNames.
    const Theme& th = Theme::Get();
    Image* row = MakeImage(parent, "GoItem", Place::TopStrip(190), "ui_panel_dark");
    row->raycastTarget = false;
    GameObject* r = Obj(row);
    for (int k = 0; k < UI_build_museum::kSlots; ++k) {
        const float x = 330 + static_cast<float>(k) * 150;
        Button* slot = MakeButton(r, "Slot" + std::to_string(k), Place::At(Anchor::Left, kSlot, kSlot, x, 15),
                                  "", "ui_slot");
        GameObject* s = Obj(slot);
        // Child 0 of the slot holds the picture at its child 0; the label goes.
        GameObject* holder = Obj(MakeNode(s, "Holder", Place::Fill(12)));
        MakeImage(holder, "Icon", Place::Fill(), "ui_icon_item")->raycastTarget = false;
        Obj(LabelOf(slot))->SetActive(false);
    }
    for (int k = 0; k < UI_build_museum::kSlots; ++k) {
        // The same formula as for the slots, which keeps the columns aligned: column 0 starts at
        // 330 and column 4 at 930.
        const float x = 330 + static_cast<float>(k) * 150;
        GameObject* holder =
            Obj(MakeNode(r, "Count" + std::to_string(k), Place::At(Anchor::Left, kSlot, 36, x, -68)));
        Label(holder, "Text", Place::Fill(), 26);
    }
    Button* reward =
        MakeButton(r, "BtnReward", Place::At(Anchor::Right, 200, 80, -40, -10), "", "ui_button_teal");
    // The button's own label serves as the amount. It is read as child 0 of the button, so the
    // icon is added after it.
    Obj(LabelOf(reward))->SetName("Amount");
    MakeImage(Obj(reward), "Icon", Place::At(Anchor::Left, 44, 44, 12), "ui_diamond")->raycastTarget = false;
    Label(r, "RewardLabel", Place::At(Anchor::Right, 200, 40, -40, 56), 24);
    // Child 0 is the collection's name and child 1 the line with the number of rewards taken; both
    // are written by index.
    GameObject* names = Obj(MakeNode(r, "Names", Place::At(Anchor::Left, 280, 150, 30, 0)));
    Label(names, "Name", Place::TopStrip(60), 30, Anchor::Left);
    MakeText(names, "Rewarded", Place::BottomStrip(50, 0, 20), "", 24, th.parchment, Anchor::Left);
    // The template stays inactive, and its copies have to be switched on one by one in Init.
    r->SetActive(false);
    return r;
}

}  // namespace

UI_build_museum* UI_build_museum::Instance() { return SoleInstance<UI_build_museum>::Get(); }

void UI_build_museum::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_museum>();
    // This button fills the screen and is made before the body, so it lies behind it: a tap beside
    // the body closes the panel.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1500, 900, 0, -30)));
    panel->TxtTitle = MakeText(body, "TxtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->btnClose =
        MakeButton(body, "btnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    panel->TxtCount = Label(body, "TxtCount", Place::At(Anchor::TopLeft, 500, 44, 40, -90), 28, Anchor::Left);
    ScrollRect* list = MakeScrollList(body, "scrollView", Place::Fill(30, 140, 30, 40), true, 12);
    panel->GoList = list->content->gameObject();
    panel->GoItem = BuildRowTemplate(body);
    GameObject* remind = Obj(MakeNode(body, "GoRemind", Place::TopStrip(50, 40, -90)));
    Label(remind, "Text", Place::Fill(), 26);
    panel->GoRemind = remind;
    GameObject* namePanel = Obj(MakePanel(body, "GoNamePanel", Place::Center(400, 100)));
    Label(namePanel, "Text", Place::Fill(), 28);
    panel->GoNamePanel = namePanel;
}

void UI_build_museum::Awake() { SoleInstance<UI_build_museum>::Claim(this); }

void UI_build_museum::Start() {
    SetActive(GoItem.Get(), false);
    SetActive(GoRemind.Get(), false);
    SetActive(GoNamePanel.Get(), false);
    Handle<UI_build_museum> self(this);
    auto close = [self] {
        if (UI_build_museum* p = self.Get()) p->ClickClose();
    };
    SetButton(btnClose_Back.Get(), close);
    SetButton(btnClose.Get(), close);
    // Init appends its rows and removes none, so it is meant to run once per panel, from here,
    // with an empty list.
    items.clear();
    SetText(TxtTitle.Get(), Key(TextConstant::museum_title()));
    Init();
}

// Brings the player's records in line with the table before any row reads them. Records are
// created from the table only when the player has none at all.
void UI_build_museum::PrepareRecords(PlayerData& player) {
    if (player.museumItems.empty())
        for (const GameMuseumTemplate& museum : MuseumTemplateManager::gameMuseumTemplates)
            player.museumItems.push_back(MuseumItemData::Make(museum));
    for (MuseumItemData& record : player.museumItems) {
        const GameMuseumTemplate* museum = record.GetTemplate();
        // Only a list that is too short is changed. A record with 3 counts for 5 items keeps its 3
        // and gets two zeros; a longer list stays as it is, and a record without a template is
        // passed over.
        if (!museum || record.itemHadCount.size() >= museum->itemIds.size()) continue;
        Log::Warning("museum: collection " + std::to_string(record.museumTemplateId) + " kept " +
                     std::to_string(record.itemHadCount.size()) + " counts for " +
                     std::to_string(museum->itemIds.size()) + " items; the others start at 0");
        record.itemHadCount.resize(museum->itemIds.size(), 0);
    }
}

// Counts collections, not rewards: one that was rewarded three times adds 1.
int32_t UI_build_museum::RewardedCollections(const PlayerData& player) {
    return static_cast<int32_t>(std::count_if(player.museumItems.begin(), player.museumItems.end(),
                                              [](const MuseumItemData& m) { return m.hadGetCount > 0; }));
}

void UI_build_museum::Init() {
    PlayerData* player = GameMain::player.get();
    GameObject* list = GoList.Get();
    GameObject* templateRow = GoItem.Get();
    if (!player || !list || !templateRow) return;
    // Must come before the loop, since on a first visit there are no records to show until it has
    // run.
    PrepareRecords(*player);
    for (size_t i = 0; i < player->museumItems.size(); ++i) {
        const MuseumItemData& record = player->museumItems[i];
        if (!record.GetTemplate()) {
            Log::Warning("museum: collection " + std::to_string(record.museumTemplateId) +
                         " is not in the museum's table; it gets no row");
            continue;
        }
        GameObject* row = GameObject::Instantiate(templateRow, list);
        row->SetActive(true);
        row->SetLocalScale({1, 1, 1});
        // The index in museumItems, not the number of the row. Records without a template get no
        // row, so the names can have gaps, and ClickGetReward still reaches the right record.
        row->SetName(std::to_string(i));
        items.emplace_back(row);
        FillRow(row, record);
    }
    // The total is the number of records, including those that got no row.
    SetText(TxtCount.Get(),
            FormatText(Key(TextConstant::museum_hadtypecounthint()), RewardedCollections(*player),
                       static_cast<int32_t>(player->museumItems.size())));
}

// The record must have a template, which is dereferenced unchecked; Init leaves out records
// without one. Only the first kSlots items of a collection have a place in the row.
void UI_build_museum::FillRow(GameObject* row, const MuseumItemData& record) {
    const GameMuseumTemplate& museum = *record.GetTemplate();
    Handle<UI_build_museum> self(this);
    for (int k = 0; k < kSlots; ++k) {
        GameObject* slot = ChildAt(row, k);
        GameObject* holder = ChildAt(row, kFirstCount + k);
        if (!slot || !holder) continue;
        // A collection with three items leaves slots 3 and 4 hidden with "-" below them, which
        // sets them apart from an item the player has none of, shown as "0".
        if (static_cast<size_t>(k) >= museum.itemIds.size()) {
            slot->SetActive(false);
            SetText(holder, 0, "-");
            continue;
        }
        const int32_t itemId = museum.itemIds[static_cast<size_t>(k)];
        const int32_t had = static_cast<size_t>(k) < record.itemHadCount.size()
                                ? record.itemHadCount[static_cast<size_t>(k)]
                                : 0;
        // An item with a count of 0 shows no picture, but its slot is still filled and bound, and
        // the count below stays visible.
        slot->SetActive(had > 0);
        if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId))
            SetImage(slot, 0, 0, item->icon.empty() ? nullptr : ResourcesManager::LoadIconSprite(item->icon));
        SetText(holder, 0, std::to_string(had));
        // ClickItem reads the id back from this name, so the handler needs only the slot itself.
        slot->SetName(std::to_string(itemId));
        Handle<GameObject> tapped(slot);
        SetButton(slot->GetComponent<Button>(), [self, tapped] {
            if (UI_build_museum* p = self.Get()) p->ClickItem(tapped.Get());
        });
    }
    if (GameObject* names = ChildAt(row, kNames)) {
        SetText(names, 0, museum.name());
        SetText(names, 1, FormatText(Key(TextConstant::museum_rewardedcounthint()), record.hadGetCount));
    }
    GameObject* reward = ChildAt(row, kReward);
    // The amount the next claim will pay: the first one has its own value, and all later ones
    // share the other.
    SetText(reward, 0,
            std::to_string(record.hadGetCount == 0 ? museum.firstRewardCount : museum.otherRewardCount));
    SetText(ChildAt(row, kRewardLabel), Key(TextConstant::museum_rewardtext()));
    // Claims are open while fewer rewards were taken than HadGetAllCount returns: with 1 taken of
    // 3 the button looks normal, with 3 of 3 it is gray.
    SetRewardLook(row, record.hadGetCount < record.HadGetAllCount());
    Handle<GameObject> tapped(row);
    if (reward)
        SetButton(reward->GetComponent<Button>(), [self, tapped] {
            if (UI_build_museum* p = self.Get()) p->ClickGetReward(tapped.Get());
        });
}

// Changes only the look. A gray button still takes taps, and ClickGetReward makes its own check
// and answers with a hint.
void UI_build_museum::SetRewardLook(GameObject* row, bool claimable) {
    GameObject* reward = ChildAt(row, kReward);
    UIManager* ui = UIManager::Instance();
    if (!reward || !ui) return;
    auto* image = reward->GetComponent<Image>();
    GameObject* amount = ChildAt(reward, 0);
    Text* text = amount ? amount->GetComponent<Text>() : nullptr;
    if (claimable) {
        ui->SetImageNormal(image);
        ui->SetTextNormal(text);
    } else {
        ui->SetImageGray(image);
        ui->SetTextGray(text);
    }
}

void UI_build_museum::ClickGetReward(GameObject* row) {
    PlayerData* player = GameMain::player.get();
    std::optional<int32_t> index = NameNumber(row);
    // The name must be a valid index into the present list; without a player or with an unusable
    // name the tap does nothing.
    if (!player || !index || *index < 0 || static_cast<size_t>(*index) >= player->museumItems.size()) return;
    MuseumItemData& record = player->museumItems[static_cast<size_t>(*index)];
    const GameMuseumTemplate* museum = record.GetTemplate();
    if (!museum) return;
    if (record.hadGetCount >= record.HadGetAllCount()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(TextConstant::museum_norewardhint()));
        return;
    }
    // Chosen before hadGetCount is raised, because the old value tells whether this is the first
    // claim. With 50 for the first and 20 for the others, a record at 0 pays 50 and then moves to
    // 1.
    const int32_t reward = record.hadGetCount <= 0 ? museum->firstRewardCount : museum->otherRewardCount;
    record.hadGetCount += 1;
    SetRewardLook(row, record.hadGetCount < record.HadGetAllCount());
    // After any claim the next one can no longer be the first, so the button shows the other
    // amount from here on, even when it has just turned gray.
    SetText(ChildAt(row, kReward), 0, std::to_string(museum->otherRewardCount));
    player->AddDiamond(reward, true, false);
    SetText(ChildAt(row, kNames), 1,
            FormatText(Key(TextConstant::museum_rewardedcounthint()), record.hadGetCount));
    // The item record is needed only for the icon in the hint; without one the hint gets an empty
    // icon name, and the diamonds have already been added.
    const GameItemTemplate* diamond = ItemTemplateManager::GetGameItemTemplate(GameConfig::DIAMONDID);
    PlayerDataHooks::ShowCommonHint2(Key(TextConstant::common_hint_gettitle()),
                                     Key(TextConstant::common_hint_diamond()), diamond ? diamond->icon : "",
                                     reward);
    player->CheckMuseumHadNotReward();
    // The count at the top rises only with a collection's first claim, say from 2 to 3; later
    // claims write the same number again.
    if (PlayerData* p = GameMain::player.get())
        SetText(TxtCount.Get(),
                FormatText(Key(TextConstant::museum_hadtypecounthint()), RewardedCollections(*p),
                           static_cast<int32_t>(p->museumItems.size())));
}

void UI_build_museum::ClickItem(GameObject* slotButton) {
    std::optional<int32_t> id = NameNumber(slotButton);
    // The slot's name is an item id here, unlike a row's name, which is an index. A name that is
    // no number or an id the tables do not know shows nothing.
    const GameItemTemplate* item = id ? ItemTemplateManager::GetGameItemTemplate(*id) : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!item || !ui) return;
    Vector3 at = slotButton->position();
    // Shifts the description 40 units to the right of the slot's own position.
    at.x += 40;
    ui->ShowRemind_Produce(item->name(), "", item->description(), at);
}

void UI_build_museum::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
