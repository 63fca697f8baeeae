// GameDataManager's login half: reading the save or the server's answer, the
// new day and the time away, the city rebuild, and the upload.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "army/MapCopyManager.h"
#include "city/AreaActions.h"
#include "city/Bank.h"
#include "city/BuildingKinds.h"
#include "city/MapBuildingManager.h"
#include "city/MapData.h"
#include "city/RoadList.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/Debugger.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/RoutineRunner.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "core/ui/UI_loginretry.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameQuestTemplate.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/MailManager.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_HeadInfo.h"

using engine::Log;
using engine::RecordJson;
using SmallType = GameConfig::SMALLTYPES;

namespace {

bool IsKind(StructureData& building, SmallType kind) {
    const BuildingTemplate* t = building.GetBuildingTemplate();
    return t && t->smallType == EnumValue(kind);
}

// The numbered lines of the load, in blue, each with the real time since the start.
void Mark(const char* number) {
    Debugger::Log(std::string(">>>>>>>>>>>>>") + number +
                      ">>>>>>>>>>>>>:" + std::to_string(engine::Time::realtimeSinceStartup()),
                  Debugger::DebuggerColor::Blue);
}

// The calendar date of a game-clock time in UTC+8.
std::chrono::year_month_day DateInChina(int32_t seconds) {
    using namespace std::chrono;
    sys_seconds t{std::chrono::seconds(static_cast<int64_t>(seconds) + 28800)};
    return year_month_day{floor<days>(t)};
}

// Both halves of a save text, read, with what the lenient reads had to repair
// ("PlayerData.bag: expected an object, found array, read as the default"). A
// text that is no save, or a half that is there but cannot be read, is an error.
struct SaveHalves {
    std::optional<GameData> city;
    std::optional<PlayerData> player;
    std::string error;
    std::vector<std::string> repairs;
};

template <class T>
bool ReadHalf(std::string_view text, const char* record, std::optional<T>& out, SaveHalves& halves) {
    std::vector<std::string> repairs;
    auto read = RecordJson::Read<T>(text, repairs);
    if (!read) {
        halves.error = std::string("the ") + (std::is_same_v<T, GameData> ? "city" : "player") +
                       " half cannot be read: " + read.error();
        return false;
    }
    for (const std::string& r : repairs) halves.repairs.push_back(std::string(record) + "." + r);
    out = std::move(*read);
    return true;
}

// The purse is never below nothing: a negative amount reads as 0, noted as a repair.
void NoNegative(int32_t& amount, const char* member, SaveHalves& halves) {
    if (amount >= 0) return;
    halves.repairs.push_back(std::string("PlayerData.") + member + ": " + std::to_string(amount) +
                             ", read as 0");
    amount = 0;
}

SaveHalves ReadHalves(const std::string& context, GameDataManager::SaveSource source) {
    const bool local = source == GameDataManager::SaveSource::LocalFile;
    SaveHalves out;
    // Only this answer means that the server has no player.
    if (!local && context == "fail") return out;
    size_t bar = engine::JsonText::FindOutsideStrings(context, '|');
    if (bar == std::string::npos) {
        out.error =
            local ? "the file holds no \"|\"" : "the answer is neither \"fail\" nor a save (no \"|\")";
        return out;
    }
    std::string_view city(context.data(), bar);
    std::string_view player(context.data() + bar + 1, context.size() - bar - 1);
    // The game always writes the player; a save cut right after the bar is none.
    if (local && player.empty()) {
        out.error = "the player half is empty";
        return out;
    }
    if (!city.empty() && !ReadHalf(city, "GameData", out.city, out)) return out;
    if (out.city) GameDataManager::DropUnplaceableRoads(out.city->roadList, out.repairs);
    if (!player.empty() && !ReadHalf(player, "PlayerData", out.player, out)) return out;
    if (out.player) {
        NoNegative(out.player->goldCoin, "goldCoin", out);
        NoNegative(out.player->diamond, "diamond", out);
    }
    return out;
}

// A building of a new city: a newly bought building of that template from its
// model, standing normally at the cell, its footprint in the grid; null (logged)
// when the model cannot be made.
Structure* PlaceNewBuilding(const BuildingTemplate& t, int32_t x, int32_t y) {
    Structure* building = Structure::CreateModel(t.sceneModel);
    if (!building) return nullptr;
    building->InitBuildData(t.id);
    MapBuildingManager& map = MapBuildingManager::Instance();
    engine::Vector3 p = map.GetWorldPosByMapXY(x, y);
    building->gameObject()->SetParent(map.GetMapParent());
    building->gameObject()->SetPosition(p);
    building->SetControlState_Normal();
    building->SetBuildingState(StructureData::STATE_ANIM_NORMAL);
    building->Data().SetStructureData({static_cast<float>(x), static_cast<float>(y)}, p,
                                      building->BuildingName());
    building->UpdateGridFlag();
    return building;
}

const BuildingTemplate* StartingTemplate(int32_t templateId) {
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
    if (!t) Log::Error("建筑创建失败：" + std::to_string(templateId) + " (no such building template)");
    return t;
}

}  // namespace

