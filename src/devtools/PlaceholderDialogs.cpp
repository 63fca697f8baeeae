/*
 * Builds two item dialogs from code and registers their builders as templates for the panel
 * manager. Each Build makes the node tree and stores handles to the parts on the dialog component;
 * Awake then claims the sole instance, and Start connects buttons and calls Init to write the
 * texts. The setters reach the parts of a cell, slot or hint by child index, so the order in which
 * Build creates children must match the indices used there. Clicks end in a log line and a request
 * to the panel manager to close the dialog by its name.
 */
#include "devtools/PlaceholderDialogs.h"

#include "core/GameTools.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

std::string PlaceholderGetPathText() {
    std::string text = "道具出处1";
    // The heading has no line break, so the first repeat continues on its line: the result is 30
    // lines in all, with a break after the last.
    for (int k = 0; k < 30; ++k) text += "道具出处的测试文字\n";
    return text;
}

namespace {

constexpr const char* kOkLog = "ClickOk>>>>>>>>>>>>>>>>";
constexpr const char* kCloseLog = "ClickClose--------------------";

// An item cell: background, picture, quality frame (a child per quality), stars, count.
GameObject* ItemCell(GameObject* parent, bool starsAndCount) {
    // Creation order fixes the child indices the setters use: 0 Back, 1 Icon, 2 Quality, 3 Stars,
    // 4 Count. Without starsAndCount the cell ends at index 2. Add new children at the end, or
    // change the setters as well.
    RectTransform* cell = MakeNode(parent, "GoItem", Place::At(Anchor::TopLeft, 150, 150, 40, -110));
    GameObject* c = cell->gameObject();
    MakeImage(c, "Back", Place::Fill(), "ui_frame");
    MakeImage(c, "Icon", Place::Fill(14), "ui_icon_item");
    RectTransform* frames = MakeNode(c, "Quality", Place::Fill());
    // All six frames start hidden, so a new cell shows no quality until SetQuality is called.
    // Frame q1 is child 0 and q6 is child 5.
    for (int q = 1; q <= 6; ++q)
        MakeImage(frames->gameObject(), "q" + std::to_string(q), Place::Fill(),
                  "ui_frame_q" + std::to_string(q))
            ->gameObject()
            ->SetActive(false);
    if (starsAndCount) {
        RectTransform* stars = MakeNode(c, "Stars", Place::At(Anchor::Bottom, 140, 24, 0, 6));
        // Stars are 24 wide and 27 apart, at x = 4, 31, 58, 85 and 112; the last ends at 136,
        // inside the 140 wide row. They start hidden too.
        for (int s = 0; s < 5; ++s)
            MakeImage(stars->gameObject(), "s" + std::to_string(s),
                      Place::At(Anchor::Left, 24, 24, 4 + 27.0f * s), "ui_icon_star")
                ->gameObject()
                ->SetActive(false);
        MakeText(c, "Count", Place::At(Anchor::BottomRight, 90, 30, -6, 4), "", 22, Theme::Get().textLight,
                 Anchor::Right);
    }
    return c;
}

Text* Line(GameObject* parent, const std::string& name, float y, float x = 220) {
    return MakeText(parent, name, Place::At(Anchor::TopLeft, 520, 34, x, y), "", 24, Theme::Get().textLight,
                    Anchor::Left);
}

// The how-to-obtain view: a scroll view with one text that grows with its lines.
ScrollRect* GetPathView(GameObject* parent, Handle<Text>& text) {
    ScrollRect* view =
        MakeScrollList(parent, "scrollRect", Place::At(Anchor::Top, 760, 250, 0, -330), true, 0, "ui_panel");
    // The text goes under the view's content node, the part that scrolls. Its handle is passed
    // back through the parameter because Init needs both the view and the text.
    Text* t = MakeText(view->content->gameObject(), "TxtItemGetPath", Place::Center(740, 1200), "", 22,
                       Theme::Get().textLight, Anchor::TopLeft);
    text = t;
    return view;
}

}  // namespace

// ---------------------------------------------------------------- the equipment dialog

UI_BuyorSell_equip* UI_BuyorSell_equip::Instance() { return SoleInstance<UI_BuyorSell_equip>::Get(); }

void UI_BuyorSell_equip::Build(GameObject& root) {
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    // The component is added before the children so that each handle can be stored on it as its
    // part is made. Start reads the button handles, so they have to be filled by then.
    auto* d = root.AddComponent<UI_BuyorSell_equip>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0, 0, 0, 0.55f));
    Image* plate = MakePanel(&root, "Plate", Place::Center(860, 760));
    GameObject* p = plate->gameObject();
    // This handle is not among the dialog's own members; it comes from UIBase.
    d->btnClose_Back = MakeButton(p, "BtnBack", Place::At(Anchor::TopRight, 70, 70, -14, -14), "X");
    d->GoItem = ItemCell(p, true);
    d->TxtItemName = Line(p, "TxtItemName", -110);
    d->TxtItemType = Line(p, "TxtItemType", -146);
    d->TxtItemLevel = Line(p, "TxtItemLevel", -182);
    d->TxtPropertiesNormal = Line(p, "TxtPropertiesNormal", -218);
    d->TxtPropertiesAttach = Line(p, "TxtPropertiesAttach", -254);
    d->scrollRect = GetPathView(p, d->TxtItemGetPath);
    d->TxtPrice = Line(p, "TxtPrice", -600, 60);
    d->BtnOk = MakeButton(p, "BtnOk", Place::At(Anchor::Bottom, 240, 80, -150, 30), "确定 OK");
    d->BtnClose = MakeButton(p, "BtnClose", Place::At(Anchor::Bottom, 240, 80, 150, 30), "取消 Cancel");
}

