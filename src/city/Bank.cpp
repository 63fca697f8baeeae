/*
 * Keeps the bank's uncollected coins and the sign that shows them on the HUD. The static functions
 * work on the bank's record: they change the coins in its depot, keep the count in the key-value
 * store in step and ask the building, if there is one, to redraw its sign. The building's own
 * methods create the sign on demand, fill it, move it with the building's place on screen and
 * destroy it. The depot is the working count, and RefillFromStore rebuilds it from the stored one.
 */
#include "city/Bank.h"

#include <algorithm>
#include <string>
#include <vector>

#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/NetworkManager.h"
#include "core/PlayerData.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/motion/Animator.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "mainscreen/QuestionManager.h"
#include "panels/UI_build_bank.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Called before coins are added, so the depot's limit matches the template's stock; without a
// template the earlier limit stands.
void LimitToStock(StructureData& bank) {
    if (const BuildingTemplate* t = bank.GetBuildingTemplate()) bank.depot.limitCapacity(t->stock);
}

void WriteStoredCoins(const StructureData& bank) {
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, Bank::TempCoinCount(bank));
}

}  // namespace

// ---------------------------------------------------------------- the record rules

void Bank::AddTempCoin(StructureData& bank, int32_t count) {
    LimitToStock(bank);
    // Doubled in 64 bits and cut to INT32_MAX below, since twice a large count would overflow an
    // int32_t.
    const int64_t paid = GameConfig::DoubleCoinsTime() >= 1 ? int64_t{count} * 2 : count;
    bank.depot.Add(GameConfig::TEMPCOINID, static_cast<int32_t>(std::min<int64_t>(paid, INT32_MAX)));
    if (GameMain* main = GameMain::Instance()) {
        // The run's total takes the plain count, so the average leaves the doubling out: for 30
        // coins at double pay the depot is offered 60 while goldCount rises by 30.
        main->goldCount =
            static_cast<int32_t>(std::min<int64_t>(int64_t{main->goldCount} + count, INT32_MAX));
        // In the first second of a run no whole second has passed yet: count one.
        const int32_t played = std::max(1, NetworkManager::realTime);
        if (GameMain::player)
            GameMain::player->GoldcoinAverageValue =
                static_cast<float>(main->goldCount) / static_cast<float>(played);
    }
    WriteStoredCoins(bank);
    RefreshGoldHint(bank);
}

void Bank::AddOfflineCoin(StructureData& bank, int32_t count) {
    LimitToStock(bank);
    const int32_t before = TempCoinCount(bank);
    if (count > 0) bank.depot.Add(GameConfig::TEMPCOINID, count);
    // Measured from the depot instead of taken from count, so the hint names what was really
    // gained. If 900 coins were held and the depot stopped at 1000, an offer of 300 would show as
    // 100.
    const int32_t added = TempCoinCount(bank) - before;
    // Written now: the store alone would give way to the stored count at the next launch.
    WriteStoredCoins(bank);
    RefreshGoldHint(bank);
    // With nothing gained no hint appears, but the stored count and the sign are already up to
    // date.
    if (added <= 0) return;
    const std::vector<std::string> kinds = TextConstant::itemTypeDesc();
    const GameItemTemplate* gold = ItemTemplateManager::GetGameItemTemplate(GameConfig::GOLDCOINID);
    PlayerDataHooks::ShowCommonHint2(TextConstant::commonbtn_offlinerewardtitle().value_or(""),
                                     kinds.empty() ? std::string() : kinds[0],
                                     gold ? gold->icon : std::string(), added);
}

void Bank::TakeOut(StructureData& bank) {
    const int32_t coins = TempCoinCount(bank);
    if (coins <= 0 || !GameMain::player) return;
    // The stored count has to go to 0 along with the depot; otherwise RefillFromStore would bring
    // back coins that were already paid out.
    engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, 0);
    bank.depot.Delete(GameConfig::TEMPCOINID, coins);
    GameMain::player->AddGoldCoinForBankTakeout(coins);
    GameDataManager::ClearBusinessTempValue();
    if (QuestionManager* quests = QuestionManager::Instance()) {
        quests->AddBankGetcount(1);
        quests->AddBankGetGoldCoin(coins);
    }
    RefreshGoldHint(bank);
    // Saved last, so that the save comes after both the gold and the quest progress have changed.
    GameDataManager::SavePlayerData();
}

void Bank::RefillFromStore(StructureData& bank) {
    int32_t stored = engine::KeyValueStore::GetInt(GameConfig::TempCoinSaveCount, 0);
    if (stored < 0) {
        engine::Log::Warning("bank " + std::to_string(bank.instanceId) + ": the stored coins read " +
                             std::to_string(stored) + "; the bank starts from 0");
        stored = 0;
    }
    // Emptied first, so the stored count replaces the depot's coins instead of adding to them, and
    // a second refill does not double them.
    bank.depot.ClearDepot();
    LimitToStock(bank);
    if (stored > 0) bank.depot.Add(GameConfig::TEMPCOINID, stored);
}

int32_t Bank::TempCoinCount(const StructureData& bank) {
    return bank.depot.GetItemCount(GameConfig::TEMPCOINID);
}

bool Bank::IsFull(const StructureData& bank) { return TempCoinCount(bank) >= bank.depot.limitCapacity(); }

void Bank::RefreshGoldHint(StructureData& bank) {
    // The cast gives null when the record has no building or one of another type; the coins then
    // change without a sign to redraw.
    if (auto* building = dynamic_cast<Bank*>(bank.GetStructure())) building->RefreshGoldHint();
}

