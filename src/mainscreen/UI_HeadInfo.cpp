/*
 * Builds the town view's top bar as a node tree, then keeps its figures, bar, needles and day flag
 * current. Build binds the handles before the component wakes; Awake wires most clicks and records
 * where the gift marker rests, Start sets the needles going and subscribes to the advert events,
 * and OnDestroy unsubscribes. The prosperity, water and steam refreshes take their number from the
 * caller or the game data, draw it, and pass it on to QuestionManager. An advert runs from
 * ClickAdsReward through RewardedAds to RewardAdsClose, which share lastAdvertPaidDiamonds.
 * Callbacks that can outlast the bar hold a Handle and do nothing once it is gone.
 */
#include "mainscreen/UI_HeadInfo.h"

#include <algorithm>
#include <cmath>

#include "city/StructureData.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SoleInstance.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_prosperity_award.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_townhall.h"

using namespace engine;
using namespace engine::ui;
using EventType = EventCenter::EventType;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

// A round gauge with its needle (turned about the needle node's pivot) and its value below.
struct Gauge {
    Button* button;
    GameObject* needle;
    GameObject* panel;
};

// The value's Text has to stay inside the panel node: SetWaterMeter and SetSteamMeter are given
// just the panel and search its children for the text to write.
Gauge MakeGauge(GameObject* parent, const std::string& buttonName, const std::string& panelName,
                const std::string& needleName, const std::string& icon, float x) {
    const Theme& th = Theme::Get();
    Button* button =
        MakeButton(parent, buttonName, Place::At(Anchor::TopRight, 128, 104, x, -8), "", "ui_gauge");
    Obj(LabelOf(button))->SetActive(false);
    // The pictures on the gauge take no raycasts, so a press on them reaches the button beneath.
    MakeImage(Obj(button), "Icon", Place::At(Anchor::TopLeft, 34, 34, 4, -4), icon)->raycastTarget = false;
    // The needle turns about the dial's centre: its node's pivot sits there.
    Place pivot = Place::Center(8, 46, 0, 6);
    // Bottom middle of the 8 by 46 node, so the needle swings from its foot.
    pivot.pivot = {0.5f, 0};
    RectTransform* node = MakeNode(Obj(button), needleName, pivot);
    // The picture must be the node's first child. TurnNeedle turns the node while SetPointer
    // shakes child 0, and the two rotations add up without overwriting each other.
    Image* hand = MakeImage(Obj(node), "Needle", Place::Fill(), "ui_needle");
    hand->raycastTarget = false;
    RectTransform* panel = MakeNode(Obj(button), panelName, Place::BottomStrip(34, 6, 2));
    Text* value = MakeText(Obj(panel), "Value", Place::Fill(), "0", 26, th.textLight, Anchor::Center);
    AddOutline(value);
    return {button, Obj(node), Obj(panel)};
}

// Both clips drive the scale. The pulse swells to 1.18 at 0.45 s and is back at 1 at 0.9 s, so its
// ends match; the still clip's single key puts the marker back to full size when the pulse is left
// midway.
ClipPtr GiftClip(const std::string& name, bool pulsing) {
    AnimationClip clip(name, pulsing);
    if (pulsing)
        clip.Track(ClipProperty::LocalScale,
                   {ClipKey(0, {1, 1, 1}, Ease::InOutQuad),
                    ClipKey(0.45f, {1.18f, 1.18f, 1}, Ease::InOutQuad), ClipKey(0.9f, {1, 1, 1})});
    else
        clip.Track(ClipProperty::LocalScale, {ClipKey(0, {1, 1, 1})});
    return std::make_shared<AnimationClip>(std::move(clip));
}

