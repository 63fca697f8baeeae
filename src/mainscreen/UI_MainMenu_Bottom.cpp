/*
 * Builds the town view's bottom bar in code and answers its clicks. Build creates the objects and
 * stores handles to them, Awake then sets the starting visibility, the marks and two event
 * listeners, and Start attaches more click handlers and fills in labels. Clicks and events mostly
 * end in SetShown, in a fold state of an animator, or in a panel opened through UIManager. Labels
 * and the bag's red tip are found by child index, so the order in which children are created here
 * must match the indices used in Awake and Start. OnDestroy removes the listeners and takes up a
 * road still being drawn.
 */
#include "mainscreen/UI_MainMenu_Bottom.h"

#include "army/MapcopyLevelInstance.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/RoadNode.h"
#include "core/AnalyticsEvents.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/motion/AnimationClip.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_bag.h"
#include "panels/UI_BuildingList.h"

using namespace engine;
using namespace engine::ui;
using EventType = EventCenter::EventType;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

// A group that grows out of its corner and shrinks back into it.
ClipPtr FoldClip(const std::string& name, float from, float to, float seconds = 0.15f) {
    AnimationClip clip(name, false);
    clip.Track(ClipProperty::LocalScale,
               {ClipKey(0, {from, from, 1}, Ease::OutQuad), ClipKey(seconds, {to, to, 1})});
    clip.Track(ClipProperty::Alpha, {ClipKey::Alpha(0, from), ClipKey::Alpha(seconds, to)});
    return std::make_shared<AnimationClip>(std::move(clip));
}

// An animator with a hidden and a shown state, the first one the one it starts in.
Animator* FoldAnimator(GameObject* obj, const std::string& first, float firstFrom, const std::string& second,
                       float seconds) {
    AddCanvasGroup(obj);
    auto* anim = obj->AddComponent<Animator>();
    anim->AddState(first, FoldClip(first, firstFrom, 1 - firstFrom, seconds));
    anim->AddState(second, FoldClip(second, 1 - firstFrom, firstFrom, seconds));
    return anim;
}

// A round button whose label is its second child.
Button* GroupButton(GameObject* parent, const std::string& name, const std::string& icon, float x) {
    Button* b = MakeButton(parent, name, Place::At(Anchor::BottomLeft, 120, 120, x, 16), "", icon);
    Text* label = LabelOf(b);
    label->fontSize = 24;
    label->alignment = Anchor::Bottom;
    RectTransform::Of(Obj(label))->Apply(Place::Fill(0, -30, 0, 90));
    AddOutline(label);
    return b;
}

// A main button: an icon, then its label (or the label first when `labelFirst`).
Button* MainButton(GameObject* parent, const std::string& name, float x, const std::string& icon,
                   bool labelFirst) {
    Button* b = MakeButton(parent, name, Place::At(Anchor::Bottom, 220, 124, x, 0), "");
    Text* label = LabelOf(b);
    label->fontSize = 26;
    RectTransform::Of(Obj(label))->Apply(Place::Fill(8, 4, 8, 80));
    AddOutline(label);
    Image* picture = MakeImage(Obj(b), "Icon", Place::At(Anchor::Top, 72, 72, 0, -8), icon);
    // The picture lies over the button and must not take the clicks meant for it.
    picture->raycastTarget = false;
    if (!labelFirst) Obj(picture)->SetSiblingIndex(0);
    return b;
}

// A mark in the parent's top-right corner, with raycasts off so that the button beneath it still
// gets the click.
Image* RedPoint(GameObject* parent, const std::string& name) {
    Image* mark = MakeImage(parent, name, Place::At(Anchor::TopRight, 30, 30, 6, 6), "ui_redpoint");
    mark->raycastTarget = false;
    return mark;
}

Text* BoardText(GameObject* parent, const std::string& name, float x, float y, float width, float size = 26,
                Anchor alignment = Anchor::Left) {
    return MakeText(parent, name, Place::At(Anchor::TopLeft, width, 40, x, y), "", size,
                    Theme::Get().textLight, alignment);
}

// The click handler keeps a handle instead of a raw pointer, so a click that arrives after the bar
// is destroyed finds null and does nothing.
void Bind(const Handle<Button>& button, Handle<UI_MainMenu_Bottom> bar,
          void (UI_MainMenu_Bottom::*action)()) {
    UIBase::SetButton(button.Get(), [bar, action] {
        if (UI_MainMenu_Bottom* b = bar.Get()) (b->*action)();
    });
}

