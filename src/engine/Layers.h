#pragma once
// Named object layers (0..31, for cameras and ray casts) and named sorting
// layers (draw order of sprites).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    // Every layer but "Ignore Raycast": what taps hit by default.
    static constexpr uint32_t DefaultRaycastMask = ~(1u << IgnoreRaycast);
    static constexpr uint32_t Everything = ~0u;
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    static uint32_t Mask(std::initializer_list<const char*> names);
};

class SortingLayers {
public:
    // Layers draw in the order they were added; "Default" is always first.
    static int Add(const std::string& name);
    static int Order(const std::string& name);  // 0 ("Default") when unknown
    static const std::vector<std::string>& Names();
    static void Reset();
};

}  // namespace engine