float Bank::SignFill(int32_t coins, int32_t limit) {
    // A limit of 0 or less shows a full sign and also keeps the division below from dividing by
    // zero. Otherwise 250 coins of 1000 give 0.25.
    if (limit <= 0 || coins >= limit) return 1;
    return coins <= 0 ? 0 : static_cast<float>(coins) / static_cast<float>(limit);
}

// ---------------------------------------------------------------- the building

void Bank::BuildCoinSign(GameObject& root) {
    using namespace engine::ui;
    root.SetLayer(engine::Layers::UI);
    Place at = Place::At(Anchor::BottomLeft, 96, 96);
    // The pivot is the middle of the bottom edge, so the sign stands on the point that
    // RefreshFlagPos gives it.
    at.pivot = {0.5f, 0};
    root.AddComponent<RectTransform>()->Apply(at);
    // Must stay the first child, because RefreshGoldHint finds the fill through GetChild(0). It
    // takes no raycasts, which leaves taps to the button.
    MakeFill(&root, "fill", Place::Fill(), "ui_bank_coinsign_fill", Image::FillMethod::Vertical, 0)
        ->raycastTarget = false;
    MakeButton(&root, "btnGetCoin", Place::Fill(), "", "ui_bank_coinsign");
    auto* anim = root.AddComponent<engine::Animator>();
    using engine::AnimationClip;
    using engine::ClipKey;
    using engine::ClipProperty;
    // Holds the scale at 1, so a sign that stops beating returns to its normal size.
    AnimationClip stop(SIGN_STOP, true);
    stop.Track(ClipProperty::LocalScale, {ClipKey(0, {1, 1, 1}), ClipKey(1, {1, 1, 1})});
    anim->AddState(stop);
    // Full: the sign beats to be collected.
    AnimationClip gold(SIGN_GOLD, true);
    // Swells to 1.15 at 0.4 s and is back at 1 by 0.8 s, so a repeat starts without a jump.
    gold.Track(ClipProperty::LocalScale,
               {ClipKey(0, {1, 1, 1}), ClipKey(0.4f, {1.15f, 1.15f, 1}), ClipKey(0.8f, {1, 1, 1})});
    anim->AddState(gold);
}

void Bank::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_bank::UINAME);
    if (UI_build_bank* panel = UI_build_bank::Instance()) panel->Init(this);
}

bool Bank::AnchorOnScreen(Vector3& screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const GameObject* anchor = structureState.Get() ? structureState.Get() : gameObject();
    screen = cam->WorldToScreenPoint(anchor->position());
    screen.z = 0;
    return true;
}

// Creates the sign once. If the HUD or the template is not there yet, goldcoinhint stays empty and
// the next refresh tries again.
void Bank::checkHint() {
    if (goldcoinhint) return;
    UIManager* ui = UIManager::Instance();
    GameObject* hud = ui ? ui->HudParent.Get() : nullptr;
    if (!hud) return;
    GameObject* sign = ResourcesManager::LoadUI(SIGN_TEMPLATE);
    if (!sign) return;
    sign->SetParent(hud, false);
    sign->SetName(SIGN_TEMPLATE + "_bank");
    goldcoinhint = sign;
    // The sign hangs under the HUD and not under the building, so the listener holds a handle and
    // does nothing once the bank is gone.
    engine::Handle<Bank> self(this);
    if (auto* button = sign->GetComponentInChildren<engine::ui::Button>())
        button->onClick.AddListener([self] {
            if (Bank* b = self.Get()) b->ClickGetCoin();
        });
    RefreshFlagPos();
}

void Bank::RefreshGoldHint() {
    checkHint();
    GameObject* sign = goldcoinhint.Get();
    if (!sign) return;
    const int32_t n = TempCoinCount();
    const int32_t limit = limitCoinCount();
    if (auto* anim = sign->GetComponent<engine::Animator>())
        anim->CrossFade(n < limit ? SIGN_STOP : SIGN_GOLD, 0);
    if (GameObject* first = sign->childCount() > 0 ? sign->GetChild(0) : nullptr)
        if (auto* fill = first->GetComponent<engine::ui::Image>()) fill->fillAmount = SignFill(n, limit);
}

void Bank::RefreshFlagPos() {
    GameObject* sign = goldcoinhint.Get();
    Vector3 screen;
    if (!sign || !AnchorOnScreen(screen)) return;
    sign->SetPosition(screen);
    // Remembered for LateUpdate, which compares the next frames with this position.
    lastHintScreen = screen;
    const GameObject* anchor = structureState.Get() ? structureState.Get() : gameObject();
    lastHintPos = anchor->position();
}

void Bank::LateUpdate() {
    Structure::LateUpdate();
    if (!goldcoinhint) return;
    Vector3 screen;
    if (!AnchorOnScreen(screen)) return;
    const float dx = screen.x - lastHintScreen.x, dy = screen.y - lastHintScreen.y;
    // The limit is a squared distance, so moves under 0.1 are skipped: 0.06 on both axes gives
    // 0.0072. lastHintScreen stays as it was on a skipped frame, so a slow drift adds up until it
    // counts.
    if (dx * dx + dy * dy < 0.01f) return;
    RefreshFlagPos();
    if (MapBuildingManager::Instance().IsDragMap) UpdateZorder();
}

void Bank::OnDisable() {
    Structure::OnDisable();
    // Disabling the building does not reach a sign parented to the HUD, so it is destroyed here; a
    // later RefreshGoldHint makes a new one.
    if (GameObject* sign = goldcoinhint.Get()) GameObject::Destroy(sign);
    goldcoinhint = nullptr;
}

void Bank::OnDestroy() {
    // After OnDisable the handle is already empty, so the sign is not destroyed twice.
    if (GameObject* sign = goldcoinhint.Get()) GameObject::Destroy(sign);
    goldcoinhint = nullptr;
    Structure::OnDestroy();
}