// A text constant that is not set becomes an empty notice instead of an access to an empty
// optional.
std::string Notice(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

UI_HeadInfo* UI_HeadInfo::Instance() { return SoleInstance<UI_HeadInfo>::Get(); }

UI_HeadInfo* UI_HeadInfo::Build(GameObject* mainUI) {
    const Theme& th = Theme::Get();
    // The batch lasts until Build returns. Awake skips null buttons and reads the gift marker's
    // position, so waking inside AddComponent would leave the clicks unwired and giftPos at its
    // default.
    AwakeBatch batch;  // the bar wakes with every field bound
    RectTransform* root = MakeNode(mainUI, "UI_HeadInfo", Place::Fill());
    GameObject* r = Obj(root);
    r->SetAsFirstSibling();  // under the gold and diamond counters it is laid out around
    auto* head = r->AddComponent<UI_HeadInfo>();

    // Right end of the first row: head picture, day flag, steam and water gauges.
    Button* headBtn =
        MakeButton(r, "BtnHead", Place::At(Anchor::TopRight, 112, 112, -16, -8), "", "ui_head_frame");
    Obj(LabelOf(headBtn))->SetActive(false);
    Image* headImage = MakeImage(Obj(headBtn), "headImg", Place::Fill(10), "ui_icon_item");
    headImage->raycastTarget = false;
    head->BtnHead = headBtn;
    head->headImg = headImage;

    // The first row is measured leftward from the right edge with gaps of 12: the head picture
    // ends at 16 + 112, so the flag starts at 140; 140 + 84 + 12 gives 236 for steam, and 236 +
    // 128 + 12 gives 376 for water. Changing one width shifts all that stands to its left.
    Button* flag = MakeButton(r, "dayFlag", Place::At(Anchor::TopRight, 84, 104, -140, -8), "", "ui_dayflag");
    Obj(LabelOf(flag))->SetActive(false);
    head->dayFlag = Obj(flag);

    Gauge steam = MakeGauge(r, "btnSteam", "goSteamPanel", "steamPointer", "ui_steam", -236);
    Gauge water = MakeGauge(r, "btnWater", "goWaterPanel", "waterPointer", "ui_water", -376);
    head->btnSteam = steam.button;
    head->steamPointer = steam.needle;
    head->goSteamPanel = steam.panel;
    head->btnWater = water.button;
    head->waterPointer = water.needle;
    head->goWaterPanel = water.panel;

    // Second row at the right: the prosperity block.
    Image* block =
        MakePanel(r, "ProsperityPanel", Place::At(Anchor::TopRight, 440, 92, -16, -126), "ui_panel_dark");
    GameObject* b = Obj(block);
    head->ProsperityPanel = b;
    Button* upgrade =
        MakeButton(b, "btnGotoCenterUpgrade", Place::At(Anchor::Left, 76, 76, 8), "", "ui_townhall");
    Obj(LabelOf(upgrade))->SetActive(false);
    head->btnGotoCenterUpgrade = upgrade;
    Text* value = MakeText(b, "prosperityValue", Place::At(Anchor::TopLeft, 220, 40, 96, -4), "0", 32,
                           th.brassLight, Anchor::Left);
    AddOutline(value);
    head->prosperityValue = value;
    Button* arrow = MakeButton(b, "ProsperityChangeArrow", Place::At(Anchor::TopRight, 36, 36, -20, -6), "",
                               "ui_arrow_up");
    Obj(LabelOf(arrow))->SetActive(false);
    head->ProsperityChangeArrow = arrow;
    // The bar grows from its left end: its pivot is there, so its local x is that end.
    Place barPlace = Place::At(Anchor::BottomLeft, 300, 22, 100, 14);
    barPlace.pivot = {0, 0.5f};
    // Moving the pivot from the bottom left corner to the middle of the left edge raises the
    // position by half the height: 14 + 22 / 2 = 25.
    barPlace.anchoredPosition = {100, 25};
    Image* track = MakeImage(b, "ProsperityBar", barPlace, "ui_bar");
    track->raycastTarget = false;
    // Shares the track's place exactly. Progress changes fillAmount and not the size, so the rect
    // keeps its full width of 300, which SetPrpsperityValue needs to place the gift marker.
    Image* fill =
        MakeFill(b, "prosperityProgress", barPlace, "ui_bar_fill", Image::FillMethod::Horizontal, 0);
    fill->raycastTarget = false;
    head->prosperityProgress = fill;
    // The gift marker starts at the block's centre line (local x 0) at the bar's height.
    float barY = Obj(fill)->localPosition().y;
    Button* gift = MakeButton(b, "goPropGift", Place::Center(52, 52), "", "ui_gift");
    Obj(LabelOf(gift))->SetActive(false);
    // Awake keeps this position as giftPos: its y stays the marker's height, and its x is added as
    // an offset whenever the marker moves along the bar.
    Obj(gift)->SetLocalPosition({0, barY + 4, 0});
    auto* giftAnim = Obj(gift)->AddComponent<Animator>();
    // The states carry the same names that CheckPropGiftUIState fades to, so a renamed state has
    // to change in both places.
    giftAnim->AddState(PROPGIFTANIM_NORMAL, GiftClip(PROPGIFTANIM_NORMAL, false));
    giftAnim->AddState(PROPGIFTANIM_OPEN, GiftClip(PROPGIFTANIM_OPEN, true));
    head->goPropGift = Obj(gift);
    head->btnPropGift = gift;
    head->propGiftAnimator = giftAnim;
    return head;
}

// ---------------------------------------------------------------- lifecycle

void UI_HeadInfo::Awake() {
    SoleInstance<UI_HeadInfo>::Claim(this);
    // The arrow stays hidden until a refresh finds the next level's need met.
    SetFlagState(false);
    mScoreSequence = Tweens::Sequence(gameObject());
    mScoreSequence->SetAutoKill(false);  // the counts are appended to it for the bar's whole life
    Handle<UI_HeadInfo> self(this);
    // The listener holds a handle and a method pointer, so a click that comes after the bar is
    // destroyed does nothing. A button that was not bound is skipped.
    auto bind = [self](Button* button, void (UI_HeadInfo::*method)()) {
        if (!button) return;
        button->onClick.AddListener([self, method] {
            if (UI_HeadInfo* h = self.Get()) (h->*method)();
        });
    };
    bind(BtnHead.Get(), &UI_HeadInfo::Click_Head);
    bind(btnGotoCenterUpgrade.Get(), &UI_HeadInfo::ClickOpenCenterUpgradeUI);
    for (Button* gauge : {btnWater.Get(), btnSteam.Get()})
        if (gauge)
            gauge->onClick.AddListener([] {
                if (UIManager* ui = UIManager::Instance()) ui->OpenUI("UI_build_townhall");
            });
    // Has to be read before the first refresh moves the marker; a later reading would count the
    // bar's progress into the offset.
    if (GameObject* g = goPropGift.Get()) giftPos = g->localPosition();
}

void UI_HeadInfo::Start() {
    // Called once here because SetPointer also starts the long wobble, and each further call would
    // start another one.
    SetPointer();
    CheckCurrentHead();
    Handle<UI_HeadInfo> self(this);
    // With adverts switched off the flag gets no click listener and is just a day and night sign.
    if (GameConfig::ShowAds)
        if (auto* button = dayFlag ? dayFlag->GetComponent<Button>() : nullptr)
            button->onClick.AddListener([self] {
                if (UI_HeadInfo* h = self.Get()) h->ClickAdsReward();
            });
    if (Button* gift = btnPropGift.Get())
        gift->onClick.AddListener([self] {
            if (UI_HeadInfo* h = self.Get()) h->ClickPropGift();
        });
    EventCenter::AddListener(EventType::RewardAdsLoaded, this, &UI_HeadInfo::RewardAdsLoaded);
    EventCenter::AddListener(EventType::RewardedAdClosed, this, &UI_HeadInfo::RewardAdsClose);
    // Tells OnDestroy that there are listeners to remove; a bar destroyed before Start has none.
    listening = true;
}

void UI_HeadInfo::OnDestroy() {
    if (listening) {
        EventCenter::RemoveListener(EventType::RewardAdsLoaded, this, &UI_HeadInfo::RewardAdsLoaded);
        EventCenter::RemoveListener(EventType::RewardedAdClosed, this, &UI_HeadInfo::RewardAdsClose);
        listening = false;
    }
    StopBlink();
}

// ---------------------------------------------------------------- prosperity

float UI_HeadInfo::ProsperityFill(int32_t value, int32_t need) {
    if (need <= 0) return 1;
    return std::min(static_cast<float>(value) / static_cast<float>(need), 1.0f);
}

// Has three outcomes: false when a record is missing, true with topLevel set when there is no
// further level, and true with need filled in. Both outputs are reset first, so they are defined
// on every return.
bool UI_HeadInfo::NextLevelNeed(bool& topLevel, int32_t& need) const {
    topLevel = false;
    need = 0;
    StructureData* hall = GameDataManager::GetTownHall();
    const BuildingTemplate* level = hall ? hall->GetBuildingTemplate() : nullptr;
    if (!level) {
        Log::Warning(hall ? "top bar: the town hall's level record is missing"
                          : "top bar: the city has no town hall");
        return false;
    }
    // A next level id of -1 marks the last level; it is tested before the lookup, which would
    // otherwise report a missing record.
    if (level->nextLevelId == -1) {
        topLevel = true;
        return true;
    }
    const BuildingTemplate* next = StructureTemplateManager::GetBuildingData(level->nextLevelId);
    if (!next) {
        Log::Warning("top bar: the town hall's next level " + std::to_string(level->nextLevelId) +
                     " is missing");
        return false;
    }
    need = next->needProsperity;
    return true;
}

// Draws a new prosperity total in four steps and remembers it as the start of the next count. The
// later steps do not depend on the count, so the bar, marker and quests are right at once while
// the number is still running.
void UI_HeadInfo::SetPrpsperityValue(int32_t newValue) {
    // 1. The count from the value shown last to the new one.
    Handle<Text> text = prosperityValue;
    const int32_t from = mOldScore;
    if (mScoreSequence && mScoreSequence->IsActive()) {
        // Taken before Append, which lengthens the sequence. After one finished count of 0.4 s the
        // end is 0.4; the new count makes the duration 0.8, and Goto resumes at 0.4. If a count is
        // still running, the new one simply queues behind it.
        const float end = mScoreSequence->Duration(false);
        const bool finished = mScoreSequence->IsComplete() || !mScoreSequence->IsPlaying();
        mScoreSequence->Append(Tweens::Float(
            static_cast<float>(from), static_cast<float>(newValue), kCountSeconds,
            [text](float v) {
                // Rounded down, so a rising count does not show a number before it is reached:
                // 149.6 reads 149.
                if (Text* t = text.Get()) t->SetText(std::to_string(static_cast<int64_t>(std::floor(v))));
            },
            gameObject()));
        if (finished) mScoreSequence->Goto(end, true);  // carry on from where the last count ended
    }
    // Set at once and not when the count ends, so queued counts join up: going from 100 to 150 and
    // then to 180 runs 100 to 150, then 150 to 180.
    mOldScore = newValue;
    // Shows the final number even when there is no active sequence; a running count writes over it
    // on its next update and ends on its own target.
    if (Text* t = prosperityValue.Get()) t->SetText(std::to_string(newValue));
    lastProsperityValue = newValue;

    // 2. The bar toward the next town-hall level.
    bool topLevel = false;
    int32_t need = 0;
    if (!NextLevelNeed(topLevel, need) || topLevel) {
        SetFlagState(false);  // bar and marker stay as they are
    } else {
        // A need of 0 or less counts as met, in line with ProsperityFill, so the arrow and a full
        // bar appear together.
        SetFlagState(need <= 0 || newValue >= need);
        float fill = ProsperityFill(newValue, need);
        if (Image* bar = prosperityProgress.Get()) {
            bar->fillAmount = fill;
            GameObject* barObj = bar->gameObject();
            // Without a RectTransform the width is 0 and the marker stays at the bar's left end.
            // With the full 300 a share of 0.5 puts it 150 to the right of that end, plus
            // giftPos.x.
            float width = RectTransform::Of(barObj) ? RectTransform::Of(barObj)->rect().width : 0;
            if (GameObject* gift = goPropGift.Get())
                gift->SetLocalPosition({fill * width + barObj->localPosition().x + giftPos.x, giftPos.y, 0});
        }
    }

    // 3. The gift marker.
    if (PlayerData* player = GameMain::player.get()) {
        if (player->IsAllPropGiftGet()) {
            if (GameObject* gift = goPropGift.Get()) gift->SetActive(false);
        } else {
            // Runs before the animation is chosen, so that CheckPropGiftUIState asks
            // CanGetPropGift after the player's gift state has been checked.
            player->CheckPropGiftState();
            CheckPropGiftUIState();
        }
    }

    // 4. The quests hear the total on every call.
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddProsperty(newValue);
}

void UI_HeadInfo::RefreshProsperity() { SetPrpsperityValue(GameDataManager::ProsperityValue()); }

void UI_HeadInfo::SetFlagState(bool isUp) {
    if (Button* arrow = ProsperityChangeArrow.Get()) arrow->gameObject()->SetActive(isUp);
}

// Picks the pulse while a gift can be claimed and the still clip otherwise, also when there is no
// player. The fade time of 0 switches at once.
void UI_HeadInfo::CheckPropGiftUIState() {
    const PlayerData* player = GameMain::player.get();
    bool claimable = player && player->CanGetPropGift();
    if (Animator* anim = propGiftAnimator.Get())
        anim->CrossFade(claimable ? PROPGIFTANIM_OPEN : PROPGIFTANIM_NORMAL, 0);
}

// A claimable gift opens the award panel for its index; otherwise a reminder names the next gift's
// item and number, or nothing appears if that item has no template.
void UI_HeadInfo::ClickPropGift() {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    UIManager* ui = UIManager::Instance();
    if (player->CanGetPropGift()) {
        int32_t index = player->GetLastGiftItemIndex();
        if (index >= 0 && ui) {
            ui->OpenUI(UI_prosperity_award::UINAME);
            if (UI_prosperity_award* panel = UI_prosperity_award::Instance()) panel->Init(index);
        }
        // Leaves even when the index was negative or no UI was there, so a claimable gift does not
        // fall through to the reminder about the next one.
        return;
    }
    const GameItemTemplate* next = ItemTemplateManager::GetGameItemTemplate(player->GetNextGiftItemId());
    if (next && ui) ui->ShowTextRemind(next->description() + " " + std::to_string(next->price_Coin));
}

// ---------------------------------------------------------------- water and steam

void UI_HeadInfo::SetWaterMeter() {
    int32_t value = GameMain::player ? GameMain::player->WaterValue() : 0;
    if (GameObject* panel = goWaterPanel.Get())
        if (Text* t = panel->GetComponentInChildren<Text>(true)) t->SetText(std::to_string(value));
    SetWaterPointer(Random::Range(0.5f, 1.0f));
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddWaterValue(value);
}

void UI_HeadInfo::SetSteamMeter() {
    int32_t value = GameMain::player ? GameMain::player->SteamValue() : 0;
    if (GameObject* panel = goSteamPanel.Get())
        if (Text* t = panel->GetComponentInChildren<Text>(true)) t->SetText(std::to_string(value));
    SetSteamPointer(Random::Range(0.5f, 1.0f));
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddSteamValue(value);
}

// NeedleAngle turns the share into degrees: 0.5 gives 147 - 147 = 0 and 1 gives -147, so the
// random shares used here keep the needle in that half of its swing.
void UI_HeadInfo::TurnNeedle(GameObject* needle, float percent) {
    if (!needle) return;
    Tweens::RotateLocal(needle, {0, 0, NeedleAngle(percent)}, kNeedleSeconds, RotateMode::AsGiven);
}

void UI_HeadInfo::SetWaterPointer(float percent) { TurnNeedle(waterPointer.Get(), percent); }
void UI_HeadInfo::SetSteamPointer(float percent) { TurnNeedle(steamPointer.Get(), percent); }

void UI_HeadInfo::SetValue() {
    SetWaterPointer(Random::Range(0.5f, 1.0f));
    SetSteamPointer(Random::Range(0.5f, 1.0f));
}

void UI_HeadInfo::SetPointer() {
    SetValue();
    // The slow wobble rides on the needle's picture, so the needle's own angle stays where it was turned.
    for (GameObject* needle : {waterPointer.Get(), steamPointer.Get()})
        if (needle && needle->childCount() > 0)
            Tweens::ShakeRotation(needle->GetChild(0), 36000, {0, 0, 20}, 1, 20, false);
}

// ---------------------------------------------------------------- head picture and panels

void UI_HeadInfo::CheckCurrentHead() {
    const PlayerData* player = GameMain::player.get();
    if (!player || !player->playerHeadIcon) return;
    if (SpritePtr icon = ResourcesManager::LoadIconSprite(*player->playerHeadIcon)) SetPlayerHead(icon);
}

// Changes just the picture on the bar; the player record is not written here.
void UI_HeadInfo::SetPlayerHead(SpritePtr HeadIcon) {
    if (Image* img = headImg.Get()) img->sprite = std::move(HeadIcon);
}

void UI_HeadInfo::Click_Head() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_townhall_head::UINAME);
    Handle<UI_HeadInfo> self(this);
    // The panel is opened first because its Instance is asked for right after. The chooser gets a
    // callback that hands the picked picture back to this bar.
    if (UI_build_townhall_head* chooser = UI_build_townhall_head::Instance())
        chooser->Init([self](SpritePtr head) {
            if (UI_HeadInfo* h = self.Get()) h->SetPlayerHead(std::move(head));
        });
}