// A null object is skipped, which lets Show, Hide and Awake run on a bar that has only some of its
// parts.
void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
// For handles to components: the object that carries the component is switched, not the component
// itself.
template <class C>
void SetShown(const Handle<C>& c, bool shown) {
    if (C* p = c.Get()) p->gameObject()->SetActive(shown);
}
// Handles to a GameObject need this overload, since the template calls gameObject() on what it
// holds. Being a non-template, it wins when both match.
void SetShown(const Handle<GameObject>& obj, bool shown) { SetShown(obj.Get(), shown); }

// The road menu, its panels and buttons, centred above the bottom edge.
void BuildRoadHalf(UI_MainMenu_Bottom& bar, GameObject* root) {
    Handle<UI_MainMenu_Bottom> self(&bar);
    // The road-kind menu: the three kinds (icon, price, name), remove, return.
    RectTransform* menu = MakeNode(root, "roadPanel", Place::At(Anchor::Bottom, 1180, 150, 0, 14));
    bar.roadPanel = Obj(menu);
    // Each button is 220 wide and placed 236 further on, which leaves gaps of 16: the three start
    // at 0, 236 and 472.
    for (int i = 0; i < UI_MainMenu_Bottom::kRoadKinds; ++i) {
        Button* kind = MakeButton(Obj(menu), "roadbtn_" + std::to_string(i),
                                  Place::At(Anchor::Left, 220, 140, static_cast<float>(i) * 236, 0), "");
        Text* name = LabelOf(kind);
        name->fontSize = 22;
        RectTransform::Of(Obj(name))->Apply(Place::Fill(6, 4, 6, 100));
        Image* icon = MakeImage(Obj(kind), "Icon", Place::At(Anchor::Top, 70, 70, -40, -10),
                                "ui_icon_road_" + std::to_string(i));
        icon->raycastTarget = false;
        // Icon to index 0, then the price to index 1, leaves the name last at 2. The header
        // promises the first two positions for roadBtnItem, so keep both moves and their order.
        Obj(icon)->SetSiblingIndex(0);
        Text* price = MakeText(Obj(kind), "Price", Place::At(Anchor::TopRight, 100, 40, -8, -24), "", 26);
        Obj(price)->SetSiblingIndex(1);
        bar.roadBtnItem[static_cast<size_t>(i)] = kind;
    }
    // The names come from a text list that may be shorter than kRoadKinds; a kind without an entry
    // keeps its empty label.
    const std::vector<std::string> kinds = TextConstant::roadtypename();
    for (int i = 0; i < UI_MainMenu_Bottom::kRoadKinds; ++i)
        if (Button* b = bar.roadBtnItem[static_cast<size_t>(i)].Get();
            b && static_cast<size_t>(i) < kinds.size())
            LabelOf(b)->SetText(kinds[static_cast<size_t>(i)]);
    Button* remove = MakeButton(Obj(menu), "btn_delroad", Place::At(Anchor::Right, 200, 120, -220, 0), "",
                                "ui_button_teal");
    MakeImage(Obj(remove), "Icon", Place::Center(64, 64), "ui_icon_delroad")->raycastTarget = false;
    Bind(remove, self, &UI_MainMenu_Bottom::Click_ToDestroyRoad);
    Button* back = MakeButton(Obj(menu), "btn_returnmainmenu", Place::At(Anchor::Right, 200, 120, 0, 0), "");
    MakeImage(Obj(back), "Icon", Place::Center(64, 64), "ui_icon_return")->raycastTarget = false;
    Bind(back, self, &UI_MainMenu_Bottom::Click_RetureMainMenu);
    // The hiding state is added first, so the menu starts out in it, and both directions take 0.3
    // seconds, twice as long as the other groups.
    bar.animator_road = FoldAnimator(Obj(menu), UI_MainMenu_Bottom::hideroadchoosemenu, 1,
                                     UI_MainMenu_Bottom::showroadchoosemenu, 0.3f);
    Obj(menu)->SetActive(false);

    // The create panel: the drag hint and the price board.
    RectTransform* create = MakeNode(root, "createRoadPanel", Place::At(Anchor::Bottom, 760, 170, -90, 8));
    bar.createRoadPanel = Obj(create);
    bar.txtCreateroadDraghint =
        MakeText(Obj(create), "txtCreateroadDraghint", Place::TopStrip(36, 0, 34), "", 26);
    Image* board = MakePanel(Obj(create), "createroad_hint", Place::Fill(0, 0, 0, 0));
    bar.createroad_hint = Obj(board);
    bar.roadIcon =
        MakeImage(Obj(board), "roadIcon", Place::At(Anchor::Left, 110, 110, 20, 0), "ui_icon_road_0");
    bar.roadIcon->raycastTarget = false;
    bar.roadTypeName = BoardText(Obj(board), "roadTypeName", 150, -14, 300, 30);
    bar.txtgoldprice = BoardText(Obj(board), "txtgoldprice", 150, -62, 120);
    bar.txtGoldPerTile = BoardText(Obj(board), "txtGoldPerTile", 280, -62, 120);
    bar.txtPropsLabel = BoardText(Obj(board), "txtPropsLabel", 150, -106, 120);
    bar.txtProsperityPerTile = BoardText(Obj(board), "txtProsperityPerTile", 280, -106, 120);
    bar.txtTotalGold = BoardText(Obj(board), "txtTotalGold", 440, -62, 280, 30, Anchor::Right);
    bar.txtTotalProsperity = BoardText(Obj(board), "txtTotalProsperity", 440, -106, 280, 30, Anchor::Right);
    Obj(create)->SetActive(false);

    // The delete panel: child 4 shows the prosperity the picked tiles take with them.
    RectTransform* del = MakeNode(root, "deleteRoadPanel", Place::At(Anchor::Bottom, 760, 170, -90, 8));
    bar.deleteRoadPanel = Obj(del);
    MakePanel(Obj(del), "Back", Place::Fill());
    bar.txtDelRoadPropsSubTitle = BoardText(Obj(del), "txtDelRoadPropsSubTitle", 150, -30, 300, 28);
    bar.txtDelroadDraghint = BoardText(Obj(del), "txtDelroadDraghint", 150, -100, 560, 24);
    MakeImage(Obj(del), "Icon", Place::At(Anchor::Left, 110, 110, 20, 0), "ui_icon_prosperity")
        ->raycastTarget = false;
    // Found by position, not through a handle set here: Back is child 0, the subtitle 1, the drag
    // hint 2, the icon 3 and this text 4. Anything inserted earlier in this block would shift it.
    BoardText(Obj(del), "txtDelPro", 440, -30, 280, 34, Anchor::Right);

    // Confirm and cancel serve both panels.
    bar.btn_createroad_cancel = MakeButton(root, "btn_createroad_cancel",
                                           Place::At(Anchor::Bottom, 150, 110, 380, 30), "", "ui_button_red");
    MakeImage(bar.btn_createroad_cancel->gameObject(), "Icon", Place::Center(60, 60), "ui_icon_cancel")
        ->raycastTarget = false;
    bar.btn_createroad_ok =
        MakeButton(root, "btn_createroad_ok", Place::At(Anchor::Bottom, 150, 110, 550, 30), "");
    MakeImage(bar.btn_createroad_ok->gameObject(), "Icon", Place::Center(60, 60), "ui_icon_ok")
        ->raycastTarget = false;
    Bind(bar.btn_createroad_cancel, self, &UI_MainMenu_Bottom::Click_CancelBuildRoad);
    Bind(bar.btn_createroad_ok, self, &UI_MainMenu_Bottom::Click_ConfirmBuildRoad);
    bar.HideCreateRoadPanel();
}

}  // namespace