// ---------------------------------------------------------------- login

void GameDataManager::Login() {
    const std::string savePath = engine::Files::PersistentPath(GAMEDATAFILENAME);
    if (LocalDataManager::HadLocalData(GAMEDATAFILENAME)) {
        std::string text = LocalDataManager::ReadFile(GAMEDATAFILENAME);
        // What a save cut short by a kill left beside the file; the file itself is whole.
        engine::Files::RemoveLeftoverTemporaries(savePath);
        if (InitStructureNew(text, SaveSource::LocalFile)) {
            // The local save wins; the server is still told of the login.
            NetworkManager::Get(NetworkManager::loginUrl());
            return;
        }
        // Kept whole beside itself, never overwritten: the game goes on as without it.
        auto kept = engine::Files::MoveAside(savePath, GameFiles::UnreadableTag);
        Log::Error("the local save cannot be read; " +
                   (kept ? "kept as " + *kept : std::string("it could not be moved aside")) +
                   "; logging in as without it");
        if (!kept) {
            // Rather than risk writing over it, the player is asked to try again.
            ShowLoginRetry("the unreadable local save could not be moved aside");
            return;
        }
    } else {
        engine::Files::RemoveLeftoverTemporaries(savePath);
    }
    RequestLogin();
}

void GameDataManager::RequestLogin() {
    NetworkManager::Get(
        NetworkManager::loginUrl(), [](engine::HttpRequest& r) { InitStructureNew(r); },
        NetworkManager::LoginAnswerLimit());
}

void GameDataManager::InitStructureNew(engine::HttpRequest& uwr) {
    // Only an answer counts: a lost or refused login never makes a new game that
    // would then be uploaded over the server's copy.
    if (!uwr.succeeded()) {
        ShowLoginRetry("the login failed: " + uwr.error());
        return;
    }
    if (!InitStructureNew(uwr.text())) ShowLoginRetry("the server's save cannot be read");
}

void GameDataManager::ShowLoginRetry(const std::string& reason) {
    Log::Error(reason + "; asking the player to retry");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_loginretry::UINAME);
    UI_loginretry* dialog = UI_loginretry::Instance();
    if (!dialog) return;
    dialog->Init(
        [] {
            if (UIManager* m = UIManager::Instance()) m->CloseUI(UI_loginretry::UINAME);
            Login();
        },
        [] { GameMain::ExitApp(); });
}

