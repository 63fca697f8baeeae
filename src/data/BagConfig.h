#pragma once
// The bag's extension levels, the one record of "bagconfig.json".
#include <cstdint>
#include <vector>

class BagUpgrade {
public:
    int32_t level = 0;
    int32_t gridcount = 0;  // total bag slots at this extension level; row 0 is the starting bag
    int32_t pricetype = 0;
    int32_t pricecount = 0;  // diamonds to extend the bag to this row

    template <class V>
    void Visit(V& v) {
        v.Field("level", level);
        v.Field("gridcount", gridcount);
        v.Field("pricetype", pricetype);
        v.Field("pricecount", pricecount);
    }
};

class BagConfig {
public:
    std::vector<BagUpgrade> grids;

    template <class V>
    void Visit(V& v) {
        v.Field("grids", grids);
    }
};
