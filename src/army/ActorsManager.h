#pragma once
// Helpers around heroes: the next hero instance id, finding and adding the
// player's heroes, the tavern's hero roll and the tutorial's hero, the random
// draws of those rolls, and the figure of a character put together from its
// body parts, the weapon parts following a hero's equipment.
//
//   auto hero = ActorsManager::SpawnHero(1, {40, 30, 20, 10, 0});   // never null
//   hero->instanceId = ActorsManager::GetHeroNewInstanceId();
//   ActorsManager::AddHero(hero);                                    // joins the player, quests told
//   engine::Skeleton* figure = ActorsManager::SpawnActorModel(hero->roleModelId, false, nullptr);
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/motion/Skeleton.h"

class Hero;
class HeroData;

class ActorsManager {
public:
    ActorsManager() = delete;

    // Character part kinds, the numbers CharacterModelTemplate::GetPartInfo takes.
    enum class PartType : int32_t {
        Body = 0,
        Hat = 1,
        Head = 2,
        Hair = 3,
        Face = 4,
        Cloth = 5,
        Wing = 6,
        Tail = 7,
        WeaponL = 8,
        WeaponR = 9,
        Weapon = 10,
        Horse = 11,
        Effect = 12,
        Skin = 13,
        LeftArm = 14,
        RightArm = 15,
        LeftLeg = 16,
        RightLeg = 17,
        Pants = 18,
    };
    static constexpr int kPartTypes = 19;
    // The resource folder of each part kind.
    static const std::array<std::string, kPartTypes>& partsFolder();
    // Race codes of personType 0..3 and class codes of ClazzType 0..5, as the body armatures are named.
    static const std::array<std::string, 4>& personTypesEn();
    static const std::array<std::string, 6>& clazzesEn();

    // One more than the largest instance id among the player's heroes; 1 without heroes.
    static int32_t GetHeroNewInstanceId();
    // Adds the hero to the player (and tells the quests) unless one of that instance id is there.
    static void AddHero(const std::shared_ptr<HeroData>& data);
    // The player's first hero of that instance id, or null; and its city figure, or null.
    static std::shared_ptr<HeroData> GetHeroData(int32_t insId);
    static Hero* GetHero(int32_t insId);

    // A tavern hero: a race, a class that race may have, a quality from the weights (entry i
    // is quality i + 1; 4 at most while the tavern has been refreshed 4 times or fewer), then
    // a hero kind of those and a random name of its sex. Never null: without a kind that
    // fits, the class and then the race are let go (logged). `qualityMin` is not used.
    static std::shared_ptr<HeroData> SpawnHero(int32_t qualityMin, std::span<const int32_t> weights);
    static std::shared_ptr<HeroData> SpawnHero(int32_t qualityMin, const std::vector<int32_t>& weights) {
        return SpawnHero(qualityMin, std::span<const int32_t>(weights.data(), weights.size()));
    }
    // The tutorial's hero: kind 1000, named with the last of the "NPCNAMES" names.
    static std::shared_ptr<HeroData> SpawnGuideHero();
    static constexpr int32_t kGuideHeroKind = 1000;

    // Weighted index: r uniform in [0, sum of weights) from a generator freshly
    // seeded with four cryptographic bytes (0 when the sum is 0); the first index
    // whose running sum is at least r. So r = 0 takes index 0 even at weight 0,
    // the first entry wins one draw more than its share and the last one fewer.
    // 0 when no index qualifies (no weights).
    static int32_t GetRandomNum(std::span<const int32_t> weights);
    static int32_t GetRandomNum(const std::vector<int32_t>& weights) {
        return GetRandomNum(std::span<const int32_t>(weights.data(), weights.size()));
    }
    // Uniform in [0, max) from a generator seeded by GetRandomSeed; 0 when max < 1.
    static int32_t GetRandom(int32_t max);
    // Four bytes of the cryptographic source (a seeded stream in tests) as a little-endian integer.
    static int32_t GetRandomSeed();

    // A character's figure from its model's body parts: the body armature of its race and
    // class, then the skin of every part kind 1..18 the model names. With a hero the weapon
    // parts show the armature of the hero's equipment (its partIndex; 0 for an empty slot).
    // For the interface the slots are images. Null (logged) for an unknown model, a body that
    // cannot be built or a race or class outside the tables.
    static engine::Skeleton* SpawnActorModel(int32_t roleModelId, bool isUGUI, const HeroData* heroInfo);
    // The part resource of a part name ("hat01_ske" -> "Hat/hat01/hat01_ske"); empty for a
    // name that is not plain (letters, digits, "_"), which no path may leave its folder by.
    static std::string PartResourcePath(int32_t partType, const std::string& partName);
};
