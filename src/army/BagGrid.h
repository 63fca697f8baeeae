#pragma once
// One slot of the bag.
#include <cstdint>
#include <memory>

#include "army/GameItem.h"

class BagGrid {
public:
    // What lies in the slot; none for an empty slot. The slots of one stack
    // spread by a single add share the item.
    std::shared_ptr<GameItem> item;
    int32_t count = 0;
    // The "new" mark: the game clock when a non-stacking item was put in with
    // a mark; 0 when it is not new.
    float timeMark = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("item", item);
        v.Field("count", count);
        v.Field("timeMark", timeMark);
    }
};