bool GameDataManager::InitStructureNew(const std::string& context, SaveSource source) {
    const bool local = source == SaveSource::LocalFile;
    SaveHalves halves = ReadHalves(context, source);
    if (!halves.error.empty()) {
        Log::Error(std::string(local ? "the local save: " : "the server's save: ") + halves.error);
        return false;
    }
    if (!halves.repairs.empty()) {
        // The next save and upload write the repaired records over what was read: the
        // bytes as read are kept first, and nothing goes on without that copy.
        const std::string savePath = engine::Files::PersistentPath(GAMEDATAFILENAME);
        std::optional<std::string> kept;
        if (auto bytes = local ? engine::Files::ReadBytes(savePath) : std::nullopt)
            kept = engine::Files::KeepCopyAside(
                savePath, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                GameFiles::RepairedTag, kKeptRepairedSaves);
        else if (!local)
            kept =
                engine::Files::KeepCopyAside(savePath, context, GameFiles::RepairedTag, kKeptRepairedSaves);
        std::string line =
            std::string(local ? "the local save" : "the server's save") + " was read only by repairing it (" +
            (kept ? "the text as read is kept as " + *kept : std::string("it could not be kept")) + "):";
        for (size_t i = 0; i < halves.repairs.size(); ++i) line += (i ? "; " : " ") + halves.repairs[i];
        Log::Error(line);
        if (!kept) return false;
    }
    gameData = halves.city ? std::move(*halves.city) : GameData{};
    if (halves.player) {
        GameMain::player = std::make_unique<PlayerData>(std::move(*halves.player));
        GameMain::player->LengthenHeadsState();
        GameMain::player->bag.CheckBagIsHasNewEquip();
    } else {
        GameMain::player = std::make_unique<PlayerData>();
        GameMain::player->bag.InitBagGrids();
    }
    PlayerData& player = *GameMain::player;
    if (UI_HeadInfo* head = UI_HeadInfo::Instance()) head->CheckCurrentHead();

    isNewDay = ChangeDay(player.lastSaveTime);
    if (isNewDay) {
        Log::Info(">>>>>>>>>>>>>>>>>>>>>>>>:ChangeDayChangeDayChangeDay");
        for (const auto& quest : player.questions) {
            if (!quest) continue;
            const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(quest->questId);
            if (t && t->questType == EnumValue(GameConfig::QuestType::Daily)) quest->ResetQuestion();
        }
        for (const auto& b : buildings()) {
            if (!b) continue;
            b->AdsCanShowcountEveryDay = 0;
            b->AdsCanSpeedupCreateAndUpgrade = 0;
        }
        LocalDataManager::PiaoFuBoxTodayGetNum(0);
        player.adsGetDiamonCount = 0;
    }

    int64_t away = static_cast<int64_t>(PlayerDataHooks::GetCurrentTime()) - player.lastSaveTime;
    // A player never saved before was never away: 1970 is no last visit.
    if (player.lastSaveTime == 0) away = 0;
    Log::Info("offlineTime >>>>>>>>>>>>>>: " + std::to_string(away));
    if (away < 0) Log::Warning("the clock is behind the last save: no time away");
    offlineTime = static_cast<int32_t>(std::clamp<int64_t>(away, 0, std::numeric_limits<int32_t>::max()));

    for (ProduceBuff& buff : player.produceBuffs) buff.ApplyOfflineTime(offlineTime);
    for (const auto& b : buildings()) {
        if (!b || !IsKind(*b, SmallType::HeroHouse) || b->EnterHeroInsId < 0) continue;
        std::shared_ptr<HeroData> hero = player.GetHero(b->EnterHeroInsId);
        if (hero && hero->IsRestState()) hero->AddOfflineStrength(offlineTime, *b->GetBuildingTemplate());
    }
    for (const auto& hero : player.herosData)
        if (hero) hero->InitHeroEquipAttr();
    PlayerDataHooks::RefreshCoinLabel(player.goldCoin);
    PlayerDataHooks::RefreshDiamondLabel(player.diamond);

    // Every cell closed to the path search until the roads open theirs. The grid
    // has the map's size (the map manager made it from the same record).
    const auto& map = ResourcesManager::mapdata;
    if (map && map->map && !map->map->empty()) {
        const auto rows = static_cast<int32_t>(map->map->size());
        const auto columns = static_cast<int32_t>((*map->map)[0].size());
        if (Grid().rows() != rows || Grid().columns() != columns) Grid().Reset(rows, columns);
        Grid().CloseAllPaths();
    } else {
        Log::Error("login: no city map is loaded; the path-search grid is empty");
    }

    float count = static_cast<float>(buildings().size() + 1);
    if (!HadTownHall())
        count += static_cast<float>(GameConfig::initRoads.size() / 2 + GameConfig::initStructures.size() / 3);
    if (UIManager* ui = UIManager::Instance()) ui->ShowLoadingWindow(count, nullptr);

    rebuild = engine::Routines::Start(RoutineRunner::Instance(), InitStructures());

    MapBuildingManager::Instance().SetAllExtendAreaCenterPos();
    MailManager::GetAllMaillsByServer();
    LocalDataManager::LoadOpenProductIds();
    return true;
}

bool GameDataManager::ChangeDay(int32_t lastSaveTime) {
    // A clock that went back is not a new day: the dates are compared as dates.
    return DateInChina(lastSaveTime) < DateInChina(PlayerDataHooks::GetCurrentTime());
}

