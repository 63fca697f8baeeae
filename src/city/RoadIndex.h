#pragma once
// Which road record stands first on each cell of the city's road list, so
// that the road tile of a cell is found without walking the list. It follows
// the list by itself: a list that changed behind its back (another length, a
// record that moved) is indexed again before it answers.
//
//   RoadIndex index;
//   RoadNodeSerialize* road = index.Find(GameDataManager::roadList(), x, y);
//   index.Added(list);    // a record appended through the registry
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "city/RoadNodeSerialize.h"

class RoadIndex {
public:
    using List = std::vector<std::shared_ptr<RoadNodeSerialize>>;

    // The first record of the list on (x, y), or null.
    RoadNodeSerialize* Find(const List& list, int32_t x, int32_t y);
    // The list's last record was just appended.
    void Added(const List& list);
    // Records left the list: index it again on the next question.
    void Invalidate() { valid_ = false; }

private:
    static uint64_t Key(int32_t x, int32_t y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    bool Fresh(const List& list) const { return valid_ && list.size() == size_ && list.data() == data_; }
    void Rebuild(const List& list);

    std::unordered_map<uint64_t, size_t> first_;  // cell -> position in the list
    size_t size_ = 0;
    const void* data_ = nullptr;
    bool valid_ = false;
};
