/*
 * Maps layer names to numbers through two process-wide tables: 32 fixed slots whose index is a bit
 * position in masks, and a growing list whose index is the draw order. Lookups are linear and
 * match case exactly.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
std::vector<std::string>& SortNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& n = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}
std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : ""; }
void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) LayerNames()[layer] = name;
}
uint32_t Layers::Mask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names give -1 and are skipped, as a shift by -1 is undefined. "Water" and "UI"
        // give 1<<4 | 1<<5 = 48.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

int SortingLayers::Add(const std::string& name) {
    int existing = Order(name);
    // Order gives 0 for "Default" and for an unknown name alike, hence the test by name. The first
    // new name gets 1, and adding it again returns 1.
    if (existing > 0 || name == "Default") return existing;
    SortNames().push_back(name);
    return static_cast<int>(SortNames().size()) - 1;
}
int SortingLayers::Order(const std::string& name) {
    auto& n = SortNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return 0;
}
const std::vector<std::string>& SortingLayers::Names() { return SortNames(); }
// Indices handed out earlier no longer match after this.
void SortingLayers::Reset() { SortNames() = {"Default"}; }

}  // namespace engine