int32_t GameDataManager::OfflineGoldCount(float average, int32_t seconds) {
    float coins = average * static_cast<float>(seconds);
    if (!(coins > 0)) return 0;
    if (coins >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(coins);
}

// ---------------------------------------------------------------- rebuild

engine::Routine GameDataManager::InitStructures() {
    Mark("1");
    const int32_t loginTime = PlayerDataHooks::GetCurrentTime();
    const bool isNewCity = !HadTownHall();
    MapBuildingManager& map = MapBuildingManager::Instance();
    auto report = [] {
        if (UIManager* ui = UIManager::Instance()) ui->UpdateLoadingWindow();
    };

    if (!isNewCity) {
        // A saved city: all roads in this step, then one warehouse, then one other building per step.
        InitRoads();
        Mark("7");
        CheckAllRoadsState();
        OccupancyGrid& grid = Grid();
        for (int32_t x = 0; x < grid.rows(); ++x)
            for (int32_t y = 0; y < grid.columns(); ++y)
                if (grid.Flag(x, y) == OccupancyGrid::kRoad) grid.OpenRoad(x, y);

        std::vector<std::shared_ptr<StructureData>> all = buildings();
        for (bool warehouses : {true, false}) {
            for (const auto& building : all) {
                if (!building || IsKind(*building, SmallType::Depot) != warehouses) continue;
                building->LoginTime = loginTime;
                building->InitStructure();
                if (Structure* s = building->GetStructure()) {
                    s->CheckBuildingObject();
                    building->CheckCurrentProduceItemFull();
                    s->UpdateZorder();
                    s->SetFocus(false);
                    if (!warehouses) s->ProcessCarryTimeMax();
                }
                report();
                co_await engine::WaitFrames(1);
            }
        }
        // The roads were chosen before any door stood beside them: once more, so the
        // branches into the doors come back as they were saved.
        CheckAllRoadsState();
        Mark("9");
    } else {
        // A new city around the player: the map's first building, the starting roads, the starting buildings.
        auto hall = MapData::ParseBuildings(map.initBuildings);
        const BuildingTemplate* hallTemplate = hall ? StartingTemplate(hall->templateId) : nullptr;
        if (!hall) Log::Error("建筑创建失败：" + map.initBuildings + " (the map names no first building)");
        if (hallTemplate) {
            if (Structure* townHall = PlaceNewBuilding(*hallTemplate, hall->x, hall->y)) {
                AddBuilding(townHall->structureData);
                townHall->SetFocus(false);
                report();
                co_await engine::WaitFrames(1);
            }
        }

        RoadList chain;
        const auto& roads = GameConfig::initRoads;
        for (size_t i = 0; i + 1 < roads.size(); i += 2) {
            chain.AddLastForInit("0000", {roads[i], roads[i + 1]});
            report();
            co_await engine::WaitFrames(1);
        }
        // Registered as a confirmed drawing is, without price, tip or quest.
        for (RoadNode* tile : chain.Tiles()) {
            tile->ClearState();
            tile->UpdateRoadNodeData();
            AddRoadNode(tile->roadNodeSerialize);
        }
        chain.CheckAllRoads();
        CheckAllRoadsState();

        const auto& starting = GameConfig::initStructures;
        for (size_t i = 0; i + 2 < starting.size(); i += 3) {
            report();
            co_await engine::WaitFrames(1);
            const BuildingTemplate* t = StartingTemplate(starting[i]);
            if (!t) continue;
            Structure* building = PlaceNewBuilding(*t, starting[i + 1], starting[i + 2]);
            if (!building) continue;
            // The starting bank holds its first coins.
            if (t->smallType == EnumValue(SmallType::Bank))
                engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, 50000);
            AddBuilding(building->structureData);
            building->SetFocus(false);
            // Its delivery route, as a saved city's rebuild gives it: the roads and the
            // warehouse before it in the list stand already.
            building->ProcessCarryTimeMax();
            building->RefreshProduceState(true);
        }
    }

    // The end of the load, in one step.
    Mark("2");
    PlayerData& player = *GameMain::player;
    player.OpenAreaIndex = AreaActions::ClampOpenAreaIndex(player.OpenAreaIndex);
    map.GenerateArea(player.OpenAreaIndex);
    if (UIManager* ui = UIManager::Instance()) ui->CheckExtendMap();
    Mark("3");
    player.InitQuest();
    if (QuestionManager* quests = QuestionManager::Instance()) quests->InitQuests(player.questions);
    if (UIManager* ui = UIManager::Instance()) ui->CheckMainQuestBtn();
    Mark("4");
    if (UI_HeadInfo* head = UI_HeadInfo::Instance()) {
        head->lastProsperityValue = ProsperityValue();
        head->SetPrpsperityValue(head->lastProsperityValue);
        head->SetWaterMeter();
        head->SetSteamMeter();
    }
    for (const auto& b : buildings())
        if (b) b->ComputeOfflineGain();
    // The new day's offer comes after the tavern has caught up on the time away.
    if (isNewDay)
        if (StructureData* tavern = GetJiuguan()) Jiuguan::ChangeDayProcess(*tavern);
    const int32_t offlineGoldCount = OfflineGoldCount(player.GoldcoinAverageValue, offlineTime);
    Log::Info("offlinegoldcount =========== offlineAverage = " + std::to_string(player.GoldcoinAverageValue) +
              "  offlineTime = " + std::to_string(offlineTime) +
              " offlinegoldcount =" + std::to_string(offlineGoldCount));
    Mark("5");
    UI_hint_common::Instance();
    Mark("6");
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddUserLogin(1);
    Mark("10");
    CheckProduceState();
    Mark("11");
    report();
    co_await engine::WaitFrames(1);

    // The last step.
    player.CheckMuseumHadNotReward();
    if (StructureData* bank = GetBank()) {
        // The bank's coins live in the key-value store; the save's copy gives way.
        Bank::RefillFromStore(*bank);
        if (offlineGoldCount > 0) Bank::AddOfflineCoin(*bank, offlineGoldCount);
        Bank::RefreshGoldHint(*bank);
    } else {
        Log::Warning("rebuild: the city has no bank; its coins are not refilled");
    }
    if (!player.playerHeadIcon && !GameConfig::HeadIconsItemIds.empty()) {
        if (const GameItemTemplate* icon =
                ItemTemplateManager::GetGameItemTemplate(GameConfig::HeadIconsItemIds[0])) {
            player.playerHeadIcon = icon->icon;
            if (UI_HeadInfo* head = UI_HeadInfo::Instance()) head->CheckCurrentHead();
        }
    }
    MapCopyManager::Instance()->InitLevels(offlineTime);
    Mark("12");
    SavePlayerData();
    SetGameStepToRunning();
    AnalyticsEvents::TrackLoadingEnd(isNewCity);
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::MoveMap, 1);
    SaveGameData_Net();
}

