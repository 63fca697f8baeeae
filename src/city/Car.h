#pragma once
// A building's delivery record: the timed, invisible trip of its goods to the
// warehouse and back, stepped once a second by the building.
#include <cstdint>

#include "city/CarDepot.h"

class Car {
public:
    static constexpr int32_t STATE_STOP = 0;
    static constexpr int32_t STATE_LOADING = 1;
    static constexpr int32_t STATE_TODEPOT = 2;  // driving to the warehouse
    static constexpr int32_t STATE_UNLOAD = 3;   // at the warehouse
    static constexpr int32_t STATE_RETURN = 4;   // driving back

    CarDepot depot;
    int32_t state = STATE_STOP;
    int32_t transportTime = 0;     // seconds left of the current leg
    int32_t transportTimeMax = 0;  // full seconds of the current leg
    int32_t destDepotInsId = 0;    // the warehouse the route leads to

    void SetStopState() { state = STATE_STOP; }
    void SetLoadingState() { state = STATE_LOADING; }
    void SetGoDepotState() { state = STATE_TODEPOT; }
    void SetUnloadState() { state = STATE_UNLOAD; }
    void SetReturnState() { state = STATE_RETURN; }
    bool IsStopState() const { return state == STATE_STOP; }
    bool IsLoadingState() const { return state == STATE_LOADING; }
    bool IsGoDepotState() const { return state == STATE_TODEPOT; }
    bool IsUnloadState() const { return state == STATE_UNLOAD; }
    bool IsReturnState() const { return state == STATE_RETURN; }
    void RefreshCarryTime() { transportTime -= 1; }
    void AddDepot(int32_t id, int32_t count) { depot.Add(id, count); }

    template <class V>
    void Visit(V& v) {
        v.Field("depot", depot);
        v.Field("state", state);
        v.Field("transportTime", transportTime);
        v.Field("transportTimeMax", transportTimeMax);
        v.Field("destDepotInsId", destDepotInsId);
    }
};