UI_MainMenu_Bottom* UI_MainMenu_Bottom::Build(GameObject* mainUI) {
    // Held until Build returns, so it spans AddComponent and all the binding after it. Awake works
    // through handles that are set only further down, and run any earlier it would find them
    // empty.
    AwakeBatch batch;
    RectTransform* root = MakeNode(mainUI, "UI_MainMenu_Bottom", Place::BottomStrip(180));
    auto* bar = Obj(root)->AddComponent<UI_MainMenu_Bottom>();
    Handle<UI_MainMenu_Bottom> self(bar);

    // The main buttons in the middle: heroes, building, roads, the chapter map.
    RectTransform* main = MakeNode(Obj(root), "btn_main", Place::At(Anchor::Bottom, 940, 130, 0, 20));
    bar->btn_main = Obj(main);
    Button* heroes = MainButton(Obj(main), "btnHeros", -360, "ui_icon_heroes", false);
    bar->redPoint_Hero = Obj(RedPoint(Obj(heroes), "redPoint_Hero"));
    bar->btnHeros = heroes;
    Button* build = MainButton(Obj(main), "btnStructure", -120, "ui_icon_build", false);
    bar->redPoint_Structures = Obj(RedPoint(Obj(build), "redPoint_Structures"));
    bar->btnStructure = build;
    // The road and map buttons put their label first, so their text is child 0, while heroes and
    // building have it at child 1.
    bar->btnRoad = MainButton(Obj(main), "btnRoad", 120, "ui_icon_road_0", true);
    Button* map = MainButton(Obj(main), "BtnGoMap", 360, "ui_icon_map", true);
    bar->txtGomapWarn = MakeText(Obj(map), "txtGomapWarn", Place::At(Anchor::Top, 220, 30, 0, 30), "", 22);
    Image* tip = MakeImage(Obj(map), "OnhookTip", Place::At(Anchor::TopLeft, 44, 44, -6, 6), "ui_redpoint");
    tip->raycastTarget = false;
    bar->OnhookTip = Obj(tip);
    bar->BtnGoMap = map;

    // The menu toggle at the left, the building kinds folding out above it.
    RectTransform* kinds =
        MakeNode(Obj(root), "btn_choosetype", Place::At(Anchor::BottomLeft, 190, 620, 24, 150));
    bar->btn_choosetype = Obj(kinds);
    const std::vector<std::string> tabs = TextConstant::buildmenu_tabLabels();
    // The kinds stack upwards in steps of 86, each 78 high, so tab 2 sits at 172. The index `i` is
    // also the tab handed to ChooseType, so the order here must follow that of the build menu.
    for (int i = 0; i < UI_BuildingList::kTabCount; ++i) {
        Button* kind = MakeButton(Obj(kinds), "type_" + std::to_string(i),
                                  Place::At(Anchor::Bottom, 190, 78, 0, static_cast<float>(i) * 86), "");
        Text* label = LabelOf(kind);
        label->fontSize = 22;
        if (static_cast<size_t>(i) < tabs.size()) label->SetText(tabs[static_cast<size_t>(i)]);
        // Takes the same path as Click_Building, only with its own tab. The list is looked up
        // after OpenUI, and `i` is copied because the loop has ended by the time of a click.
        UIBase::SetButton(kind, [i] {
            UIManager* ui = UIManager::Instance();
            if (!ui) return;
            ui->OpenUI(UI_BuildingList::uiname);
            if (UI_BuildingList* list = UI_BuildingList::Instance()) list->ChooseType(i);
            ui->ShowTitle(TextConstant::bottom_btnname_build().value_or(""));
            if (UI_MainMenu_Bottom* b = UI_MainMenu_Bottom::Instance()) b->Hide();
        });
    }
    bar->animator_mainmenu = FoldAnimator(Obj(kinds), hidemainmenu, 1, showmainmenu, 0.15f);
    // Both toggle buttons occupy the same spot. ShowEditButtons and HideEditButtons switch them as
    // a pair, so that one is on while the other is off.
    bar->btn_showmenu = MakeButton(Obj(root), "btn_showmenu", Place::At(Anchor::BottomLeft, 120, 120, 40, 24),
                                   "", "ui_icon_menu");
    bar->btn_hidemenu = MakeButton(Obj(root), "btn_hidemenu", Place::At(Anchor::BottomLeft, 120, 120, 40, 24),
                                   "", "ui_icon_menu_close");
    Bind(bar->btn_showmenu, self, &UI_MainMenu_Bottom::ShowEditButtons);
    Bind(bar->btn_hidemenu, self, &UI_MainMenu_Bottom::HideEditButtons);

    // The bag group at the bottom-right corner: its toggle, and to its left the two buttons,
    // below the right menu however far that unfolds.
    Toggle* toggle = MakeToggle(Obj(root), "bagToggle", Place::At(Anchor::BottomRight, 96, 96, -40, 30), "");
    // If the toggle has no Image called Background, it keeps the look MakeToggle gave it.
    if (auto* look = FindIn<Image>(Obj(toggle), "Background")) {
        look->sprite = Resources::LoadSprite("ui_bag_toggle");
        RectTransform::Of(look->gameObject())->Apply(Place::Fill());
    }
    bar->bagToggle = toggle;
    RectTransform* group =
        MakeNode(Obj(root), "BagAndExtendArea", Place::At(Anchor::BottomRight, 270, 140, -150, 24));
    AddCanvasGroup(Obj(group));
    Button* bag = GroupButton(Obj(group), "showBagBtn", "ui_bag", 140);
    // ShowGetNewEuipRedTip and bagRedTip address this mark as child 0 of the bag button.
    Image* redTip = MakeImage(Obj(bag), "RedTip", Place::At(Anchor::TopRight, 30, 30, -6, -6), "ui_redpoint");
    redTip->raycastTarget = false;
    Obj(redTip)->SetSiblingIndex(0);  // the red tip first, the label second
    bar->showBagBtn = bag;
    Button* edit = GroupButton(Obj(group), "btnExtendArea", "ui_editmode", 0);
    MakeImage(Obj(edit), "Icon", Place::Fill(20), "ui_editmode")->raycastTarget = false;
    Obj(edit)->GetChild(1)->SetSiblingIndex(0);  // an icon first, the label second
    bar->btnExtendArea = edit;
    auto* anim = Obj(group)->AddComponent<Animator>();
    anim->AddState(bar->baghide, FoldClip(bar->baghide, 1, 0));  // the first state: folded at start
    anim->AddState(bar->bagshow, FoldClip(bar->bagshow, 0, 1));
    bar->animatorBagAndExtendArea = anim;

    BuildRoadHalf(*bar, Obj(root));
    return bar;
}