void GameDataManager::SetGameStepToRunning() {
    AudioManager::PlayBackground(AudioManager::CITYBG);
    if (GameMain* main = GameMain::Instance())
        main->SetGameStep(GameMain::GAMESTEP_GUIDE);
    else
        Log::Warning("SetGameStepToRunning: no main object in this scene");
}

void GameDataManager::SaveGameData_Net(std::function<void(bool)> answered) {
    Debugger::Log(">>>>>>>>>>>>>>>>>>>>>>>>>>>> SaveGameData_Net <<<<<<<<<<<<<<<<<<<<<<<<<<<",
                  Debugger::DebuggerColor::Blue);
    PlayerData* player = GameMain::player.get();
    if (!player) {
        Log::Error("SaveGameData_Net: no player record yet, nothing sent");
        if (answered) answered(false);
        return;
    }
    player->lastSaveTime = PlayerDataHooks::GetCurrentTime();
    std::string playerJson = RecordJson::Write(*player);
    std::string cityJson = GetStructuresJson();
    if (!answered) {
        NetworkManager::SendStructuresDataPost(cityJson);
        NetworkManager::SendPlayerDataPost(playerJson);
        return;
    }
    // Both answers are waited for; the caller hears once, after the second.
    struct Pending {
        int left = 2;
        bool ok = true;
        std::function<void(bool)> answered;
    };
    auto pending = std::make_shared<Pending>(Pending{2, true, std::move(answered)});
    auto take = [pending](engine::HttpRequest& r) {
        if (!NetworkManager::AnsweredOk(r)) {
            Log::Warning("upload not taken: " + r.url() + ": " +
                         (r.succeeded() ? "'" + r.text().substr(0, 120) + "'" : r.error()));
            pending->ok = false;
        }
        if (--pending->left == 0 && pending->answered) pending->answered(pending->ok);
    };
    NetworkManager::SendStructuresDataPost(cityJson, take);
    NetworkManager::SendPlayerDataPost(playerJson, take);
}
