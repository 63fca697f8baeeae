/*
 * Asks the player to confirm a purchase, takes the price and then runs the buyer's callback. A
 * request enters through one of three opening methods, which store price, currency and callback
 * through Prepare and then either show the dialog or finish at once. OK checks that the purchase
 * still makes sense and that the balance suffices, then hides the dialog and hands over to Pay.
 * There is one set of request fields, so a new request replaces the previous one, and each opening
 * method resets the building and the condition before anything else.
 */
#include "panels/UI_build_submenu_speedup.h"

#include "city/Structure.h"
#include "core/GameMain.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"

using namespace engine;
using namespace engine::ui;

namespace {
GameObject* Obj(Component* c) { return c->gameObject(); }

// A text that has no value is shown as an empty string; without a UI manager the message is
// dropped.
void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(text.value_or(""));
}
}  // namespace

UI_build_submenu_speedup* UI_build_submenu_speedup::Instance() {
    return SoleInstance<UI_build_submenu_speedup>::Get();
}

UI_build_submenu_speedup* UI_build_submenu_speedup::Build(GameObject* root) {
    const Theme& th = Theme::Get();
    AwakeBatch batch;
    RectTransform* node = MakeNode(root, UINAME, Place::Fill());
    GameObject* d = Obj(node);
    auto* dialog = d->AddComponent<UI_build_submenu_speedup>();
    // Made hidden: see-through and letting every tap through until a caller asks.
    ui::CanvasGroup* group = AddCanvasGroup(d, 0);
    group->interactable = false;
    group->blocksRaycasts = false;
    dialog->canvasGroup = group;
    // While it asks, nothing behind it takes a tap.
    Button* back = MakeButton(d, "btnClose_Back", Place::Fill(), "", "ui_dim");
    // The backdrop is a full-size button used only for its taps, so its label is switched off.
    Obj(LabelOf(back))->SetActive(false);
    dialog->btnClose_Back = back;

    GameObject* p = Obj(MakePanel(d, "Panel", Place::Center(780, 470)));
    Text* title = MakeText(p, "txtTitle", Place::TopStrip(70, 0, -12), "", th.titleSize, th.textLight);
    AddOutline(title);
    dialog->txtTitle = title;
    Text* hint = MakeText(p, "TxtHint", Place::Fill(50, 210, 50, 96), "", 30, th.parchment, Anchor::Center);
    dialog->TxtHint = hint;
    dialog->priceItemIcon =
        MakeImage(p, "priceItemIcon", Place::At(Anchor::Bottom, 56, 56, -60, 150), "ui_diamond");
    dialog->text_cost = MakeText(p, "text_cost", Place::At(Anchor::Bottom, 140, 56, 50, 150), "0", 36,
                                 th.brassLight, Anchor::Left);
    Toggle* noPopup = MakeToggle(p, "toggle_noPopup", Place::At(Anchor::BottomLeft, 420, 48, 50, 104), "");
    dialog->toggle_noPopup = noPopup;
    // The label is found by the child name "Label", so it depends on the name MakeToggle gives
    // that child.
    dialog->txtOkLabel = FindIn<Text>(Obj(noPopup), "Label");
    dialog->btn_cancel =
        MakeButton(p, "btn_cancel", Place::At(Anchor::BottomLeft, 240, 80, 80, 18), "", "ui_button");
    dialog->btn_ok =
        MakeButton(p, "btn_ok", Place::At(Anchor::BottomRight, 240, 80, -80, 18), "", "ui_button_teal");
    return dialog;
}

void UI_build_submenu_speedup::Awake() {
    UI_PermanentBase::Awake();
    SoleInstance<UI_build_submenu_speedup>::Claim(this);
}

// Build leaves the captions empty; they are filled in here, after the dialog is hidden and its
// controls are connected.
void UI_build_submenu_speedup::Start() {
    OnUIDisable();
    gameObject()->SetLocalPosition({0, 0, 0});
    // The listeners capture a handle instead of a bare pointer, so a click that comes after the
    // dialog is gone does nothing.
    Handle<UI_build_submenu_speedup> self(this);
    if (Toggle* t = toggle_noPopup.Get())
        t->onValueChanged.AddListener([self](bool on) {
            if (UI_build_submenu_speedup* d = self.Get()) d->toggleClick(on);
        });
    // Old listeners are removed first so that one click makes one call; for OK a second listener
    // could mean a second payment.
    auto bind = [self](Button* b, void (UI_build_submenu_speedup::*method)()) {
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, method] {
            if (UI_build_submenu_speedup* d = self.Get()) (d->*method)();
        });
    };
    bind(btnClose_Back.Get(), &UI_build_submenu_speedup::btnClick_Cancel);
    bind(btn_cancel.Get(), &UI_build_submenu_speedup::btnClick_Cancel);
    bind(btn_ok.Get(), &UI_build_submenu_speedup::btnClick_Ok);
    if (Button* ok = btn_ok.Get()) LabelOf(ok)->SetText(TextConstant::commonbtn_ok());
    if (Button* cancel = btn_cancel.Get()) LabelOf(cancel)->SetText(TextConstant::commonbtn_cancel());
    if (Text* label = txtOkLabel.Get())
        label->SetText(TextConstant::common_submenu_speeduplabel().value_or(""));
    if (Text* title = txtTitle.Get()) title->SetText(TextConstant::commonTip().value_or(""));
}