void UI_MainMenu_Bottom::Awake() {
    // The first bar keeps the slot: a second one made while it lives does not replace it, and
    // Instance() goes on giving the first.
    if (!instance_) instance_ = this;
    SetShown(btn_showmenu, true);
    SetShown(btn_hidemenu, false);
    // Unlike the two red points below, this tip starts off without looking at stored data; the
    // GetNewEquip event sets it later.
    ShowGetNewEuipRedTip(false);
    SetShown(deleteRoadPanel, false);
    const std::string gomap = TextConstant::bottom_btnname_gomap().value_or("");
    // Index 0, because the map button was made with its label first.
    if (Button* b = BtnGoMap.Get()) UIBase::SetText(b->gameObject(), 0, gomap);
    if (Text* t = txtGomapWarn.Get()) t->SetText(gomap);
    // The marks read the stored lists when the bar is made.
    SetRedPointEnabled_Structures(!LocalDataManager::OpenStructures().empty());
    SetRedPointEnabled_Hero(!LocalDataManager::AddHeroInsIds().empty());
    // The id is ignored; the call works out the tip from the player's stages, so a battle that
    // finished before the bar existed shows up too.
    ShowOnhookFinishTip(0);
    EventCenter::AddListener(EventType::OnhookFinish, this, &UI_MainMenu_Bottom::ShowOnhookFinishTip);
    EventCenter::AddListener(EventType::GetNewEquip, this, &UI_MainMenu_Bottom::ShowGetNewEuipRedTip);
    // Tells OnDestroy that there are listeners to remove; a bar whose Awake has not run leaves it
    // false.
    listening_ = true;
}

