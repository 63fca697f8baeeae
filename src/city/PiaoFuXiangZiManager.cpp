/*
 * Scatters salvage boxes over distinct border tiles, moves them when a timer runs out and pays
 * weighted loot against a daily count. Spots, box handles and timer are read through S() from the
 * current loaded game, while the day's count is kept by LocalDataManager. RegisterTemplates has to
 * run before the first box is made, and the border tiles and the map's trees parent must exist
 * before UpdatePiaoFuBoxList can place anything. After that UpdatePiaoFuBoxTime steps the timer
 * and the boxes, and OnClickBox turns a finished salvage into GetReward calls, checking the limit
 * before each.
 */
#include "city/PiaoFuXiangZiManager.h"

#include <algorithm>

#include "city/MapBuildingManager.h"
#include "city/PiaoFuXiangZi.h"
#include "core/AnalyticsEvents.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"

using engine::GameObject;
using engine::Log;
using engine::Vector3;

namespace {
LoadedGame::BoxState& S() { return LoadedGame::Current().boxes; }
const std::string& BoxTemplate() {
    // Joined on the first call and then kept; registering and instantiating both take the key from
    // here, so the two cannot drift apart.
    static const std::string path = GameConfig::ResoucePath + "Building/" + GameConfig::FloaterBoxId;
    return path;
}
}  // namespace

std::vector<Vector3>& PiaoFuXiangZiManager::AllBoxPosData() { return S().spots; }
std::vector<engine::Handle<PiaoFuXiangZi>>& PiaoFuXiangZiManager::PiaoFuBoxScr() { return S().boxes; }
float& PiaoFuXiangZiManager::currUpdateTime() { return S().currUpdateTime; }

void PiaoFuXiangZiManager::AddAllTileMapData(Vector3 pos, int32_t x, int32_t y, int32_t rowCount) {
    // With 20 rows, (0, 7), (19, 7) and (5, 0) join and (5, 7) does not. A corner meets two
    // conditions but is added once. Nothing filters repeats between calls, so ClearTileMapData
    // must come before the tiles of a rebuilt map are added.
    if (x == 0 || y + 1 == rowCount || y == 0 || x + 1 == rowCount) AllBoxPosData().push_back(pos);
}

std::vector<Vector3> PiaoFuXiangZiManager::GetRandomData() {
    // A copy, because the draw below erases from it and the stored border tiles must survive for
    // the next regeneration.
    std::vector<Vector3> pool = AllBoxPosData();
    std::vector<Vector3> spots;
    while (static_cast<int32_t>(spots.size()) < MAX_BOX_COUNT && !pool.empty()) {
        const int32_t i = MathTools::GetRandom(static_cast<int32_t>(pool.size()));
        spots.push_back(pool[static_cast<size_t>(i)]);
        // Taking the drawn entry out keeps it from being drawn twice. With 12 tiles the pool
        // shrinks to 2 as ten are picked; with 7 it runs empty and ends the loop early.
        pool.erase(pool.begin() + i);
    }
    return spots;
}

GameObject* PiaoFuXiangZiManager::LoadBuildingBox() {
    GameObject* box = engine::Templates::Instantiate(BoxTemplate());
    if (!box) Log::Error("floating boxes: no template \"" + BoxTemplate() + "\"; no box at that spot");
    if (box) box->SetLocalScale({1, 1, 1});
    return box;
}