// From here on Instance() finds this dialog.
void UI_BuyorSell_equip::Awake() { SoleInstance<UI_BuyorSell_equip>::Claim(this); }

void UI_BuyorSell_equip::Start() {
    // The click handlers hold a handle instead of this, so a click that arrives after the dialog
    // is destroyed does nothing.
    Handle<UI_BuyorSell_equip> self(this);
    SetButton(BtnOk.Get(), [self] {
        if (auto* d = self.Get()) d->ClickOK();
    });
    SetButton(BtnClose.Get(), [self] {
        if (auto* d = self.Get()) d->ClickClose();
    });
    SetButton(btnClose_Back.Get(), [self] {
        if (auto* d = self.Get()) d->ClickClose();
    });
    Init();
}

void UI_BuyorSell_equip::Init() {
    // The test text replaces {0} in GetPathTitle and so takes on the size and colour tags around
    // it.
    SetScrollViewText(scrollRect.Get(), TxtItemGetPath.Get(),
                      FormatText(GetPathTitle, PlaceholderGetPathText()));
}

void UI_BuyorSell_equip::SetItemIcon(SpritePtr icon, int quality, int stars, int count) {
    GameObject* cell = GoItem.Get();
    if (!cell) return;
    // Indices follow the creation order in ItemCell; index 0, the background, is left alone.
    SetImage(RectTransform::Of(GameTools::GetChildTrans(cell, 1)), std::move(icon));
    SetQuality(GameTools::GetChildTrans(cell, 2), quality);
    SetStars(GameTools::GetChildTrans(cell, 3), stars);
    // A count of 3 reads "X3"; a count of 1 is written as well, as "X1".
    SetText(GameTools::GetChildTrans(cell, 4), FormatText("X{0}", count));
}

void UI_BuyorSell_equip::ClickOK() {
    Log::Info(kOkLog);
    // Without a UIManager the click is only logged.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_BuyorSell_equip::ClickClose() {
    Log::Info(kCloseLog);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

// ---------------------------------------------------------------- the drawing dialog

UI_use_drawing* UI_use_drawing::Instance() { return SoleInstance<UI_use_drawing>::Get(); }

void UI_use_drawing::Build(GameObject& root) {
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* d = root.AddComponent<UI_use_drawing>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0, 0, 0, 0.55f));
    Image* plate = MakePanel(&root, "Plate", Place::Center(860, 860));
    GameObject* p = plate->gameObject();
    d->btnClose_Back = MakeButton(p, "BtnBack", Place::At(Anchor::TopRight, 70, 70, -14, -14), "X");
    // A cell without stars and count, so only child indices 0 to 2 exist in it.
    d->GoItem = ItemCell(p, false);
    d->TxtItemName = Line(p, "TxtItemName", -110);
    d->TxtItemType = Line(p, "TxtItemType", -146);
    d->TxtItemClazz = Line(p, "TxtItemClazz", -182);
    d->TxtPropertiesNormal = Line(p, "TxtPropertiesNormal", -218);
    d->TxtPropertiesAttach = Line(p, "TxtPropertiesAttach", -254);
    d->scrollRect = GetPathView(p, d->TxtItemGetPath);
    RectTransform* slots = MakeNode(p, "metrials", Place::At(Anchor::Top, 760, 120, 0, -600));
    // Slots are 120 wide and start at x = 20, 210, 400 and 590; the last ends at 710, inside the
    // row's 760.
    for (int k = 0; k < 4; ++k) {
        RectTransform* slot =
            MakeNode(slots->gameObject(), "slot", Place::At(Anchor::Left, 120, 120, 20 + 190.0f * k));
        // The Cell node is child 0 of the slot, with Amount as its child 0 and Icon as its child
        // 1. SetMetrialInfo depends on this nesting and order.
        Image* inner = MakeImage(slot->gameObject(), "Cell", Place::Fill(), "ui_frame");
        MakeText(inner->gameObject(), "Amount", Place::At(Anchor::Bottom, 110, 30, 0, 2), "", 20);
        // The picture lies over the slot's frame; with raycastTarget off it does not catch the
        // pointer itself.
        MakeImage(inner->gameObject(), "Icon", Place::Fill(16), "ui_icon_item")->raycastTarget = false;
        d->metrials.emplace_back(slot->gameObject());
    }
    d->TxtPrice = Line(p, "TxtPrice", -730, 60);
    d->TxtMakePrice = Line(p, "TxtMakePrice", -730, 440);
    d->BtnSell = MakeButton(p, "BtnSell", Place::At(Anchor::Bottom, 220, 80, -250, 24), "出售 Sell");
    d->BtnMake = MakeButton(p, "BtnMake", Place::At(Anchor::Bottom, 220, 80, 0, 24), "制作 Make");
    d->BtnClose = MakeButton(p, "BtnClose", Place::At(Anchor::Bottom, 220, 80, 250, 24), "取消 Cancel");
    // The hint's children are 0 Name, 1 Rule and 2 GetPath. The rule between the two texts is why
    // SetHintInfo writes to 0 and 2.
    Image* hint = MakePanel(p, "GoHint", Place::Center(320, 160), "ui_panel_parchment");
    MakeText(hint->gameObject(), "Name", Place::TopStrip(40, 0, -6), "", 24, Theme::Get().textDark);
    MakeImage(hint->gameObject(), "Rule", Place::At(Anchor::Top, 280, 2, 0, -48), Theme::Get().copper);
    MakeText(hint->gameObject(), "GetPath", Place::Fill(12, 10, 12, 56), "", 20, Theme::Get().textDark,
             Anchor::TopLeft);
    d->GoHint = hint->gameObject();
}