void UI_MainMenu_Bottom::Start() {
    Handle<UI_MainMenu_Bottom> self(this);
    if (Toggle* t = bagToggle.Get())
        t->onValueChanged.AddListener([self](bool on) {
            if (UI_MainMenu_Bottom* b = self.Get()) b->OnBagBtnChange(on);
        });
    Bind(btnExtendArea, self, &UI_MainMenu_Bottom::OnClickMapEditor);
    Bind(showBagBtn, self, &UI_MainMenu_Bottom::ClickBag);
    Bind(BtnGoMap, self, &UI_MainMenu_Bottom::ClickGoMap);
    Bind(btnStructure, self, &UI_MainMenu_Bottom::Click_Building);
    Bind(btnHeros, self, &UI_MainMenu_Bottom::Click_Hero);
    StartRoads();
    // Index 1 in all four calls below, since each of these buttons has an icon or the red tip as
    // child 0.
    if (Button* b = btnStructure.Get())
        UIBase::SetText(b->gameObject(), 1, TextConstant::bottom_btnname_build().value_or(""));
    if (Button* b = btnHeros.Get())
        UIBase::SetText(b->gameObject(), 1, TextConstant::bottom_btnname_heros().value_or(""));
    if (Button* edit = btnExtendArea.Get())
        UIBase::SetText(edit->gameObject(), 1, TextConstant::mainmenu_editmodelabel().value_or(""));
    if (Button* bag = showBagBtn.Get())
        UIBase::SetText(bag->gameObject(), 1, TextConstant::mainmenu_baglabel().value_or(""));
}

