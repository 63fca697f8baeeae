#pragma once
// A developer scene of the city map: "citymap" loads the data files and the
// map file of the source tree's content folder, lays out the areas of a new
// player (open-area index 0) and centres the camera on the town hall's cell;
// drag pans, pinch or the wheel zooms. "--set citymap.area=K" lays out the
// areas after K purchases, "--set citymap.cell=X,Y" looks at another cell,
// "--set citymap.zoom=S" sets the camera's size beyond the city's limits.
// The game never opens it.
namespace devtools {

void RegisterCityMapDemo();

}  // namespace devtools
