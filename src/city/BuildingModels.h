#pragma once
// The packaged building models ("Building/<sceneModel>"), one per model the
// building records name, made from one table: the kind's component, the
// footprint and the door. A 2 x 2 building covers x..x+1 and y-1..y of its
// anchor cell (x, y) and has its door on the anchor, facing (x, y+1)
// (doorDirection 5); a decoration covers its anchor cell only and has no door.
//
//   BuildingModels::Register();                        // with the other packaged templates
//   const BuildingModels::Model* m = BuildingModels::Find("building_farm");
//
// Each model carries its kind's component (`BuildingKinds::AddKind`) with the
// scene references of the building base: the model and
// its scaffolding, one marker per footprint tile (half a tile below the tile's
// centre), the door marker, shadow, hidden-building flag, walls, fireworks,
// effects, anchors, and a 2D collider over its footprint. Producers, factories
// and shops carry the advert button of their family ("AdsSpeedupBtn") beside
// the roof while adverts are on.
#include <cstdint>
#include <string>
#include <vector>

class BuildingModels {
public:
    BuildingModels() = delete;

    struct Model {
        std::string name;       // the sceneModel
        int32_t smallType;      // the small type of the templates that use it: it picks the kind
        int32_t size;           // tiles along each side: 2, or 1 for decorations
        int32_t doorDirection;  // 5, or 0 for none
    };
    // Every shipped model.
    static const std::vector<Model>& All();
    static const Model* Find(const std::string& name);
    // The advert family of a small type's map advert button: 1 for the raw-material producers,
    // 2 for factories, 3 for shops; 0 for types that carry none.
    static int32_t AdvertFamily(int32_t smallType);
    // Registers a template per model, "hint_new" and "build_productionStates", and their art.
    static void Register();
};