// Both conditions must hold: a dialog that is visible but lets taps through does not count as
// shown.
bool UI_build_submenu_speedup::IsShown() const {
    auto* g = canvasGroup.Get();
    return g && g->alpha > 0 && g->blocksRaycasts;
}

// A balance equal to the price is enough: at a price of 50, 50 diamonds pass and 49 give the
// toast. Without a player the answer is false and no toast appears.
bool UI_build_submenu_speedup::CanPay() const {
    const PlayerData* player = GameMain::player.get();
    if (!player) return false;
    if (costItemId == GameConfig::DIAMONDID && player->diamond < cost) {
        Toast(TextConstant::NotEnoughDiamon());
        return false;
    }
    if (costItemId == GameConfig::GOLDCOINID && player->goldCoin < cost) {
        Toast(TextConstant::NotEnoughCoin());
        return false;
    }
    return true;
}

void UI_build_submenu_speedup::Pay() {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    // When Open pays without asking, this is the first time the condition is tested; after OK it
    // is a second test, just before the charge.
    if (stillWanted_ && !stillWanted_()) {
        _action = nullptr;
        stillWanted_ = nullptr;
        Toast(TextConstant::CannotSpeedUp());
        return;
    }
    stillWanted_ = nullptr;
    bool paid = costItemId == GameConfig::DIAMONDID    ? player->DelDiamond(cost)
                : costItemId == GameConfig::GOLDCOINID ? player->DelGoldCoin(cost)
                                                       : true;
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // this dialog again does not have its new request wiped afterwards.
    Action action = std::move(_action);
    _action = nullptr;
    if (!paid) return;  // the balance was checked just before: nothing is given unpaid
    if (action) action();
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddStructureSpeedup(1);
}

bool UI_build_submenu_speedup::Prepare(int32_t itemId, int32_t price, const std::string& hintText,
                                       Action action) {
    // Price and currency must be stored before CanPay, which reads them from the members. The
    // callback is stored only once the balance has passed.
    cost = price;
    costItemId = itemId;
    if (Text* hint = TxtHint.Get()) hint->SetText(hintText);
    if (!CanPay()) return false;
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
    if (Image* icon = priceItemIcon.Get(); icon && item)
        icon->sprite = ResourcesManager::LoadIconSprite(item->icon);
    _action = std::move(action);
    return true;
}

void UI_build_submenu_speedup::Ask() {
    if (Text* price = text_cost.Get()) price->SetText(std::to_string(cost));
    OnUIEnable();
}

void UI_build_submenu_speedup::Open(int32_t itemId, int32_t cost_, const std::string& hintText, Action action,
                                    std::function<bool()> stillWanted) {
    // A building left from an earlier request would otherwise be tested by btnClick_Ok and could
    // block this purchase.
    curStructure = nullptr;
    stillWanted_ = std::move(stillWanted);
    if (!Prepare(itemId, cost_, hintText, std::move(action))) return;
    // Either condition alone skips the question. With ShowHint true and no tutorial running,
    // control goes on to Ask and waits for a button.
    if (!ShowHint || PlayerDataHooks::IsGuideRunning()) {
        Pay();
        return;
    }
    Ask();
}

void UI_build_submenu_speedup::ShowForProduceUpdate(int32_t cost_, const std::string& hintText,
                                                    Action action) {
    curStructure = nullptr;
    stillWanted_ = nullptr;
    if (!Prepare(GameConfig::DIAMONDID, cost_, hintText, std::move(action))) return;
    Ask();
}

void UI_build_submenu_speedup::OpenForStructureSpeedup(Structure* structure, int32_t cost_,
                                                       const std::string& hintText, Action action) {
    curStructure = structure;
    stillWanted_ = nullptr;
    if (!Prepare(GameConfig::DIAMONDID, cost_, hintText, std::move(action))) return;
    if (PlayerDataHooks::IsGuideRunning()) {
        // The tutorial's speed-up is free.
        Action free = std::move(_action);
        _action = nullptr;
        if (free) free();
        if (QuestionManager* quests = QuestionManager::Instance()) quests->AddStructureSpeedup(1);
        return;
    }
    Ask();
}

void UI_build_submenu_speedup::btnClick_Ok() {
    // The building may have finished while the dialog asked: then there is nothing to buy.
    if (Structure* s = curStructure.Get(); s && !s->IsCreatingAnimState() && !s->IsUpgradingAnimState()) {
        Toast(TextConstant::CannotSpeedUp());
        return;
    }
    if (stillWanted_ && !stillWanted_()) {
        OnUIDisable();
        _action = nullptr;
        stillWanted_ = nullptr;
        Toast(TextConstant::CannotSpeedUp());
        return;
    }
    if (!CanPay()) return;  // the dialog stays open
    // Hiding comes before Pay because the callback may open the dialog again, and hiding
    // afterwards would close that new request.
    OnUIDisable();
    Pay();
    if (UIManager* ui = UIManager::Instance()) ui->DelayClick();
}

void UI_build_submenu_speedup::btnClick_Cancel() {
    OnUIDisable();
    // Dropping the callback also releases whatever it captured.
    _action = nullptr;
    if (UIManager* ui = UIManager::Instance()) ui->DelayClick();
}

// The box means "do not ask", so the value is inverted: ticked gives ShowHint false. It takes
// effect at the tick, even if the player then cancels.
void UI_build_submenu_speedup::toggleClick(bool choosed) { ShowHint = !choosed; }
