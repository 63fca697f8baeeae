/*
 * Shows one bank's stored money against its limit and lets the player take the money out or
 * upgrade. Build creates the nodes, Start writes the fixed captions and connects the buttons, and
 * Init fills in everything that depends on the bank. The figures are a snapshot taken by Init, so
 * it has to run again after a change, as ClickTakeout does. Upgrading and closing are handed on to
 * BuildingPanelRules and UIManager.
 */
#include "panels/UI_build_bank.h"

#include "city/Bank.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"

using namespace engine;
using namespace engine::ui;
using herobuildings::Key;
using herobuildings::Label;
using herobuildings::Obj;

UI_build_bank* UI_build_bank::Instance() { return SoleInstance<UI_build_bank>::Get(); }

void UI_build_bank::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_bank>();
    // Taps beside the panel close it; none reaches the map.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1100, 700)));
    panel->TxtTitle = MakeText(body, "TxtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->BtnClose =
        MakeButton(body, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    panel->TxtLevel = Label(body, "TxtLevel", Place::At(Anchor::TopLeft, 200, 44, 40, -30), 28);
    panel->txtProsp = Label(body, "txtProsp", Place::At(Anchor::TopLeft, 200, 44, 240, -30), 28);
    MakeImage(body, "Icon", Place::At(Anchor::Left, 260, 260, 60, 40), "ui_icon_bank")->raycastTarget = false;
    panel->txtHadCountLabel =
        Label(body, "txtHadCountLabel", Place::At(Anchor::TopLeft, 240, 50, 380, -160), 30, Anchor::Left);
    panel->TxtMoney =
        Label(body, "TxtMoney", Place::At(Anchor::TopLeft, 400, 50, 640, -160), 34, Anchor::Left);
    panel->txtLimitLabel =
        Label(body, "txtLimitLabel", Place::At(Anchor::TopLeft, 240, 50, 380, -240), 30, Anchor::Left);
    // Has the same place and size as LimitImage, so it serves as the empty track behind the fill.
    MakeImage(body, "LimitBack", Place::At(Anchor::TopLeft, 600, 40, 380, -310), "ui_bar")->raycastTarget =
        false;
    panel->LimitImage = MakeFill(body, "LimitImage", Place::At(Anchor::TopLeft, 600, 40, 380, -310),
                                 "ui_bar_fill", Image::FillMethod::Horizontal, 0);
    // The two limit texts sit in one place: plain below the limit, red at it.
    panel->LimitCount[0] = MakeText(body, "LimitCount0", Place::At(Anchor::TopLeft, 400, 50, 640, -240), "",
                                    30, th.textLight, Anchor::Left);
    panel->LimitCount[1] = MakeText(body, "LimitCount1", Place::At(Anchor::TopLeft, 400, 50, 640, -240), "",
                                    30, Color::FromHex(0xE0523A), Anchor::Left);
    // This button and BtnUpgrade are made without a caption; Start writes both.
    Button* take = MakeButton(body, "BtnTackout", Place::At(Anchor::BottomRight, 260, 96, -340, 30), "");
    panel->BtnTackout = take;
    panel->txtTackout = LabelOf(take);
    panel->BtnUpgrade = MakeButton(body, "BtnUpgrade", Place::At(Anchor::BottomRight, 260, 96, -50, 30), "");
    GameObject* remind = Obj(MakeNode(body, "go_Remind", Place::TopStrip(50, 40, -90)));
    Label(remind, "Text", Place::Fill(), 26);
    remind->SetActive(false);
    panel->go_Remind = remind;
}

void UI_build_bank::Awake() { SoleInstance<UI_build_bank>::Claim(this); }

// Sets only what is the same for every bank, so none of it needs repeating in Init.
void UI_build_bank::Start() {
    SetText(TxtTitle.Get(), Key(TextConstant::banktitle()));
    SetText(txtHadCountLabel.Get(), Key(TextConstant::bankhadcoinslabel()));
    SetText(txtLimitLabel.Get(), Key(TextConstant::banklimitlabel()));
    SetText(txtTackout.Get(), Key(TextConstant::banktakeout()));
    SetText(LabelOf(BtnUpgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
    Handle<UI_build_bank> self(this);
    // Wraps a member function as a button callback. The callback holds copies of the handle and
    // the function pointer, because it outlives this call, and it looks the panel up at each
    // press, doing nothing once the panel is gone.
    auto on = [self](void (UI_build_bank::*fn)()) {
        return [self, fn] {
            if (UI_build_bank* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(BtnClose.Get(), on(&UI_build_bank::ClickClose));
    SetButton(btnClose_Back.Get(), on(&UI_build_bank::ClickClose));
    SetButton(BtnTackout.Get(), on(&UI_build_bank::ClickTakeout));
    SetButton(BtnUpgrade.Get(), on(&UI_build_bank::ClickUpgrade));
}

// Can be called repeatedly, for the same bank or another one. A null building leaves the panel as
// it was; a missing template counts as prosperity 0 and limit 0.
void UI_build_bank::Init(Bank* building) {
    if (!building) return;
    bank = building;
    const BuildingTemplate* t = building->Template();
    SetText(txtProsp.Get(), "+" + std::to_string(t ? t->addProsperity : 0));
    // A template without a next level ("none" in the data is -1, or 0) cannot be pressed.
    BuildingPanelRules::SetUpgradeButton(BtnUpgrade.Get(), building);
    // Set after SetUpgradeButton so that this line has the last word on whether the button can be
    // pressed.
    if (Button* up = BtnUpgrade.Get()) up->interactable = !BuildingPanelRules::IsTopLevel(building);
    // Both amounts are read once here and used for the bar and the texts below, so these agree
    // with each other.
    myMoney = building->TempCoinCount();
    limitMoney = t ? t->stock : 0;
    // A stock of 0 shows a full bar.
    if (Image* bar = LimitImage.Get()) bar->fillAmount = Bank::SignFill(myMoney, limitMoney);
    SetText(TxtLevel.Get(), building->Data().level);
    SetText(TxtMoney.Get(), myMoney);
    for (size_t i = 0; i < LimitCount.size(); ++i)
        if (Text* text = LimitCount[i].Get()) {
            // The two conditions are opposites, so exactly one text is visible. With a limit of
            // 500, 499 shows the plain one and 500 the red one; a limit of 0 shows the red one
            // even for an empty bank. Both texts carry the limit, not the stored amount.
            text->gameObject()->SetActive(i == 0 ? myMoney < limitMoney : myMoney >= limitMoney);
            text->SetText(std::to_string(limitMoney));
        }
}

void UI_build_bank::ClickTakeout() {
    Bank* building = bank.Get();
    if (!building) return;
    // Init follows the take-out so that the amount, the bar and the choice of limit text are read
    // again from the bank.
    building->TakeOut();
    Init(building);
}

void UI_build_bank::ClickUpgrade() { BuildingPanelRules::ClickUpgrade(bank.Get()); }

// Both the X button and the backdrop end here. The panel is closed by name through the manager,
// and without a manager the press does nothing.
void UI_build_bank::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
