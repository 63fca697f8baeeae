#pragma once
// The advert offer buttons. `UI_Ads_Button` (template "Time_halved_Button",
// made once by the panel manager when adverts are on) waits while the city is
// rebuilt, then slides in from the left edge with one buff that is not
// running, stays 10 s, hides 10 s and offers
// the next, alternating between the production and the delivery families; a
// tap asks in the confirm dialog, OK shows the advert of that buff. The family
// buttons (`UI_AdsSpeedupBtn` in panels, `AdsSpeedupBtn` on the city map) show
// the advert of their own family.
//
//   UI_Ads_Button* offer = UIManager::Instance()->adsBtn.Get();
//   offer->NextOffer();        // the slot the hidden state would offer next (-1: none free)
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UI_Ads_Button : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Ads_Button"; }
    static constexpr int32_t STATE_WAIT = 0;
    static constexpr int32_t STATE_SHOW = 1;
    static constexpr int32_t STATE_HIDE = 2;
    static inline const std::string animname = "Time_halved_Button";
    // The advert type of each buff slot.
    static constexpr std::array<int32_t, 6> kSlotTypes = {1, 2, 3, 1000, 1001, 1002};

    // The template: the button, its image, two icons and its animation states.
    static void Build(engine::GameObject& root);

    std::array<std::string, 2> iconSprites = {"ui_ads_produce", "ui_ads_cartime"};
    engine::Handle<engine::GameObject> btn;
    engine::Handle<engine::ui::Button> BtnShowAds;
    engine::Handle<engine::ui::Image> BtnImg;
    engine::Handle<engine::Animator> animator;
    int32_t state = STATE_WAIT;
    int32_t showtimesecs = 10;
    int32_t hidetiesecs = 10;
    float showTime = 0;
    bool isshow = false;
    int32_t adsBuildingType = 0;
    int32_t lastIndex = -1;

    void Start() override;
    void Update() override;

    void setState(int32_t _state, int32_t buffIndex = 0);
    void Show(int32_t showIndex);
    void Close();
    void updateState();
    // The slot the hidden state offers next: the delivery family after a production offer and
    // the other way round, whichever is free; -1 when every buff runs.
    int32_t NextOffer() const;
    // The dialog's question for a slot.
    static std::string OfferText(int32_t slot);
    void Click_ShowAds();
    void ShowAdsClickOk();
    void ShowAdsClickCancel();

private:
    // x = -50 (off the left edge) at the anchor's height.
    void PutAway();
    engine::Vector3 Anchor() const;
};

// An interface button that shows the advert of one buff family (`structureType`).
class UI_AdsSpeedupBtn : public engine::Component {
public:
    const char* TypeName() const override { return "UI_AdsSpeedupBtn"; }
    static inline const std::string UINAME = "UI_AdsSpeedupBtn";
    engine::Handle<engine::ui::Button> BtnSpeedup;
    int32_t structureType = -1;

    void Start() override;
    void ClickSpeedUp();
    void AdsCallback();
    // The tap of either family button: the advert of that family, or the built-in toast.
    static void ShowFamilyAdvert(int32_t structureType);
    static void StartFamilyBuff(int32_t structureType);
};

// The same button as an object on the city map: the map's tap handling hands it its taps.
class AdsSpeedupBtn : public engine::Component {
public:
    const char* TypeName() const override { return "AdsSpeedupBtn"; }
    static inline const std::string RESNAME = "AdsSpeedupBtn";
    int32_t structureType = -1;

    void OnTap() { UI_AdsSpeedupBtn::ShowFamilyAdvert(structureType); }
    void AdsCallback() { UI_AdsSpeedupBtn::StartFamilyBuff(structureType); }
};
