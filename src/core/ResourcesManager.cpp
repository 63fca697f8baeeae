/*
 * Turns resource names into templates, sprites, text and new objects, and recycles effects, cars
 * and city interface objects. Object loaders put a path together from the configured root, a
 * folder and the name, then call Template for the shared, cached model or NewObject for a fresh
 * object. Launch loading fills the public tables, which GetRoadSprite and the map read later
 * without loading on demand. The pools hold handles rather than owned objects, so an entry whose
 * object has died reads as null and is skipped when the pool is next drawn from. Everything is
 * static state that lasts until Clear.
 */
#include "core/ResourcesManager.h"

#include <algorithm>

#include "city/Build_productionStates.h"
#include "city/CarPathFinding.h"
#include "city/MapBuildingManager.h"
#include "core/CharacterPartArt.h"
#include "data/FileTools.h"
#include "data/GameConfig.h"
#include "engine/Log.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "panels/UI_building_time.h"

using engine::GameObject;
using engine::Log;
using engine::RecordStatus;
using engine::SpritePtr;
using engine::SpriteRenderer;

namespace {

const std::string& Root() { return GameConfig::ResoucePath; }

// Enters the template of every path under a folder by its object name; the first of a name wins.
void EnterFolder(std::map<std::string, ResourcesManager::ObjectRef>& table, const std::string& folder,
                 GameObject* (*templateOf)(const std::string&)) {
    for (const std::string& path : engine::Templates::List(Root() + folder)) {
        std::string name = engine::Templates::LeafName(path);
        auto it = table.find(name);
        // An entry whose handle has gone dead does not count as taken, so loading again after the
        // holder was destroyed refills it.
        if (it != table.end() && it->second) continue;  // a live entry of that name came first
        if (GameObject* t = templateOf(path)) table[name] = t;
    }
}

SpritePtr SpriteOf(GameObject* obj) {
    // A null object and an object without a renderer both come out as a null sprite, so LoadTrees
    // needs a single test for either failure.
    auto* r = obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
    return r ? r->sprite : nullptr;
}

}  // namespace

// ------------------------------------------------------------ templates

GameObject* ResourcesManager::Holder() {
    // A holder already being destroyed counts as gone, since a template placed under it would be
    // lost with it.
    if (GameObject* h = holder_.Get(); h && !h->IsDestroying()) return h;
    // Templates are models, never shown or run: they wait in an inactive object kept across scenes.
    GameObject* h = GameObject::Create("PackagedTemplates");
    // Switched off before it is returned, so Template does not build its models beneath an active
    // parent.
    h->SetActive(false);
    engine::SceneManager::DontDestroyOnLoad(h);
    holder_ = h;
    return h;
}

GameObject* ResourcesManager::Template(const std::string& path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) {
        // Misses are remembered too: a path once found absent gives null without another look
        // until Clear.
        if (!it->second.exists) return nullptr;
        if (GameObject* t = it->second.object.Get()) return t;
        // The holder went with an engine shut-down: build the template again.
    }
    CacheEntry entry;
    if (engine::Templates::Exists(path)) {
        entry.exists = true;
        entry.object = engine::Templates::Instantiate(path, Holder());
    }
    // Assignment, not emplace, because a stale entry with a dead handle may still sit under this
    // path and has to be replaced. If the template exists but building it gave null, the entry
    // keeps exists true, so the next call tries again.
    templates_[path] = entry;
    return entry.object.Get();
}

GameObject* ResourcesManager::NewObject(const std::string& path) {
    // No parent is given, so the object stays outside the inactive holder and belongs to the
    // caller; each call builds another one.
    return engine::Templates::Instantiate(path, nullptr);
}

// ------------------------------------------------------------ launch loading

RecordStatus ResourcesManager::LoadResources() {
    LoadTiles();
    // A failure returns at once: the tiles are already entered by then, but the road and wall
    // tables are left as they were.
    if (auto s = LoadTrees(); !s) return s;
    LoadRoads();
    LoadWalls();
    return RecordStatus::Ok();
}

void ResourcesManager::LoadTiles() { EnterFolder(tiles, TILEPATH, &Template); }

void ResourcesManager::LoadRoads() { EnterFolder(roads, ROADPATH, &Template); }

