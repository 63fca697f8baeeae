/*
 * Runs the sliding advert offer and the plain buttons that advertise one buff family. The offer is
 * a small state machine: Update counts showTime down, updateState picks the next state when it
 * runs out, and setState resets the countdown and moves the button in or out. A tap sets isshow to
 * false, which stops the countdown until the confirm dialog is answered. The family buttons keep
 * no such state; they pass their structureType to two static functions, one to show the advert and
 * one to start the buff.
 */
#include "panels/heroes/UI_Ads_Button.h"

#include <algorithm>

#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_hh_submenu_warm.h"

using namespace engine;
using namespace engine::ui;

namespace {

std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Slots 0 to 2 and 3 to 5 share the same three labels, and entry 0 of the tab list is skipped:
// slot 4 gives 4 % 3 + 1 = 2. A list that is too short gives an empty label.
std::string FamilyLabel(int32_t slot) {
    const std::vector<std::string> tabs = TextConstant::buildmenu_tabLabels();
    const size_t i = static_cast<size_t>(slot % 3 + 1);
    return i < tabs.size() ? tabs[i] : "";
}

}  // namespace

// ---------------------------------------------------------------- the offer button

void UI_Ads_Button::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Apply(Place::At(Anchor::Left, 110, 110));
    auto* offer = root.AddComponent<UI_Ads_Button>();
    offer->btn = &root;
    Image* image = MakeImage(&root, "BtnShowAds", Place::Fill(), offer->iconSprites[0]);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    offer->BtnShowAds = button;
    offer->BtnImg = image;
    auto* anim = root.AddComponent<Animator>();
    // Sliding in it sways; once in, it stands still.
    AnimationClip sway(animname, true);
    // The first and last keys are equal, so a repeat of the clip starts without a jump. Show
    // selects both states by name, so the names here and there must agree.
    sway.Track(ClipProperty::LocalRotation,
               {ClipKey(0, {0, 0, -8}), ClipKey(0.25f, {0, 0, 8}), ClipKey(0.5f, {0, 0, -8})});
    anim->AddState(std::move(sway));
    anim->AddState(AnimationClip("stop", false));
    offer->animator = anim;
}

// Read afresh on each use, so a moved anchor counts from the next slide; without a manager or an
// anchor the button rests at x = 110, y = 0.
Vector3 UI_Ads_Button::Anchor() const {
    UIManager* ui = UIManager::Instance();
    GameObject* anchor = ui ? ui->AdsSpeedupBtn0Pos.Get() : nullptr;
    return anchor ? anchor->position() : Vector3(110, 0, 0);
}

void UI_Ads_Button::PutAway() {
    if (GameObject* b = btn.Get()) {
        // The sway can leave the button tilted by up to 8 degrees, so the rotation is cleared
        // along with the move.
        b->SetLocalEulerAngles({0, 0, 0});
        b->SetPosition({-50, Anchor().y, 0});
    }
}

void UI_Ads_Button::Start() {
    Handle<UI_Ads_Button> self(this);
    if (Button* b = BtnShowAds.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (UI_Ads_Button* o = self.Get()) o->Click_ShowAds();
        });
    }
}

void UI_Ads_Button::Update() {
    if (state == STATE_WAIT) {
        // The first offer waits for the city: behind the loading window it would run out
        // unseen, and its periods keep time with the city's from there on.
        GameMain* main = GameMain::Instance();
        if (main && main->IsSpawnMapsStep()) return;
        isshow = true;
        setState(STATE_SHOW, 0);
    }
    if (!isshow) return;
    showTime -= Time::deltaTime();
    if (showTime < 0) updateState();
}

// Called when the countdown has run out. A shown offer always hides first, and only the hidden
// state looks for another slot, so two offers are separated by a hidden period.
void UI_Ads_Button::updateState() {
    if (state == STATE_SHOW) {
        setState(STATE_HIDE);
        return;
    }
    if (state != STATE_HIDE) return;
    const int32_t next = NextOffer();
    if (next < 0) {
        // With no slot to offer, the button stays hidden for another full period and then asks
        // again.
        showTime = static_cast<float>(hidetiesecs);
        return;
    }
    setState(STATE_SHOW, next);
}

// After slot 1 the search is asked to start at 3, after slot 4 at 0, and with no offer yet
// (lastIndex -1) also at 0. If that search finds nothing, the result of the search from 0 is used,
// so the same family can come twice in a row.
int32_t UI_Ads_Button::NextOffer() const {
    PlayerData* player = GameMain::player.get();
    if (!player || player->GetProduceBuffIndex(0) == -1) return -1;
    const int32_t start = lastIndex >= 0 && lastIndex <= 2 ? 3 : 0;
    const int32_t slot = player->GetProduceBuffIndex(start);
    return slot >= 0 ? slot : player->GetProduceBuffIndex(0);
}

void UI_Ads_Button::setState(int32_t _state, int32_t buffIndex) {
    state = _state;
    if (_state == STATE_SHOW) {
        Show(buffIndex);
    } else if (_state == STATE_HIDE) {
        showTime = static_cast<float>(hidetiesecs);
        PutAway();
    }
}