void UI_HeadInfo::ClickOpenCenterUpgradeUI() {
    StructureData* hall = GameDataManager::GetTownHall();
    const BuildingTemplate* level = hall ? hall->GetBuildingTemplate() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!level || !ui) {
        Log::Warning("top bar: no town hall to upgrade");
        return;
    }
    // The cap compares level ids: at limitLevelId or above, the notice appears and no panel opens.
    // NextLevelNeed uses a different test, nextLevelId == -1, for its top level.
    if (level->id >= level->limitLevelId) {
        ui->ShowTextRemind(Notice(TextConstant::townhallfulllevel()));
        return;
    }
    ui->OpenUI(UI_build_hh_update::UINAME);
    // The hall cannot be null here, since level was read from it and has been checked.
    if (UI_build_hh_update* panel = UI_build_hh_update::Instance()) panel->Init(*hall);
}

void UI_HeadInfo::Click_Prosperity() {
    GameObject* panel = ProsperityPanel.Get();
    if (!panel) return;
    // Toggles between 0 and 90 degrees. An angle other than exactly 0, such as one caught midway
    // through a turn, goes back to 0.
    float z = panel->localEulerAngles().z == 0 ? 90.0f : 0.0f;
    Tweens::RotateLocal(panel, {0, 0, z}, 0.5f, RotateMode::AsGiven);
}