void ResourcesManager::LoadWalls() {
    for (const std::string& path : engine::Resources::ListSprites(WALLPATH)) {
        std::string name = engine::Templates::LeafName(path);
        if (walls.count(name)) continue;
        // A picture that does not load gets no entry, so the table holds no null sprites and a
        // later call tries it again.
        if (SpritePtr s = engine::Resources::LoadSprite(path)) walls[name] = s;
    }
}

RecordStatus ResourcesManager::LoadTrees() {
    for (const auto& [code, name] : MapBuildingManager::Instance().zsFlag2Name) {
        // Several codes may share one name, and a repeated call meets the trees of the earlier
        // one, so a name already entered is not resolved again. With an empty tree table the loop
        // does nothing and the mask alone decides the result.
        if (trees.count(name)) continue;
        std::string path = Root() + GameConfig::BuildingsPrefabPath + name;
        SpritePtr sprite = SpriteOf(Template(path));
        if (!sprite) return RecordStatus::Fail("the tree \"" + path + "\" has no template with a sprite");
        trees[name] = sprite;
    }
    std::string maskPath = Root() + GameConfig::BuildingsPrefabPath + MASKNAME;
    unlockMask = SpriteOf(Template(maskPath));
    if (!unlockMask)
        return RecordStatus::Fail("the lock mask \"" + maskPath + "\" has no template with a sprite");
    return RecordStatus::Ok();
}

RecordStatus ResourcesManager::LoadMapInitData() {
    static const std::string fileName = "map.xml";
    auto text = FileTools::GetFile(fileName);
    if (!text) {
        // Drops a map read earlier as well, so old data cannot pass for the result of this failed
        // read.
        mapdata.reset();
        return RecordStatus::Fail(fileName + " is missing");
    }
    auto record = MapData::Read(*text);
    if (!record) {
        mapdata.reset();
        // A malformed file is logged here as well as returned; a missing file is only returned,
        // and reporting it is left to the caller.
        Log::Error(fileName + ": " + record.error());
        return RecordStatus::Fail(fileName + ": " + record.error());
    }
    mapdata = std::move(*record);
    return RecordStatus::Ok();
}

std::optional<std::string> ResourcesManager::LoadText(const std::string& name) {
    std::string path = GameConfig::TemplateDataPath + name;
    auto text = engine::Resources::LoadText(path);
    if (!text) Log::Error("Can not load text asset " + path);
    return text;
}

// ------------------------------------------------------------ lookups and loaders

SpritePtr ResourcesManager::LoadIconSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = iconSprites.find(name);
    // The stored sprite may be null, which is the remembered answer for a name without an icon.
    if (it != iconSprites.end()) return it->second;
    // An icon exists when its picture ships or the game paints one for it on purpose.
    std::string path = Root() + GameConfig::UIPath + name;
    SpritePtr sprite = engine::Resources::LoadSpriteFile(path);
    // The shipped picture was tried first, so a painting rule matters only for a name that has no
    // file.
    if (!sprite && engine::Resources::IsSafeName(path) && engine::Placeholders::HasRule(path))
        sprite = engine::Resources::LoadSprite(path);
    iconSprites[name] = sprite;
    return sprite;
}

GameObject* ResourcesManager::GetRoadSprite(const std::string& name) {
    auto it = roads.find(name);
    // A handle whose template has been destroyed is treated like a name that was never entered.
    if (it == roads.end() || !it->second) {
        Log::Error("Can not found sprite " + name);
        return nullptr;
    }
    return it->second.Get();
}

GameObject* ResourcesManager::LoadBuilding_Map(const std::string& name) {
    std::string path = Root() + GameConfig::BuildingsPrefabPath + name;
    auto it = buildingExists_.find(name);
    if (it == buildingExists_.end()) {
        // Only the yes or no is kept, not an object. Storing it before the log line is what limits
        // the error to one per name.
        it = buildingExists_.emplace(name, engine::Templates::Exists(path)).first;
        if (!it->second) Log::Error("====== not find path " + path);
    }
    return it->second ? NewObject(path) : nullptr;
}

GameObject* ResourcesManager::LoadUI(const std::string& name) {
    std::string path = Root() + GameConfig::UIPath + name;
    // Asked afresh on every call, so unlike LoadBuilding_Map a missing name is logged each time.
    if (!engine::Templates::Exists(path)) {
        Log::Error("====== not find path " + path);
        return nullptr;
    }
    return NewObject(path);
}

