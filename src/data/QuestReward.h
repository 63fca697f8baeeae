#pragma once
// One reward of a quest or of one of its conditions: an item id and an amount
// (269 gold, 270 diamonds). Saved with the player's quests.
#include <cstdint>

class QuestReward {
public:
    int32_t id = 0;
    int32_t amount = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("amount", amount);
    }
};