void UI_MainMenu_Bottom::OnDestroy() {
    if (listening_) {
        EventCenter::RemoveListener(EventType::OnhookFinish, this, &UI_MainMenu_Bottom::ShowOnhookFinishTip);
        EventCenter::RemoveListener(EventType::GetNewEquip, this, &UI_MainMenu_Bottom::ShowGetNewEuipRedTip);
    }
    listening_ = false;
    // (A game already forgotten has no cells left to free.)
    for (RoadNode* tile : roadList.Tiles()) {
        const engine::Vector3Int cell = tile->MapPos();
        // A cell is set back to 0 only while it is still marked as road, so one that now holds
        // another flag, or none, is left as it is.
        if (GameDataManager::Grid().Flag(cell.x, cell.y) == OccupancyGrid::kRoad)
            MapBuildingManager::Instance().SetMapGridFlag(
                {static_cast<float>(cell.x), static_cast<float>(cell.y)}, 0);
        GameObject::Destroy(tile->gameObject());
    }
    // Emptied so that the list keeps no pointers to the tiles just destroyed.
    roadList = RoadList{};
    // Only the bar that holds the slot clears it; the end of a second bar must not hide the first.
    if (instance_.Get() == this) instance_ = nullptr;
}

void UI_MainMenu_Bottom::ClickGoMap() {
    UIManager* ui = UIManager::Instance();
    PlayerData* player = GameMain::player.get();
    // Without a player the battle tutorial counts as not yet done, so the click goes through the
    // guide checks.
    const bool fightGuided = player && player->isFightGuided != 0;
    if (GameConfig::OpenGuide && !fightGuided) {
        // This return comes before the counter is touched, so clicks without a hero house do not
        // use up the one tutorial start.
        if (!GameDataManager::HaveHeroHouse()) {
            if (ui) ui->ShowTextRemind(TextConstant::noherohousehint().value_or(""));
            return;
        }
        if (clickGomapCount == 0) {
            // Counted before the guide is made, so a failure below costs the tutorial only this
            // click. With a hero house and the tutorial pending, click one opens the guide and
            // click two goes on to the map. The count is a plain member, so a new bar begins again
            // at 0.
            clickGomapCount = 1;
            if (ui) ui->OpenUI(UIManager::GUIDE_UI);
            UI_Guide* guide = UI_Guide::Instance();
            if (!guide) {
                engine::Log::Error("bottom bar: the tutorial's panel could not be made; no battle guide");
                return;
            }
            guide->guideProgress = LocalDataManager::GetGuideProgress();
            // Saved progress is resumed as it stands. Only a fresh start gets a new progress at
            // guide 10 and sends the analytics event, so resuming is not tracked as another
            // beginning.
            if (guide->guideProgress) {
                guide->RestartGuide();
                return;
            }
            GuideProgress progress;
            progress.currentGuideId = 10;
            guide->guideProgress = progress;
            AnalyticsEvents::TrackBeginGuide(1);
            guide->StartGuide(10);
            return;
        }
    }
    if (ui) ui->OpenUI("UI_map");
}

void UI_MainMenu_Bottom::Click_Hero() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI("UI_hero_mainmenu");
}

// Without a UIManager the bar stays as it is; hiding it with no build menu on top would leave the
// player without buttons.
void UI_MainMenu_Bottom::Click_Building() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_BuildingList::uiname);
    if (UI_BuildingList* menu = UI_BuildingList::Instance()) menu->ChooseType(0);
    ui->ShowTitle(TextConstant::bottom_btnname_build().value_or(""));
    Hide();
}

// Switches objects on and the toggle pair to its closed look, but plays no fold. After Hide both
// groups are already in their folded states, which matches that look.
void UI_MainMenu_Bottom::Show() {
    SetShown(btn_choosetype, true);
    SetShown(btn_main, true);
    SetShown(btn_showmenu, true);
    SetShown(btn_hidemenu, false);
    SetShown(showBagBtn, true);
    SetShown(btnExtendArea, true);
    SetShown(bagToggle, true);
}