void UI_use_drawing::Awake() { SoleInstance<UI_use_drawing>::Claim(this); }

void UI_use_drawing::Start() {
    Handle<UI_use_drawing> self(this);
    SetButton(BtnSell.Get(), [self] {
        if (auto* d = self.Get()) d->ClickOK();
    });
    SetButton(BtnClose.Get(), [self] {
        if (auto* d = self.Get()) d->ClickClose();
    });
    SetButton(btnClose_Back.Get(), [self] {
        if (auto* d = self.Get()) d->ClickClose();
    });
    // The hint stays hidden until OnPointerDown shows it.
    SetActive(GoHint.Get(), false);
    Init();
}

void UI_use_drawing::Init() {
    // The language text has no {0}: the view shows its title alone.
    SetScrollViewText(
        scrollRect.Get(), TxtItemGetPath.Get(),
        FormatText(TextConstant::GetPathTitleWithColor().value_or(""), PlaceholderGetPathText()));
    // Build gives every slot the same name, "slot"; here they become "0" to "3", so a slot's name
    // tells its index.
    for (size_t k = 0; k < metrials.size(); ++k)
        if (GameObject* slot = metrials[k].Get()) slot->SetName(std::to_string(k));
}

// Takes the same arguments as the other dialog's method, but leaves stars and count unnamed
// because this cell has no nodes for them.
void UI_use_drawing::SetItemIcon(SpritePtr icon, int quality, int, int) {
    GameObject* cell = GoItem.Get();
    if (!cell) return;
    SetImage(RectTransform::Of(GameTools::GetChildTrans(cell, 1)), std::move(icon));
    SetQuality(GameTools::GetChildTrans(cell, 2), quality);
}

void UI_use_drawing::SetHintInfo(const std::string& name, const std::string& getpath) {
    GameObject* hint = GoHint.Get();
    SetText(hint, 0, name);
    SetText(hint, 2, getpath);
}

void UI_use_drawing::SetMetrialInfo(GameObject* metrial, int num, SpritePtr icon) {
    // The caller passes the slot; the amount and picture are one level down, in its Cell. The
    // amount is written as a bare number, without the "X" of the item count.
    GameObject* cell = GameTools::GetChildTrans(metrial, 0);
    SetText(cell, 0, std::to_string(num));
    SetImage(cell, 1, std::move(icon));
}

void UI_use_drawing::OnPointerDown(GameObject* go) {
    GameObject* hint = GoHint.Get();
    if (!go || !hint) return;
    // Above the pressed slot, raised by the hint's own height.
    Vector3 at = go->position();
    RectTransform* r = RectTransform::Of(hint);
    // The rect's height is in the hint's local units, and the world scale converts it for use with
    // a world position: 160 high at a scale of 0.01 gives 1.6. With no RectTransform the height is
    // 0 and the hint sits at the slot's own position.
    float height = r ? r->size().y * hint->lossyScale().y : 0;
    hint->SetPosition({at.x, at.y + height, at.z});
    // Shown only after it has been moved, so it does not appear at the place of an earlier press.
    hint->SetActive(true);
}

// Hides the hint whichever object the pointer is released on.
void UI_use_drawing::OnPointerUp(GameObject*) { SetActive(GoHint.Get(), false); }

void UI_use_drawing::ClickOK() {
    Log::Info(kOkLog);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_use_drawing::ClickClose() {
    Log::Info(kCloseLog);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

namespace devtools {

void RegisterPlaceholderDialogs() {
    // The key ends in the same UINAME that the click handlers pass to CloseUI, so opening and
    // closing use one name. Build is passed as a function; nothing is built here.
    Templates::Register(GameConfig::ResoucePath + GameConfig::UIPath + UI_BuyorSell_equip::UINAME,
                        UI_BuyorSell_equip::Build);
    Templates::Register(GameConfig::ResoucePath + GameConfig::UIPath + UI_use_drawing::UINAME,
                        UI_use_drawing::Build);
}

}  // namespace devtools
