/*
 * Shows what the next map area costs and lets the player buy it. Build creates the widgets and
 * stores handles to them, Awake claims the single instance, and Start binds the buttons and puts
 * still effects on the map. Init then fills in level, gold and items from the next area and the
 * player's holdings, and can run again on the same rows. Buying goes through AreaActions, which
 * first checks and then applies. The effects belong to the map manager, not to the panel, so they
 * need clearing separately.
 */
#include "city/UI_map_extend.h"

#include "city/AreaActions.h"
#include "city/MapBuildingManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Placeholders.h"
#include "engine/Screen.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kItemRows = 4;

// A missing text key gives an empty string, so the label stays blank.
std::string Key(const std::string& key) { return TextConstant::Text(key).value_or(""); }

void Toast(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(text);
}

// Builds one item button. The factor 160 spreads four rows evenly at x -240, -80, 80 and 240. Init
// reaches the children by index, so their order is fixed: icon 0, name 1, need 2, enough 3, short
// 4.
Button* ItemRow(GameObject* parent, int i) {
    const Theme& th = Theme::Get();
    Button* row = MakeButton(parent, "needItem" + std::to_string(i),
                             Place::Center(150, 170, -240.0f + 160.0f * static_cast<float>(i), -60), "",
                             "ui_panel_dark");
    GameObject* r = row->gameObject();
    // The button's own label has to be gone at once, not at the end of the frame, or it would take
    // index 0 and shift every child that Init looks up.
    if (Text* label = LabelOf(row)) GameObject::DestroyImmediate(label->gameObject());
    Image* icon = MakeImage(r, "icon", Place::At(Anchor::Top, 72, 72, 0, -8), "ui_icon_item");
    // The icon must not catch the pointer, so that a click on it reaches the row's button.
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(r, "name", Place::At(Anchor::Top, 150, 30, 0, -82), "", 20, th.parchment);
    MakeText(r, "need", Place::At(Anchor::Bottom, 70, 36, 36, 8), "", 24, th.textLight, Anchor::Left);
    MakeText(r, "enough", Place::At(Anchor::Bottom, 70, 36, -34, 8), "", 24, th.textLight, Anchor::Right);
    // Lies exactly over "enough" in red; Init activates one of the two.
    Text* shortText = MakeText(r, "short", Place::At(Anchor::Bottom, 70, 36, -34, 8), "", 24,
                               Color::FromHex(0xE20B05), Anchor::Right);
    AddOutline(shortText, Color::FromHex(0x8F0804));
    return row;
}

// Gives null when the object, the child or its Text is missing.
Text* ChildText(GameObject* obj, int child) {
    GameObject* c = obj ? obj->GetChild(child) : nullptr;
    return c ? c->GetComponent<Text>() : nullptr;
}

}  // namespace

UI_map_extend* UI_map_extend::Instance() { return SoleInstance<UI_map_extend>::Get(); }

void UI_map_extend::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_map_extend>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));
    GameObject* p = MakePanel(&root, "Plate", Place::Center(900, 620))->gameObject();
    Text* title = MakeText(p, "txtTitle", Place::TopStrip(70, 0, -14), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->txtTitle = title;
    panel->BtnClose =
        MakeButton(p, "BtnClose", Place::At(Anchor::TopRight, 64, 64, -10, -10), "", "ui_close");
    panel->needCenterLevelHintNormal =
        MakeText(p, "needCenterLevelHintNormal", Place::TopStrip(44, 0, -96), "", 28, th.textLight);
    // Shares its place with the normal hint above; Init writes the same text to both and activates
    // just one.
    Text* low =
        MakeText(p, "needCenterLevelHint", Place::TopStrip(44, 0, -96), "", 28, Color::FromHex(0xE20B05));
    AddOutline(low, Color::FromHex(0x8F0804));
    panel->needCenterLevelHint = low;
    panel->txtNeedCoin = MakeText(p, "txtNeedCoin", Place::At(Anchor::Top, 200, 50, -150, -160), "", 30,
                                  th.parchment, Anchor::Right);
    MakeImage(p, "goldIcon", Place::At(Anchor::Top, 48, 48, -20, -160), "ui_gold");
    panel->TxtGoldValue = MakeText(p, "TxtGoldValue", Place::At(Anchor::Top, 240, 50, 130, -160), "0", 32,
                                   th.brassLight, Anchor::Left);
    // Row i shows the area's item i, so the rows must be added in this order.
    for (int i = 0; i < kItemRows; ++i) panel->needItems.emplace_back(ItemRow(p, i));
    panel->BtnCancel =
        MakeButton(p, "BtnCancel", Place::At(Anchor::BottomLeft, 240, 80, 120, 24), "", "ui_button");
    panel->BtnOK =
        MakeButton(p, "BtnOK", Place::At(Anchor::BottomRight, 240, 80, -120, 24), "", "ui_button_teal");
}