void UI_HeadInfo::SetDay() {
    if (auto* button = dayFlag ? dayFlag->GetComponent<Button>() : nullptr) button->interactable = true;
}

// The flag is also the advert's button, so this blocks the advert click until SetDay; a running
// blink goes on.
void UI_HeadInfo::SetNight() {
    if (auto* button = dayFlag ? dayFlag->GetComponent<Button>() : nullptr) button->interactable = false;
}

void UI_HeadInfo::Click_OpenCoinsPanel() { Log::Info("top bar: the coin panel"); }
void UI_HeadInfo::Click_OpenRMBPanel() { Log::Info("top bar: the diamond panel"); }

// ---------------------------------------------------------------- the daily diamond advert

void UI_HeadInfo::StopBlink() {
    if (tweener) tweener->Kill();
    tweener.reset();
    if (auto* image = dayFlag ? dayFlag->GetComponent<Image>() : nullptr) image->color.a = 1;
}

void UI_HeadInfo::ClickAdsReward() {
    if (!GameConfig::ShowAds) return;
    GameMain* main = GameMain::Instance();
    if (main && main->IsAdsReady()) {
        Handle<UI_HeadInfo> self(this);
        // The reward is paid in the callback and not here. The type passed along is the one
        // RewardAdsClose compares with to recognise this advert.
        main->ShowAds(
            [self] {
                if (UI_HeadInfo* h = self.Get()) h->RewardedAds();
            },
            kDiamondAdsType);
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->ShowRemind(Notice(TextConstant::adsnotreadyhint()));
    }
    // The blink ends on a click whether or not an advert was ready; the next RewardAdsLoaded
    // starts it again.
    StopBlink();
}

