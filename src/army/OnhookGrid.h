#pragma once
// An (item id, count) pair: stage and idle rewards, reward lists checked
// against the bag, mail attachments.
#include <cstdint>

class OnhookGrid {
public:
    int32_t itemId = 0;  // an item or equipment template id
    int32_t count = 0;

    OnhookGrid() = default;
    OnhookGrid(int32_t _itemId, int32_t _count) : itemId(_itemId), count(_count) {}

    template <class V>
    void Visit(V& v) {
        v.Field("itemId", itemId);
        v.Field("count", count);
    }
};