void UI_map_extend::RegisterEffect() {
    Placeholders::AddRule("effect_extendarea", MakeStyle(PlaceholderShape::Diamond, 90, 90,
                                                         Color(1, 0.85f, 0.4f, 0.8f), {0.5f, 0.2f}, "-"));
    Templates::Register(GameConfig::ResoucePath + EffectTemplate, [](GameObject& root) {
        auto data = std::make_shared<ArmatureData>("effect_extendarea");
        data->AddSlot({"dust", "effect_extendarea", {0, 0}});
        // Rises, swells and fades once.
        data->AddAnimation(
            SkeletonAnimation("play", 1.2f, 1)
                .Slot("dust", {{0, {0, 0}, 0, 1, {0.6f, 0.6f}}, {1.2f, {0, 0.8f}, 0, 0, {1.4f, 1.4f}}}));
        data->defaultAnimation = "play";
        Skeleton* fig = Skeleton::Create(data, &root);
        fig->SetSortingOrder(40);
    });
}

void UI_map_extend::Awake() { SoleInstance<UI_map_extend>::Claim(this); }

void UI_map_extend::Start() {
    // Listeners hold a handle instead of this, so a click that arrives after the panel is gone
    // does nothing.
    Handle<UI_map_extend> self(this);
    auto bind = [self](Button* b, void (UI_map_extend::*method)()) {
        if (!b) return;
        // Clearing first keeps a second binding from running the method twice per click.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, method] {
            if (UI_map_extend* d = self.Get()) (d->*method)();
        });
    };
    bind(BtnOK.Get(), &UI_map_extend::ClickOk);
    bind(BtnCancel.Get(), &UI_map_extend::ClickClose);
    bind(BtnClose.Get(), &UI_map_extend::ClickClose);
    // Build sets no btnClose_Back, so for a panel made there the null test in bind simply skips
    // it.
    bind(btnClose_Back.Get(), &UI_map_extend::ClickClose);

    // Twelve stopped effects on the next area's edges while the panel is open.
    MapBuildingManager& map = MapBuildingManager::Instance();
    // Has to come before the loop, which reads effectsPos. Effects from an earlier opening are
    // cleared first so they don't pile up.
    map.FindAreaCenterPos();
    map.ClearExtendAreaEffects();
    if (GameObject* root = map.GetMapParent()) {
        for (const Vector3& at : map.effectsPos) {
            GameObject* e = Templates::Instantiate(effect, root);
            if (!e) break;
            // The stored points are offsets from the map root, so its world position is added.
            e->SetPosition(root->position() + Vector3{at.x, at.y, 0});
            // Still until bought (a figure never asked to play would loop its default).
            if (auto* fig = e->GetComponentInChildren<Skeleton>(true)) {
                fig->PlayDefault(false);
                fig->Stop();
            }
            // Handing the effect to the map manager is what lets ClearExtendAreaEffects find it
            // later.
            map.effects.emplace_back(e);
        }
    }
    if (Button* ok = BtnOK.Get()) LabelOf(ok)->SetText(TextConstant::commonbtn_ok());
    if (Button* cancel = BtnCancel.Get()) LabelOf(cancel)->SetText(TextConstant::commonbtn_cancel());
    SetText(txtTitle.Get(), Key("extendmap_title"));
    SetText(txtNeedCoin.Get(), Key("smithy_needexplainlabel"));
}

