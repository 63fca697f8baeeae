#include "data/GameConfig.h"

#include "engine/Layers.h"

namespace {

// The layer of that name; a name the project settings have not given yet is
// given to the first free layer from `preferred` on.
int LayerByName(const std::string& name, int preferred) {
    int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    for (int i = preferred; i < 32; ++i) {
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::SetName(i, name);
            return i;
        }
    }
    return engine::Layers::Default;
}

}  // namespace

const int GameConfig::Layer_Combat = LayerByName("Combat", 8);
const int GameConfig::Layer_UI = LayerByName("UI", engine::Layers::UI);

int32_t GameConfig::GetCarTimeTypeByStructureType(int32_t structureType) {
    if (structureType >= EnumValue(BUILDINGTYPE::Produce) &&
        structureType <= EnumValue(BUILDINGTYPE::Business))
        return 999 + structureType;
    return -1;
}
