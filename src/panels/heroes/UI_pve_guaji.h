#pragma once
// The idle-battle view ("UI_pve_guaji"): one running or finished idle battle
// with its little scene (heroes marching on a scrolling landscape, the
// stage's monsters charging them, a hit effect and emotion bubbles), the time
// left, the drops so far, stop-or-collect, the skip advert (type 399) and the
// stage's possible drops. The battle itself runs in the stage owner, open
// view or not.
//
//   UIManager::Instance()->OpenUI(UI_pve_guaji::UINAME);
//   UI_pve_guaji::Instance()->Init(levelId, backdropPath);   // the chapter map, behind the loading window
//
// Paths: "Body/BtnStopOnhook", "Body/AbsSpeedbtn", "Body/BtnShowDrop", "Body/BtnClose",
// "Body/rewardsList/<k>", "MapParent/<backdrop>/parent/hero<p>", ".../monster<i>", ".../boss".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "army/OnhookGrid.h"
#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MapcopyLevelInstance;

class UI_pve_guaji : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_guaji"; }
    static inline const std::string UINAME = "UI_pve_guaji";
    static constexpr int ShowHeroNum = 4;
    static constexpr int32_t Emoji_Show = 0;
    static constexpr int32_t Emoji_Hide = 1;
    static inline const std::string effectPath = "effect_onhook";
    static inline const std::string EmojiPath = "effect_emoticon";

    // The idle-battle view while its panel exists; null otherwise.
    static UI_pve_guaji* Instance();
    static void Build(engine::GameObject& root);

    std::weak_ptr<MapcopyLevelInstance> ins;
    int32_t levelId = 0;
    // ---- bound by the layout
    engine::Handle<engine::ui::Button> BtnClose, BtnStopOnhook, BtnShowDrop;
    engine::Handle<engine::GameObject> AbsSpeedbtn;
    engine::Handle<engine::ui::Text> TextStopOnhookReward, TxtTitle, TxtOnhookTime, txtdroplabel;
    engine::Handle<engine::GameObject> rewardsList, rewardItem, MapParent;
    // ---- the scene
    engine::Handle<engine::GameObject> ItemParent, monstaerPos, heroPos;
    std::array<engine::Handle<engine::GameObject>, ShowHeroNum> heroTrans;
    engine::Handle<engine::GameObject> firstHeroTrans, Effect, EmojiObj;
    int32_t EmojiState = Emoji_Hide;
    float EmojiTime = 0;
    float countDownTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init(int32_t levelId, const std::string& mapRes);
    void countDownTimeShow();
    void RefreshOnhookItems(const std::vector<OnhookGrid>& grids);
    void ClickClose();
    void ClickStopOnhook();
    void EnterGetAllReward();
    void ClickAbsSpeedUpTime();
    void EnterAbsSpeedUp();
    // Advert 399 has paid: an hour skipped.
    void AbsAction();
    void ClickShowDrop();
    void DestoryMapDate();

    // ---- the scene's steps
    void FightAnimaStart();
    void UpdateMonster();
    void RandomShowEmoji();
    void CreateEmoji();
    void PlayEffect(engine::Vector3 pos, bool IsStart);

private:
    engine::GameObject* CreateHeroModel(int32_t roleModelId, float scale, engine::Vector3 pos);
    engine::GameObject* CreateSoliderModel(float scale, float angle, engine::Vector3 pos, int32_t soldierId);
    static void SetLayer(engine::GameObject* tran, int layer);
    std::shared_ptr<MapcopyLevelInstance> Record() const;
};