void UI_Ads_Button::Show(int32_t showIndex) {
    // lastIndex steers the next NextOffer, while adsBuildingType is what the dialog text and the
    // advert type are taken from; both hold a slot, not an advert type.
    adsBuildingType = lastIndex = showIndex;
    if (Image* image = BtnImg.Get())
        image->sprite = Resources::LoadSprite(iconSprites[showIndex <= 2 ? 0 : 1]);
    showTime = static_cast<float>(showtimesecs);
    // Parking the button first makes the slide start from the left edge, wherever the button was
    // before.
    PutAway();
    GameObject* b = btn.Get();
    if (!b) return;
    if (Animator* anim = animator.Get()) anim->CrossFade(animname, 0);
    const Vector3 anchor = Anchor();
    Handle<UI_Ads_Button> self(this);
    // The slide takes one second of the show time. Its end may come after the component is gone,
    // so it goes through the handle and checks it.
    Tweens::Move(b, {anchor.x, anchor.y, 0}, 1)->OnComplete([self] {
        UI_Ads_Button* o = self.Get();
        if (!o) return;
        if (Animator* anim = o->animator.Get()) anim->CrossFade("stop", 0);
        if (GameObject* moved = o->btn.Get()) moved->SetLocalEulerAngles({0, 0, 0});
    });
}

// Leaves state as it is: when this countdown ends, updateState carries on from there.
void UI_Ads_Button::Close() {
    showTime = static_cast<float>(hidetiesecs);
    PutAway();
}

std::string UI_Ads_Button::OfferText(int32_t slot) {
    if (slot < 0 || slot > 5) return "";
    if (slot <= 2) {
        // The config list holds two values per production slot, so slot 2 reads entries 4 and 5;
        // the second is divided by 60 before it is shown. The delivery text below uses a fixed 2.
        const auto& values = GameConfig::adsSpeedup;
        return FormatText(Key(TextConstant::ads_producecount()), FamilyLabel(slot),
                          values[static_cast<size_t>(slot * 2)],
                          values[static_cast<size_t>(slot * 2 + 1)] / 60);
    }
    return FormatText(Key(TextConstant::ads_cartime()), FamilyLabel(slot), 2);
}

void UI_Ads_Button::Click_ShowAds() {
    GameMain* main = GameMain::Instance();
    UIManager* ui = UIManager::Instance();
    if (!main || !main->IsAdsReady()) {
        if (ui) ui->ShowTextRemind(Key(TextConstant::adsnotreadyhint()));
        return;
    }
    // While this is false Update returns early, so the offer the dialog asks about cannot change
    // before it is answered. Both answers set it to true again.
    isshow = false;
    Handle<UI_Ads_Button> self(this);
    if (UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance())
        dialog->Init(
            [self] {
                if (UI_Ads_Button* o = self.Get()) o->ShowAdsClickOk();
            },
            [self] {
                if (UI_Ads_Button* o = self.Get()) o->ShowAdsClickCancel();
            },
            "", OfferText(adsBuildingType));
}

void UI_Ads_Button::ShowAdsClickOk() {
    isshow = true;
    Close();
    // Turns the slot into its advert type, so slot 4 gives 1001. The clamp keeps the index inside
    // the six entries.
    const int32_t type = kSlotTypes[static_cast<size_t>(std::clamp(adsBuildingType, 0, 5))];
    GameMain* main = GameMain::Instance();
    if (main && main->IsAdsReady())
        main->ShowAds(nullptr, type);
    else if (UIManager* ui = UIManager::Instance())
        ui->ShowRemind(Key(TextConstant::adsnotreadyhint()));
}

void UI_Ads_Button::ShowAdsClickCancel() {
    isshow = true;
    Close();
}

// ---------------------------------------------------------------- the family buttons

void UI_AdsSpeedupBtn::Start() {
    Handle<UI_AdsSpeedupBtn> self(this);
    if (Button* b = BtnSpeedup.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (UI_AdsSpeedupBtn* o = self.Get()) o->ClickSpeedUp();
        });
    }
}

void UI_AdsSpeedupBtn::ClickSpeedUp() { ShowFamilyAdvert(structureType); }

void UI_AdsSpeedupBtn::AdsCallback() { StartFamilyBuff(structureType); }

void UI_AdsSpeedupBtn::ShowFamilyAdvert(int32_t structureType) {
    GameMain* main = GameMain::Instance();
    if (!main || !main->IsAdsReady()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind("广告准备中，请稍后再试！");
        return;
    }
    // The type is captured by value and the callback is static, so the buff can start even if the
    // button that was tapped no longer exists.
    main->ShowAds([structureType] { StartFamilyBuff(structureType); }, structureType);
}

// Does nothing for a type without a buff slot, such as the default -1 if it has none, or for a
// buff that is already running, so a running buff is not started anew.
void UI_AdsSpeedupBtn::StartFamilyBuff(int32_t structureType) {
    PlayerData* player = GameMain::player.get();
    if (!player || PlayerData::GetProduceBuffSlot(structureType) < 0) return;
    if (!player->IsProduceBuffRun(structureType)) player->StartProduceBuff(structureType);
}