void UI_map_extend::Init() {
    const AreaExtend* area = AreaActions::NextArea();
    const PlayerData* player = GameMain::player.get();
    // With no area left or no player loaded, the panel keeps its current contents.
    if (!area || !player) return;
    const std::string level =
        FormatText(TextConstant::NeedCitycenterLevel().value_or(""), area->needCenterLevel);
    // Reaching the level exactly is enough: if 5 is needed, a town hall at 4 shows the red hint
    // and one at 5 the normal one.
    const bool low = BuildingActions::TownHallLevel() < area->needCenterLevel;
    SetText(needCenterLevelHint.Get(), level);
    SetText(needCenterLevelHintNormal.Get(), level);
    if (Text* t = needCenterLevelHint.Get()) t->gameObject()->SetActive(low);
    if (Text* t = needCenterLevelHintNormal.Get()) t->gameObject()->SetActive(!low);
    const std::string coins = std::to_string(area->expendCoins);
    // The price turns red only when gold falls short: for 500 coins, 499 is red and 500 plain.
    SetText(TxtGoldValue.Get(),
            player->goldCoin < area->expendCoins ? FormatText(GameConfig::RedColorStr, coins) : coins);
    const std::vector<int32_t> ids = area->GetItemIds();
    const std::vector<int32_t> counts = area->GetItemCount();
    for (size_t i = 0; i < needItems.size(); ++i) {
        Button* row = needItems[i].Get();
        if (!row) continue;
        GameObject* r = row->gameObject();
        // A row needs both an id and a count, so the shorter list sets how many are shown; the
        // other rows are hidden.
        const bool shown = i < ids.size() && i < counts.size();
        r->SetActive(shown);
        if (!shown) continue;
        const int32_t id = ids[i];
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
        if (item) {
            SetImage(r, 0, ResourcesManager::LoadIconSprite(item->icon));
            SetText(ChildText(r, 1), item->name());
        }
        // Together with the held amount to its left this reads like "2/3".
        SetText(ChildText(r, 2), "/" + std::to_string(counts[i]));
        const int32_t held = player->bag.GetItemCountByTemplateId(id);
        const bool enough = held >= counts[i];
        SetText(ChildText(r, 3), held);
        SetText(ChildText(r, 4), held);
        if (Text* t = ChildText(r, 3)) t->gameObject()->SetActive(enough);
        if (Text* t = ChildText(r, 4)) t->gameObject()->SetActive(!enough);
        // Rows are reused when Init runs again; without this an old listener would also open the
        // previous item.
        row->onClick.RemoveAllListeners();
        Handle<UI_map_extend> self(this);
        // The id is captured by value because the loop variable is gone by the time of the click.
        row->onClick.AddListener([self, id] {
            if (UI_map_extend* d = self.Get()) d->ClickItem(id);
        });
    }
}

void UI_map_extend::ClickOk() {
    const AreaCheck check = AreaActions::CheckBuyNextArea();
    // With no area left the click is ignored without a message. Other refusals show their reason,
    // and in both cases the panel stays open.
    if (check.refusalKey == AreaActions::NoAreaLeft) return;
    if (!check.ok()) {
        Toast(check.refusal);
        return;
    }
    // Takes the result of the check just made, so the check must come directly before it and have
    // passed.
    AreaActions::ApplyBuyNextArea(check);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_map_extend::ClickClose() {
    // The effects hang under the map root, so closing the panel alone would leave them on the map.
    MapBuildingManager::Instance().ClearExtendAreaEffects();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_map_extend::ClickItem(int32_t itemId) {
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
    UIManager* ui = UIManager::Instance();
    if (!item || !ui) return;
    // The hint is placed at the middle of the screen, not at the clicked row: 960, 540 on a 1920
    // by 1080 screen.
    const Vector3 centre{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2,
                         0};
    ui->ShowRemind_Produce(item->name(), "获取途径:", item->itemFrom(), centre);
}
