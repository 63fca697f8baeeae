/*
 * Builds the panel that lists an idle battle's possible drops and fills it from item ids. Build
 * lays out the widgets and keeps one inactive cell as a template, Start wires the closing buttons
 * and the texts, and Init picks the button set and clones the template for each id. Awake claims
 * the single instance that Instance hands out, so a caller opens the panel first and then reaches
 * Init through it.
 */
#include "panels/heroes/UI_pve_guaji_Produce.h"

#include "core/ui/UIManager.h"
#include "data/TextConstant.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/StageItems.h"

using namespace engine;
using namespace engine::ui;

namespace {
GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }
}  // namespace

UI_pve_guaji_Produce* UI_pve_guaji_Produce::Instance() { return SoleInstance<UI_pve_guaji_Produce>::Get(); }

void UI_pve_guaji_Produce::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_pve_guaji_Produce>();
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1000, 700)));
    panel->TxtTitle = MakeText(body, "TxtTitle", Place::TopStrip(70, 30, -10), "", th.titleSize);
    ScrollRect* list =
        MakeScrollGrid(body, "List", Place::Fill(40, 140, 40, 90), {170, 210}, {16, 16}, 5, "");
    panel->ItemList = list->content->gameObject();
    panel->ItemList.Get()->SetName("ItemList");
    GameObject* item = Obj(MakeImage(body, "GoItem", Place::Center(170, 210), "ui_slot"));
    // The order of these children is a contract: Init finds the icon as child 1 and the name as
    // child 0 of child 2, so a widget inserted earlier would shift both lookups.
    MakeImage(item, "Frame", Place::Fill(), "ui_frame")->raycastTarget = false;        // 0
    MakeImage(item, "Icon", Place::At(Anchor::Top, 130, 130, 0, -8), "ui_icon_item");  // 1
    GameObject* texts = Obj(MakeNode(item, "Texts", Place::BottomStrip(60)));          // 2
    MakeText(texts, "Name", Place::Fill(), "", 22, th.textLight);
    // The template stays inactive and outside the list; Init activates its clones.
    item->SetActive(false);
    panel->GoItem = item;
    panel->BtnOK = MakeButton(body, "BtnOK", Place::At(Anchor::Bottom, 260, 84, 0, 30), "");
    // This pair takes the same bottom strip as BtnOK, so the two must not show together; Init
    // keeps them exclusive.
    GameObject* pair = Obj(MakeNode(body, "BtnCancelGet", Place::At(Anchor::Bottom, 600, 84, 0, 30)));
    panel->BtnCancelGet = pair;
    panel->BtnCancel = MakeButton(pair, "BtnCancel", Place::At(Anchor::Left, 260, 84), "");
    panel->BtnGet = MakeButton(pair, "BtnGet", Place::At(Anchor::Right, 260, 84), "", "ui_button_green");
}

void UI_pve_guaji_Produce::Awake() { SoleInstance<UI_pve_guaji_Produce>::Claim(this); }

void UI_pve_guaji_Produce::Start() {
    // The callbacks hold a handle instead of a bare pointer, so a click that arrives after the
    // panel is gone finds null and does nothing.
    Handle<UI_pve_guaji_Produce> self(this);
    auto close = [self] {
        if (UI_pve_guaji_Produce* p = self.Get()) p->Close();
    };
    SetButton(BtnOK.Get(), close);
    SetButton(BtnCancel.Get(), close);
    SetButton(btnClose_Back.Get(), close);
    SetText(TxtTitle.Get(), Key(TextConstant::onhookmain_droptitle()));
    SetText(LabelOf(BtnOK.Get()), TextConstant::commonbtn_ok());
    SetText(LabelOf(BtnCancel.Get()), TextConstant::commonbtn_cancel());
    SetText(LabelOf(BtnGet.Get()), Key(TextConstant::onhookmain_getrewardbtn()));
}

void UI_pve_guaji_Produce::Init(int32_t type, const std::vector<int32_t>& itemIds) {
    // The type is compared with both constants separately, so a value that is neither hides both
    // button sets.
    SetActive(Obj(BtnOK.Get()), type == TYPE_OK);
    SetActive(BtnCancelGet.Get(), type == TYPE_CANCEL_GET);
    GameObject* list = ItemList.Get();
    GameObject* templateRow = GoItem.Get();
    if (!list || !templateRow) return;
    for (int32_t id : itemIds) {
        GameObject* row = GameObject::Instantiate(templateRow, list);
        row->SetLocalScale({1, 1, 1});
        row->SetActive(true);
        StageItems::Fill(row->GetChild(1), row->GetChild(2) ? row->GetChild(2)->GetChild(0) : nullptr, id);
    }
}

void UI_pve_guaji_Produce::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
