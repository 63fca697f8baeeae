#pragma once
// The resources the game packages: the object templates of the map (ground
// tiles, road tiles, trees, the lock mask), the cars, the pooled effect and
// widgets, the wall sprites and the icon families, each with its drawn art.
//
//   PackagedResources::Register();   // once at start-up (core::RegisterGame), again is harmless
//
// Templates are registered under their paths ("Tiles/map_tile_ground_1",
// "Building/map_b_trees_1", "car2"); the wall sprites are declared in
// "Sprites/walls" so ResourcesManager::LoadWalls finds them.
#include <string>
#include <vector>

class PackagedResources {
public:
    PackagedResources() = delete;
    static void Register();
    // The ground tile templates the map file may name.
    static const std::vector<std::string>& TileNames();
};
