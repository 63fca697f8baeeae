#pragma once
// The map editor's scene, "mapeditor", which the game never opens: the main
// object "MapEditor" (tile painter and layer tools, its children the tiles
// "tile_<row>_<column>"), the overlay parents "area", "wall", "collider" and
// "zhuangshi", the brush, the preview, the cursor, the camera and the
// controls under "EditorUI", each named after the field it fills.
//
//   build/quorvane --scene mapeditor --set mapeditor.open=content/map.xml
//       --set mapeditor.publish=/tmp/content --set mapeditor.cell=36,25 --set mapeditor.zoom=8
//
// Settings: "mapeditor.dir" (where named maps are saved, default
// "<temp>/quorvane-mapeditor"), "mapeditor.open" (a map file opened at the
// start), "mapeditor.publish" (the content folder Publish writes "map.xml"
// into), "mapeditor.cell" and "mapeditor.zoom" (the first view).
namespace devtools {

void RegisterMapEditor();

}  // namespace devtools
