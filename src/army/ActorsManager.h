#pragma once
// Helpers around heroes. So far the weighted pick that the skill pools and
// the tavern's quality roll draw with, and the character part kinds.
#include <cstdint>
#include <span>
#include <vector>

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

    // Weighted index: r uniform in [0, sum of weights) from a generator freshly
    // seeded with four cryptographic bytes (0 when the sum is 0); the first index
    // whose running sum is at least r. So r = 0 takes index 0 even at weight 0,
    // the first entry wins one draw more than its share and the last one fewer.
    // 0 when no index qualifies (no weights).
    static int32_t GetRandomNum(std::span<const int32_t> weights);
    static int32_t GetRandomNum(const std::vector<int32_t>& weights) {
        return GetRandomNum(std::span<const int32_t>(weights.data(), weights.size()));
    }
};
