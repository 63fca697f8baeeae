#pragma once
// An (id, count, weight) entry of the stage and quest records: an enemy army,
// a reward, an idle drop. The weight is 0 where a list has none.
#include <cstdint>

class MapCopyOwn {
public:
    int32_t id = 0;
    int32_t count = 0;
    int32_t weight = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("count", count);
        v.Field("weight", weight);
    }
};
