#pragma once
// The game's access to its packaged resources (object templates, sprites and
// text assets loaded by path) and the keeper of the city's object pools.
//
//   if (auto s = ResourcesManager::LoadResources(); !s) Fail(s.error());   // tiles, trees, roads, walls
//   if (auto s = ResourcesManager::LoadMapInitData(); !s) Fail(s.error()); // "map.xml"
//   engine::SpritePtr icon = ResourcesManager::LoadIconSprite(item.icon);  // null when there is none
//   engine::GameObject* car = ResourcesManager::SpawnCar(level);           // shown, from the pool
//   ResourcesManager::AddCar(car, level);                                  // reset, hidden, pooled
//
// The tables are made empty when first used and only grow; pools never
// destroy their objects. "The template" of a name is a model object kept,
// inactive, in a hidden holder that lives across scenes: the tables refer
// to it and callers copy it; the loaders that give new objects build them
// straight from the template.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/motion/SkeletonData.h"
#include "engine/records/RecordResult.h"

class Build_productionStates;
class UI_building_time;

class ResourcesManager {
public:
    ResourcesManager() = delete;
    using ObjectRef = engine::Handle<engine::GameObject>;

    // Folders of the templates and sprites.
    static inline const std::string TILEPATH = "Tiles";
    static inline const std::string ROADPATH = "Roads";
    static inline const std::string TREEPATH = "Building";
    static inline const std::string NPCPATH = "Npcs";
    static inline const std::string EFFECTPATH = "Effects/";
    static inline const std::string CARPATH = "";
    static inline const std::string WALLPATH = "Sprites/walls";
    static inline const std::string MASKNAME = "map_mask";

    // ---- tables (filled at launch, read by the map)
    static inline std::map<std::string, ObjectRef> tiles;  // object name -> tile template
    static inline std::map<std::string, ObjectRef> roads;  // object name -> road template
    static inline std::map<std::string, engine::SpritePtr> walls;
    static inline std::map<std::string, engine::SpritePtr> trees;
    static inline engine::SpritePtr unlockMask;
    // The city map record; an empty record until the map file is read, none after a file that is not one.
    static inline std::optional<MapData> mapdata = MapData{};
    // Icon name -> sprite, or null for a name that has no icon.
    static inline std::map<std::string, engine::SpritePtr> iconSprites;
    static inline std::map<std::string, std::vector<ObjectRef>> effectPool;
    static inline std::map<int32_t, std::vector<ObjectRef>> allCars;  // car class 1..3
    static inline std::vector<engine::Handle<Build_productionStates>> produceStatesPool;
    static inline std::vector<engine::Handle<UI_building_time>> buildingTimePool;

    // ---- launch loading
    // LoadTiles, LoadTrees, LoadRoads, LoadWalls in this order; fails when a tree is missing.
    static engine::RecordStatus LoadResources();
    static void LoadTiles();
    // The tree sprites of the map's tree table and the lock mask; fails, naming
    // it, when a tree or "map_mask" has no template or no sprite renderer.
    static engine::RecordStatus LoadTrees();
    static void LoadRoads();
    static void LoadWalls();
    // Reads "map.xml" from the data folder into mapdata; fails, with the reason,
    // when it is missing or is not a map record (mapdata is then none).
    static engine::RecordStatus LoadMapInitData();
    // The packaged text asset "Data/" + name; nullopt (logged) when missing.
    static std::optional<std::string> LoadText(const std::string& name);

    // ---- lookups and loaders
    // The icon of that name from "UI/"; null for an empty name or a name without
    // an icon. Found and missing icons alike are remembered.
    static engine::SpritePtr LoadIconSprite(const std::string& name);
    // The road template; null (logged) when there is none.
    static engine::GameObject* GetRoadSprite(const std::string& name);
    // A new building object from "Building/" + name; null (logged once) when missing.
    static engine::GameObject* LoadBuilding_Map(const std::string& name);
    // A new interface object from "UI/" + name; null (logged) when missing.
    static engine::GameObject* LoadUI(const std::string& name);
    // A new walker from "Npcs/" + name; null when missing.
    static engine::GameObject* SpawnNpcModel(const std::string& name);
    // The templates themselves (not copies); null when missing.
    static engine::GameObject* LoadCharactre(const std::string& objName);
    static engine::GameObject* LoadBullet(const std::string& objName);
    static engine::GameObject* LoadDamageUI(const std::string& objName);
    // A new panel variant of a soldier model ("Characters/" + name + "_UI"); null (logged) when missing.
    static engine::GameObject* CreateSoliderModle_UI(const std::string& soldierModeName);
    // The packaged text asset "CharacterParts/" + name; nullopt (logged) when missing. A part
    // resource ("Hat/hat01/hat01_ske") that ships no file is answered with generated data.
    static std::optional<std::string> LoadCharacterAsset(const std::string& name);
    // The armatures of a part resource, read once for the scene and once for the interface
    // (positions in pixels); null (logged) when the resource is missing or is no skeleton data.
    static const std::vector<engine::ArmaturePtr>* LoadCharacterSkeleton(const std::string& name,
                                                                         bool isUGUI);

    // ---- pools
    // An effect of that name: the one handed back last, or a new one named after the effect.
    static engine::GameObject* SpawnEffect(const std::string& name);
    // Hands an effect back, to the pool of its name; hand each back only once.
    static void RecoverEffect(engine::GameObject* eff);
    // The car class of a building level: 1 below 4, 2 for 4 to 6, 3 from 7.
    static int32_t CarClassOfLevel(int32_t structureLevel);
    // A car of the level's class, shown: the one handed back last, or a new "car" + class.
    static engine::GameObject* SpawnCar(int32_t structureLevel);
    // Hands a car back, reset and hidden; a car already in the pool is left alone.
    static void AddCar(engine::GameObject* _car, int32_t structureLevel);
    static Build_productionStates* GetProduceStateUI();
    static UI_building_time* GetBuildTimeUI();
    static void AddBuildingTimeUI(UI_building_time* _time);

    // Empties every table, cache and pool (a new engine run in tests).
    static void Clear();

private:
    // A template by path, built once into the hidden holder; null when there is none.
    static engine::GameObject* Template(const std::string& path);
    // A new object of a template, or null.
    static engine::GameObject* NewObject(const std::string& path);
    static engine::GameObject* Holder();
    // Pops the last live object of a pool.
    static engine::GameObject* TakeLast(std::vector<ObjectRef>& pool);

    struct CacheEntry {
        ObjectRef object;  // the template (for template caches)
        bool exists = false;
    };
    static inline std::map<std::string, CacheEntry> templates_;  // path -> the template
    static inline std::map<std::string, bool> buildingExists_;   // building name -> found
    static inline std::map<std::string, bool> npcExists_;        // walker name -> found
    // Part resource and form ("s:" scene, "i:" interface) -> its armatures; none for a missing one.
    static inline std::map<std::string, std::optional<std::vector<engine::ArmaturePtr>>> characterSkeletons_;
    static inline ObjectRef holder_;
};