void PiaoFuXiangZiManager::UpdatePiaoFuBoxList() {
    const std::vector<Vector3> spots = GetRandomData();
    if (spots.size() < static_cast<size_t>(MAX_BOX_COUNT))
        Log::Warning("floating boxes: the map border has " + std::to_string(spots.size()) +
                     " spots; as many boxes float");
    auto& boxes = PiaoFuBoxScr();
    // Boxes are reused only when there is one live box per spot; a single destroyed box or a
    // changed number of spots leads to a full rebuild.
    const bool allThere =
        boxes.size() == spots.size() &&
        std::all_of(boxes.begin(), boxes.end(), [](const auto& b) { return b.Get() != nullptr; });
    if (allThere) {
        for (size_t i = 0; i < spots.size(); ++i) boxes[i].Get()->ResetInit(spots[i]);
        return;
    }
    // A set short of boxes (a template that failed) is made anew, without the old ones left over.
    for (auto& b : boxes)
        if (PiaoFuXiangZi* box = b.Get()) GameObject::Destroy(box->gameObject());
    // Cleared before the parent check, so a failure there leaves an empty list and the next
    // regeneration tries a full build again.
    boxes.clear();
    GameObject* parent = MapBuildingManager::Instance().treesParent.Get();
    if (!parent) {
        Log::Error("floating boxes: the map has no trees parent; no boxes placed");
        return;
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        GameObject* obj = LoadBuildingBox();
        if (!obj) continue;
        // Numbered by the boxes made so far, not by the spot: if spot 3 yields no box, the box of
        // spot 4 becomes number 3 and the names stay without gaps.
        obj->SetName(std::string(BoxNamePrefix) + std::to_string(boxes.size()));
        PiaoFuXiangZi* box = obj->GetComponent<PiaoFuXiangZi>();
        // The registered template already carries the component; this covers a template that lacks
        // it.
        if (!box) box = obj->AddComponent<PiaoFuXiangZi>();
        box->OnInt(spots[i], parent);
        boxes.emplace_back(box);
    }
}

void PiaoFuXiangZiManager::UpdatePiaoFuBoxTime() {
    float& t = currUpdateTime();
    t += engine::Time::deltaTime();
    if (t > UP_DATA_BOX_TIME) {
        // The timer restarts from zero, so any time past the 1200 seconds is dropped, not carried
        // into the next round.
        t = 0;
        Log::Info("floating boxes: regenerated");
        GeneratePiaoFuBoxInstance();
    }
    // Runs after a possible regeneration, so it steps the boxes of the new set. Handles whose box
    // is gone are skipped.
    for (auto& b : PiaoFuBoxScr())
        if (PiaoFuXiangZi* box = b.Get()) box->UpdateLoading();
}

void PiaoFuXiangZiManager::GeneratePiaoFuBoxInstance() {
    // The day is compared at a regeneration, not each frame. Without a player the count stays as
    // it is, but the boxes still move.
    if (const PlayerData* player = GameMain::player.get())
        if (GameDataManager::ChangeDay(player->lastSaveTime)) LocalDataManager::PiaoFuBoxTodayGetNum(0);
    UpdatePiaoFuBoxList();
}

const PiaoFuBoxRandomTemplate* PiaoFuXiangZiManager::CurrentLoot() {
    const PlayerData* player = GameMain::player.get();
    return player ? PiaoFuBoxRandomTemplateManager::GetRandomTemplate(player->GetPlayerCurrChapterID())
                  : nullptr;
}

bool PiaoFuXiangZiManager::CheckIsCanGetReward() {
    const PiaoFuBoxRandomTemplate* loot = CurrentLoot();
    // Without a loot record the limit counts as 0, so a count of 0 still passes; OnClickBox
    // therefore tests the record separately.
    const int32_t limit = loot ? loot->limitarray : 0;
    if (LocalDataManager::PiaoFuBoxTodayGetNum() <= limit) return true;
    if (UIManager* ui = UIManager::Instance())
        ui->ShowRemind(TextConstant::Text("TodayPiaoFuWuBoxGetCount").value_or(""));
    return false;
}

void PiaoFuXiangZiManager::OnClickBox() {
    if (!CheckIsCanGetReward()) return;
    const PiaoFuBoxRandomTemplate* loot = CurrentLoot();
    if (!loot) {
        Log::Warning("floating boxes: no loot record for the current chapter; the box pays nothing");
        return;
    }
    // Quest progress and the analytics event are counted once per opened box, however many rewards
    // follow.
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddBreakItemCount(1);
    AnalyticsEvents::TrackGetFloating();
    for (int32_t i = 0; i < MAX_GET_COUNT; ++i) {
        // GetReward raises the day's count, so the limit may be passed halfway through; the box
        // then pays fewer than three rewards and the toast shows.
        if (!CheckIsCanGetReward()) break;
        GetReward(*loot);
    }
}