void UI_HeadInfo::RewardedAds() {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    // A count of 19 still pays diamonds and becomes 20; from then on gold is paid at 100 times the
    // diamond amount, so 5 diamonds would become 500 gold. The flag set in each branch tells
    // RewardAdsClose which of the two it was.
    if (player->adsGetDiamonCount >= kDiamondAdsPerDay) {
        lastAdvertPaidDiamonds = false;
        player->AddGoldCoin(GameConfig::AdsRewardDiamondCount * 100, true, false);
    } else {
        lastAdvertPaidDiamonds = true;
        ++player->adsGetDiamonCount;
        player->AddDiamond(GameConfig::AdsRewardDiamondCount, true, false);
    }
}

void UI_HeadInfo::RewardAdsLoaded(int32_t) {
    auto* image = dayFlag ? dayFlag->GetComponent<Image>() : nullptr;
    if (!image) return;
    // Ends a blink already running; otherwise the old endless tween would go on with nothing left
    // to stop it by.
    StopBlink();
    Handle<Image> target(image);
    // The alpha climbs from 0.8 to 1 in half a second and jumps back to 0.8, over and over until
    // StopBlink.
    tweener = Tweens::Float(
                  0.8f, 1.0f, 0.5f,
                  [target](float a) {
                      if (Image* i = target.Get()) i->color.a = a;
                  },
                  image->gameObject())
                  ->SetLoops(Tween::kEndless, LoopType::Restart);
}

void UI_HeadInfo::RewardAdsClose(int32_t type) {
    StopBlink();
    // The blink stops for whichever advert closed, but the message is for this bar's own type and
    // a diamond reward. It relies on RewardedAds having set the flag before the close event
    // arrives.
    if (type != kDiamondAdsType || !lastAdvertPaidDiamonds) return;
    if (UI_hint_common* hint = UI_hint_common::Instance())
        hint->Show(FormatText("获得钻石{0}", GameConfig::AdsRewardDiamondCount), {}, {}, {});
}
