#pragma once
// A row of "exp.json": the experience named for a hero level.
#include <cstdint>

class HeroUpgradeConfig {
public:
    int32_t level = 0;
    int32_t needexp = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("level", level);
        v.Field("needexp", needexp);
    }
};