GameObject* ResourcesManager::SpawnNpcModel(const std::string& name) {
    std::string path = Root() + NPCPATH + "/" + name;
    auto it = npcExists_.find(name);
    // The same remembered check as in LoadBuilding_Map, but a missing walker stays silent.
    if (it == npcExists_.end()) it = npcExists_.emplace(name, engine::Templates::Exists(path)).first;
    return it->second ? NewObject(path) : nullptr;
}

GameObject* ResourcesManager::LoadCharactre(const std::string& objName) {
    // This is the shared model, inactive under the holder. Copy it before showing or changing it,
    // because an edit would reach every copy made later.
    return Template(Root() + GameConfig::CharactrePath + objName);
}

GameObject* ResourcesManager::LoadBullet(const std::string& objName) {
    return Template(Root() + GameConfig::EffectPath + objName);
}

GameObject* ResourcesManager::LoadDamageUI(const std::string& objName) {
    return Template(Root() + GameConfig::UIPath + objName);
}

GameObject* ResourcesManager::CreateSoliderModle_UI(const std::string& soldierModeName) {
    std::string path = Root() + GameConfig::CharactrePath + soldierModeName + "_UI";
    if (!engine::Templates::Exists(path)) {
        Log::Info("Obj == null");
        return nullptr;
    }
    return NewObject(path);
}

std::optional<std::string> ResourcesManager::LoadCharacterAsset(const std::string& name) {
    std::string path = "CharacterParts/" + name;
    auto text = engine::Resources::LoadText(path);
    if (!text) text = CharacterPartArt::Text(name);
    if (!text) Log::Error("Can not LoadTextAsset  path = " + path + "  TextAsset = ");
    return text;
}

const std::vector<engine::ArmaturePtr>* ResourcesManager::LoadCharacterSkeleton(const std::string& name,
                                                                                bool isUGUI) {
    // The same data is parsed at two scales, so the forms need separate entries:
    // "Hat/hat01/hat01_ske" is kept under "s:Hat/hat01/hat01_ske" and "i:Hat/hat01/hat01_ske".
    const std::string key = (isUGUI ? "i:" : "s:") + name;
    auto it = characterSkeletons_.find(key);
    if (it == characterSkeletons_.end()) {
        std::optional<std::vector<engine::ArmaturePtr>> armatures;
        if (std::optional<std::string> text = LoadCharacterAsset(name)) {
            auto parsed = CharacterPartArt::Parse(
                *text, isUGUI ? CharacterPartArt::kInterfaceScale : CharacterPartArt::kSceneScale);
            if (parsed)
                armatures = std::move(*parsed);
            else
                Log::Error("CharacterParts/" + name + ": " + parsed.error());
        }
        // A missing or malformed resource is stored as an empty optional, so it is neither read
        // nor logged again.
        it = characterSkeletons_.emplace(key, std::move(armatures)).first;
    }
    // The pointer leads into the map itself. Later insertions do not move map nodes, so it stays
    // valid until Clear.
    return it->second ? &*it->second : nullptr;
}

// ------------------------------------------------------------ pools

GameObject* ResourcesManager::TakeLast(std::vector<ObjectRef>& pool) {
    // An object destroyed with its scene while pooled is dropped.
    while (!pool.empty()) {
        GameObject* obj = pool.back().Get();
        // Popped before the check, so a dead entry leaves the pool for good and the loop is bound
        // to end.
        pool.pop_back();
        if (obj && !obj->IsDestroying()) return obj;
    }
    return nullptr;
}

GameObject* ResourcesManager::SpawnEffect(const std::string& name) {
    auto make = [&]() -> GameObject* {
        GameObject* eff = NewObject(Root() + EFFECTPATH + name);
        if (!eff) {
            Log::Error("Can not find " + name);
            return nullptr;
        }
        // The name is the pool key: RecoverEffect files the object by it, so an effect renamed
        // while in use would land in another pool.
        eff->SetName(name);
        return eff;
    };
    auto it = effectPool.find(name);
    if (it == effectPool.end()) {
        GameObject* eff = make();
        if (!eff) return nullptr;
        // The first effect of a name goes into its new pool and TakeLast takes it straight out
        // again. When making it fails, no pool is entered.
        it = effectPool.emplace(name, std::vector<ObjectRef>{eff}).first;
    }
    if (GameObject* eff = TakeLast(it->second)) return eff;
    return make();
}

