/*
 * Caches the list position of the first record on each cell, and rebuilds the cache when the
 * list's length or storage, or a record found, no longer matches it.
 */
#include "city/RoadIndex.h"

void RoadIndex::Rebuild(const List& list) {
    first_.clear();
    // emplace ignores a key already present, so the earliest of several records on one cell wins.
    for (size_t i = 0; i < list.size(); ++i)
        if (const auto& road = list[i]) first_.emplace(Key(road->mapX, road->mapY), i);
    size_ = list.size();
    data_ = list.data();
    valid_ = true;
}

RoadNodeSerialize* RoadIndex::Find(const List& list, int32_t x, int32_t y) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!Fresh(list)) Rebuild(list);
        auto it = first_.find(Key(x, y));
        if (it == first_.end()) return nullptr;
        const auto& road = list[it->second];
        if (road && road->mapX == x && road->mapY == y) return road.get();
        valid_ = false;  // a record changed in place: index again once
    }
    return nullptr;
}

void RoadIndex::Added(const List& list) {
    // Only growth by exactly one, such as 5 to 6, can be added in place; anything else waits for a
    // rebuild.
    if (!valid_ || list.empty() || list.size() != size_ + 1) {
        valid_ = false;
        return;
    }
    if (const auto& road = list.back()) first_.emplace(Key(road->mapX, road->mapY), list.size() - 1);
    size_ = list.size();
    // Appending may have moved the vector's storage, and an old pointer would force a needless
    // rebuild.
    data_ = list.data();
}
