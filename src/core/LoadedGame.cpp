#include "core/LoadedGame.h"

#include "core/MyTimer.h"

#include "city/BuildControl.h"
#include "city/CarPathFinding.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/NpcPathFinding.h"
#include "city/RoadControl.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/RoutineRunner.h"
#include "engine/GameObject.h"
#include "engine/storage/BackgroundWriter.h"
#include "mainscreen/MailManager.h"

LoadedGame LoadedGame::current_;

LoadedGame::LoadedGame() = default;
LoadedGame::~LoadedGame() = default;
LoadedGame::LoadedGame(LoadedGame&&) noexcept = default;
LoadedGame& LoadedGame::operator=(LoadedGame&&) noexcept = default;

void LoadedGame::Forget() {
    // The routine host outlives scenes: a login answer still on its way or a rebuild
    // still laying out the city would otherwise go on with the records emptied below.
    if (RoutineRunner* host = RoutineRunner::Find()) engine::Routines::StopAll(host);
    // The map outlives scenes, and its buildings hold their records and templates: they go
    // now, while what they tell on the way out still belongs to this game.
    if (current_.map)
        if (engine::GameObject* root = current_.map->GetMapParent())
            engine::GameObject::DestroyImmediate(root);
    // The research countdowns hang under the timers' own parent, which outlives the game.
    for (auto& [id, timer] : current_.techTimers)
        if (engine::Component* t = timer.Get()) engine::GameObject::DestroyImmediate(t->gameObject());
    current_ = LoadedGame{};
}

// Where each accessor's state lives.
namespace {
constexpr LoadedGame& G() { return LoadedGame::Current(); }
}  // namespace

GameData& GameDataManager::gameData = G().city;
int32_t& GameDataManager::offlineTime = G().offlineTime;
bool& GameDataManager::isNewDay = G().isNewDay;
engine::RoutineId& GameDataManager::rebuild = G().rebuild;
std::unique_ptr<PlayerData>& GameMain::player = G().player;
std::vector<int32_t>& LocalDataManager::openProductIds = G().openProductIds;
std::vector<int32_t>& LocalDataManager::openStructureIds = G().openStructureIds;
std::vector<int32_t>& LocalDataManager::addHeroInsIds = G().addHeroInsIds;
bool& MapControl::IsMpaEdiorMode = G().mapEditorMode;
std::string& NetworkManager::uuid = G().uuid;
int32_t& NetworkManager::GameStartTime = G().GameStartTime;
int32_t& NetworkManager::realTime = G().realTime;
std::vector<std::shared_ptr<MailInstance>>& MailManager::allMaillInstance = G().mail.list;

OccupancyGrid& GameDataManager::Grid() { return G().grid; }
