#pragma once
// The top bar of the town view: the player's head picture, the city's
// prosperity with a bar toward the next town-hall level (an arrow once that
// need is met, the prosperity gift marker riding on the bar), the water and
// steam gauges and the day flag, which is also the daily diamond advert.
// It is a part of the city scene (UIRoot/MainUI/UI_HeadInfo), reached through
// Instance; whatever moves prosperity, water or steam calls its refreshes,
// and each refresh reports the shown total to the quests:
//
//   if (UI_HeadInfo* head = UI_HeadInfo::Instance()) head->RefreshProsperity();
//
// Each run of the city reads the player record at use and keeps nothing of it.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UI_HeadInfo : public engine::Component {
public:
    const char* TypeName() const override { return "UI_HeadInfo"; }

    static inline const std::string PROPGIFTANIM_OPEN = "prosperity_open";
    static inline const std::string PROPGIFTANIM_NORMAL = "prosperity_normal";
    static constexpr int32_t kDiamondAdsType = 1099;
    // Daily adverts that pay diamonds; later ones pay AdsRewardDiamondCount x 100 gold.
    static constexpr int32_t kDiamondAdsPerDay = 20;
    static constexpr float kCountSeconds = 0.4f;
    static constexpr float kNeedleSeconds = 0.5f;

    // The top bar of the city scene; null while there is none.
    static UI_HeadInfo* Instance();
    // Lays the top bar out under `mainUI` (the UI root's main group) and gives it.
    static UI_HeadInfo* Build(engine::GameObject* mainUI);

    // ---- bound by the layout
    engine::Handle<engine::GameObject> dayFlag;  // a button and a blinking image
    engine::Handle<engine::GameObject> waterPointer, steamPointer;
    engine::Handle<engine::GameObject> ProsperityPanel;
    engine::Handle<engine::ui::Button> ProsperityChangeArrow;
    engine::Handle<engine::ui::Text> prosperityValue;
    engine::Handle<engine::ui::Image> prosperityProgress;
    int32_t lastProsperityValue = 0;
    engine::Handle<engine::GameObject> goSteamPanel, goWaterPanel;  // each carries its value's text
    engine::Handle<engine::ui::Image> headImg;
    engine::Handle<engine::ui::Button> btnGotoCenterUpgrade, BtnHead, btnSteam, btnWater;
    engine::Handle<engine::GameObject> goPropGift;
    engine::Handle<engine::Animator> propGiftAnimator;
    engine::Handle<engine::ui::Button> btnPropGift;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- refreshes (each reports the shown value to the quests)
    void SetPrpsperityValue(int32_t newValue);
    void RefreshProsperity();
    void SetWaterMeter();
    void SetSteamMeter();
    void SetWaterPointer(float percent);
    void SetSteamPointer(float percent);
    void SetPointer();
    void CheckCurrentHead();
    void SetPlayerHead(engine::SpritePtr HeadIcon);
    void CheckPropGiftUIState();
    void SetFlagState(bool isUp);
    void HideFlag() { SetFlagState(false); }

    // ---- buttons
    void ClickPropGift();
    void Click_Head();
    void ClickOpenCenterUpgradeUI();
    void Click_Prosperity();
    void SetDay();
    void SetNight();
    void Click_OpenCoinsPanel();
    void Click_OpenRMBPanel();

    // ---- the daily diamond advert (private in spirit; the advert hands it back)
    void ClickAdsReward();
    void RewardedAds();
    void RewardAdsLoaded(int32_t);
    void RewardAdsClose(int32_t type);

    // The needle's angle for a share of the swing: 147 - 294 x percent degrees.
    static float NeedleAngle(float percent) { return 147 - pointerRange * percent; }
    // The bar's share for a value against the next level's need; a need of 0 or less is met.
    static float ProsperityFill(int32_t value, int32_t need);
    // Whether the day flag is blinking.
    bool IsBlinking() const { return tweener && tweener->IsActive(); }
    int32_t OldScore() const { return mOldScore; }

private:
    static constexpr float pointerRange = 294;
    void TurnNeedle(engine::GameObject* needle, float percent);
    void SetValue();
    void StopBlink();
    // The town hall's next level's need; false (with a log line) when the city or its record is damaged.
    bool NextLevelNeed(bool& topLevel, int32_t& need) const;

    engine::SequencePtr mScoreSequence;
    int32_t mOldScore = 0;
    engine::Vector3 giftPos;
    engine::TweenPtr tweener;
    bool listening = false;
    bool lastAdvertPaidDiamonds = false;
};