void ResourcesManager::RecoverEffect(GameObject* eff) {
    // Nothing checks for duplicates here: an effect handed back twice would go out to two callers
    // at once. Its active state is left as it is, here and in SpawnEffect.
    if (eff) effectPool[eff->name()].push_back(eff);
}

int32_t ResourcesManager::CarClassOfLevel(int32_t structureLevel) {
    // Tested from the top down, so each line needs only its lower bound; levels of 0 or below fall
    // through to class 1.
    if (structureLevel >= 7) return 3;
    if (structureLevel >= 4) return 2;
    return 1;
}

GameObject* ResourcesManager::SpawnCar(int32_t structureLevel) {
    int32_t carClass = CarClassOfLevel(structureLevel);
    // Indexing makes an empty pool on the first use of a class, and a new car is then built: level
    // 5 is class 2 and loads "car2".
    GameObject* car = TakeLast(allCars[carClass]);
    if (!car) {
        std::string path = Root() + CARPATH + "car" + std::to_string(carClass);
        car = NewObject(path);
        if (!car) {
            Log::Error("====== not find path " + path);
            return nullptr;
        }
    }
    // Needed for pooled cars, which AddCar switched off.
    car->SetActive(true);
    return car;
}

void ResourcesManager::AddCar(GameObject* _car, int32_t structureLevel) {
    if (!_car) return;
    // The level must still give the class the car was spawned with: a "car1" handed back at level
    // 4 would enter the pool of class 2.
    std::vector<ObjectRef>& pool = allCars[CarClassOfLevel(structureLevel)];
    // Comes before the reset, so handing a car back twice changes nothing and the pool cannot give
    // it to two callers.
    if (std::any_of(pool.begin(), pool.end(), [&](const ObjectRef& c) { return c == _car; })) return;
    if (auto* path = _car->GetComponent<CarPathFinding>()) path->ResetCar();
    _car->SetActive(false);
    pool.push_back(_car);
}

Build_productionStates* ResourcesManager::GetProduceStateUI() {
    while (!produceStatesPool.empty()) {
        Build_productionStates* bubble = produceStatesPool.back().Get();
        produceStatesPool.pop_back();
        // The bubble keeps the active state it was pooled with, whereas GetBuildTimeUI switches
        // its timer on.
        if (bubble) return bubble;
    }
    GameObject* obj = LoadBuilding_Map("build_productionStates");
    return obj ? obj->GetComponent<Build_productionStates>() : nullptr;
}

UI_building_time* ResourcesManager::GetBuildTimeUI() {
    while (!buildingTimePool.empty()) {
        UI_building_time* timer = buildingTimePool.back().Get();
        buildingTimePool.pop_back();
        if (timer) {
            // Undoes the hiding done by AddBuildingTimeUI.
            timer->gameObject()->SetActive(true);
            return timer;
        }
    }
    GameObject* obj = LoadUI("UI_building_time");
    return obj ? obj->GetComponent<UI_building_time>() : nullptr;
}

void ResourcesManager::AddBuildingTimeUI(UI_building_time* _time) {
    if (!_time) return;
    // A timer listed twice would later be handed to two callers.
    if (std::any_of(buildingTimePool.begin(), buildingTimePool.end(),
                    [&](const engine::Handle<UI_building_time>& t) { return t == _time; }))
        return;
    buildingTimePool.push_back(_time);
    _time->gameObject()->SetActive(false);
}

void ResourcesManager::Clear() {
    tiles.clear();
    roads.clear();
    walls.clear();
    trees.clear();
    unlockMask.reset();
    // Back to the empty starting record, not to none, which stands for a failed read.
    mapdata = MapData{};
    iconSprites.clear();
    // Clearing a pool drops only the handles; the pooled objects themselves are not destroyed
    // here.
    effectPool.clear();
    allCars.clear();
    produceStatesPool.clear();
    buildingTimePool.clear();
    templates_.clear();
    buildingExists_.clear();
    npcExists_.clear();
    // Pointers returned earlier by LoadCharacterSkeleton are invalid from here on.
    characterSkeletons_.clear();
    if (GameObject* h = holder_.Get()) GameObject::Destroy(h);
    // Forgotten at once, so the next Holder call makes a new one.
    holder_.Reset();
}