void PiaoFuXiangZiManager::GetReward(const PiaoFuBoxRandomTemplate& loot) {
    // Lists of unequal length are drawn over their common length.
    const size_t n =
        std::min({loot.itemarrayList.size(), loot.weightarrayLst.size(), loot.erveryitemcountLst.size()});
    PlayerData* player = GameMain::player.get();
    // Both early exits, here and after the draw, come before the count is raised, so a draw that
    // pays nothing does not use up the daily allowance.
    if (n == 0 || !player) {
        Log::Warning("floating boxes: the loot record of chapter " + std::to_string(loot.id) +
                     " lists no items");
        return;
    }
    // Trimmed to the common length so that a drawn index is valid in all three lists. With 4
    // items, 3 weights and 4 counts, n is 3 and the fourth item cannot come up.
    const std::vector<int32_t> weights(loot.weightarrayLst.begin(),
                                       loot.weightarrayLst.begin() + static_cast<long>(n));
    const int32_t i = MathTools::Inder(weights);
    if (i < 0 || static_cast<size_t>(i) >= n) return;
    player->AddBag(loot.itemarrayList[static_cast<size_t>(i)],
                   loot.erveryitemcountLst[static_cast<size_t>(i)], true, true);
    GameDataManager::SavePlayerData();
    LocalDataManager::PiaoFuBoxTodayGetNum(LocalDataManager::PiaoFuBoxTodayGetNum() + 1);
}

void PiaoFuXiangZiManager::RegisterTemplates() {
    using engine::Color;
    using engine::PlaceholderShape;
    engine::Placeholders::AddRule(
        "building_salvage",
        engine::MakeStyle(PlaceholderShape::Card, 80, 64, Color::FromHex(0x8A5A2B), {0.5f, 0.3f}, "?"));
    engine::Placeholders::AddRule(
        "ui_salvage_fill",
        engine::MakeStyle(PlaceholderShape::Block, 160, 20, Color::FromHex(0x6FCF6A), {0.5f, 0.5f}, "-"));
    engine::Templates::Register(BoxTemplate(), [](GameObject& root) {
        auto* r = root.AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite("building_salvage");
        r->sortingOrder = 3;
        // The gesture ray finds the box by this outline.
        auto* collider = root.AddComponent<engine::PolygonCollider2D>();
        // The outline is 2.2 wide and 1.8 high, with the box's origin a third of the way up: 0.6
        // below it and 1.2 above.
        collider->points = {{-1.1f, -0.6f}, {1.1f, -0.6f}, {1.1f, 1.2f}, {-1.1f, 1.2f}};
        root.AddComponent<PiaoFuXiangZi>();
    });
    engine::Templates::Register(GameConfig::UIPath + PiaoFuXiangZi::DisplayTemplate, [](GameObject& root) {
        using namespace engine::ui;
        const Theme& th = Theme::Get();
        root.SetLayer(engine::Layers::UI);
        Place at = Place::At(Anchor::BottomLeft, 200, 90, 0, 0);
        // Replaces the pivot that comes with the corner anchor, so the display is positioned by
        // its middle.
        at.pivot = {0.5f, 0.5f};
        root.AddComponent<RectTransform>()->Apply(at);
        // The order of these five calls matters: PiaoFuXiangZi finds the fill, the time and the
        // label as children 2, 3 and 4, so a new element belongs after them. The images are no
        // raycast targets, so they do not catch a tap.
        MakeImage(&root, "bg", Place::Fill(), "ui_toast")->raycastTarget = false;
        MakeImage(&root, "frame", Place::At(Anchor::Bottom, 170, 24, 0, 10), "ui_panel_dark")->raycastTarget =
            false;
        MakeFill(&root, "fill", Place::At(Anchor::Bottom, 166, 20, 0, 12), "ui_salvage_fill",
                 Image::FillMethod::Horizontal, 0)
            ->raycastTarget = false;
        MakeText(&root, "time", Place::TopStrip(30, 0, -6), "00:05", 24, th.brassLight);
        MakeText(&root, "label", Place::TopStrip(26, 0, -34), "", 20, th.textLight);
    });
}