void UI_MainMenu_Bottom::Hide() {
    SetShown(btn_choosetype, false);
    SetShown(btn_main, false);
    SetShown(btn_showmenu, true);
    SetShown(btn_hidemenu, false);
    // Brings the building kinds back to their folded state, in step with the toggle pair reset
    // just above.
    if (Animator* anim = animator_mainmenu.Get()) anim->CrossFade(hidemainmenu, 0);
    SetShown(showBagBtn, false);
    SetShown(btnExtendArea, false);
    // An unfolded bag group folds in; its toggle goes with the main buttons.
    if (Toggle* t = bagToggle.Get()) {
        // Folding only an open group matters because the hiding clip starts at full size: played
        // on a closed group it would make it flash up before shrinking. The toggle is cleared
        // without notifying and the fold called directly, so it runs once.
        if (t->isOn()) {
            t->SetIsOnWithoutNotify(false);
            OnBagBtnChange(false);
        }
        t->gameObject()->SetActive(false);
    }
}

void UI_MainMenu_Bottom::ShowEditButtons() {
    SetShown(btn_showmenu, false);
    SetShown(btn_hidemenu, true);
    if (Animator* anim = animator_mainmenu.Get()) anim->CrossFade(showmainmenu, 0);
}

void UI_MainMenu_Bottom::HideEditButtons() {
    SetShown(btn_showmenu, true);
    SetShown(btn_hidemenu, false);
    if (Animator* anim = animator_mainmenu.Get()) anim->CrossFade(hidemainmenu, 0);
}

// Goes over all stages each time instead of using the id, so the tip stays on while at least one
// stage waits and goes off when none does. Empty entries are skipped, and without a player the tip
// is hidden.
void UI_MainMenu_Bottom::ShowOnhookFinishTip(int32_t) {
    bool waiting = false;
    if (PlayerData* player = GameMain::player.get())
        for (const auto& stage : player->mapcopylevels)
            if (stage && stage->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER) waiting = true;
    SetShown(OnhookTip, waiting);
}

void UI_MainMenu_Bottom::ClickBag() {
    // The group folds in first.
    if (Animator* anim = animatorBagAndExtendArea.Get()) anim->CrossFade(baghide, 0);
    // Cleared without notifying, since the listener set in Start would play the fold a second
    // time.
    if (Toggle* t = bagToggle.Get()) t->SetIsOnWithoutNotify(false);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_bag::UINAME, {[] {
                   if (UIManager* m = UIManager::Instance()) m->HideTitle();
               }});
    if (UI_bag* bag = UI_bag::Instance()) bag->Init();
    ui->ShowTitle(TextConstant::mainmenu_baglabel().value_or(""));
}

// Called by the toggle's listener and directly by Hide. Unfolding also switches the edit button
// on, in case it was left inactive; folding leaves both buttons active and relies on the clip's
// scale and alpha of 0.
void UI_MainMenu_Bottom::OnBagBtnChange(bool isOn) {
    Animator* anim = animatorBagAndExtendArea.Get();
    if (isOn) {
        if (Button* edit = btnExtendArea.Get()) edit->gameObject()->SetActive(true);
        if (anim) anim->CrossFade(bagshow, 0);
    } else if (anim) {
        anim->CrossFade(baghide, 0);
    }
}

void UI_MainMenu_Bottom::OnClickMapEditor() { MapControl::SetMapModleEditorState(true); }

void UI_MainMenu_Bottom::ShowGetNewEuipRedTip(bool isShow) {
    Button* bag = showBagBtn.Get();
    // The child count is checked because a bag button made without the layout may have no
    // children.
    if (bag && bag->gameObject()->childCount() > 0) bag->gameObject()->GetChild(0)->SetActive(isShow);
}

// Reads the mark's own active flag, as no copy is kept in the bar: without a bag button or its
// child the answer is false.
bool UI_MainMenu_Bottom::bagRedTip() const {
    Button* bag = showBagBtn.Get();
    return bag && bag->gameObject()->childCount() > 0 && bag->gameObject()->GetChild(0)->activeSelf();
}

void UI_MainMenu_Bottom::SetRedPointEnabled_Structures(bool enabled) {
    // The state is kept apart from the picture, so structuresRedPoint() answers correctly even
    // when the layout has no red point. The hero mark below works the same way.
    structuresRedPoint_ = enabled;
    if (GameObject* p = redPoint_Structures.Get()) p->SetActive(enabled);
}

void UI_MainMenu_Bottom::SetRedPointEnabled_Hero(bool enabled) {
    heroRedPoint_ = enabled;
    if (GameObject* p = redPoint_Hero.Get()) p->SetActive(enabled);
}
