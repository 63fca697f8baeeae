/*
 * Builds a fixed isometric scene out of placeholder shapes, and gathers the registration of the
 * developer scenes and the console in one call. The builder adds the placeholder rules first, then
 * the camera, then the ground as one batch, and last the buildings, trees and walkers as separate
 * objects on the same grid. Registration hands over functions to be run later: the builder for its
 * scene, and a hook through which the city scene places the console.
 */
#include "devtools/DemoScenes.h"

#include <string>

#include "core/CityScene.h"
#include "devtools/BattleSim.h"
#include "devtools/CheatManager.h"
#include "devtools/CityGameDemo.h"
#include "devtools/CityMapDemo.h"
#include "devtools/MapEditorScene.h"
#include "devtools/MotionDemo.h"
#include "devtools/PanelsDemo.h"
#include "devtools/PlaceholderDialogs.h"
#include "devtools/PlatformDemo.h"
#include "devtools/TestScenes.h"
#include "devtools/TestTask.h"
#include "devtools/UiDemo.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace devtools {
namespace {

// A small isometric quarter: ground tiles in one batch, a few buildings, trees and passers-by.
void BuildDemo(Scene&) {
    Placeholders::AddRule("demo_tile_grass",
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x6E8B4E)));
    Placeholders::AddRule("demo_tile_road",
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x8A8170)));
    Placeholders::AddRule("demo_building_*",
                          MakeStyle(PlaceholderShape::Block, 360, 320, {0, 0, 0, 0}, {0.5f, 0.28f}));
    Placeholders::AddRule(
        "demo_tree", MakeStyle(PlaceholderShape::Tree, 120, 160, Color::FromHex(0x3F6B3A), {0.5f, 0.1f}));
    Placeholders::AddRule("demo_walker_*",
                          MakeStyle(PlaceholderShape::Figure, 60, 100, {0, 0, 0, 0}, {0.5f, 0.05f}));

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 9;
    cam->backgroundColor = Color::FromHex(0x24333A);

    GameObject* map = GameObject::Create("Map");
    auto* ground = map->AddComponent<SpriteBatchRenderer>();
    SpritePtr grass = Resources::LoadSprite("demo_tile_grass");
    SpritePtr road = Resources::LoadSprite("demo_tile_road");
    const int n = 12;
    // A step in i moves 1.8 right and 0.9 up, a step in j 1.8 right and 0.9 down. With n = 12,
    // tile (0, 0) lies at (-21.6, 0) and tile (6, 6) on the origin.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            bool isRoad = i == 5 || j == 6;
            // Tile (i, j) of the isometric grid; the grid is centred on the origin.
            float x = (i + j - n) * 1.8f, y = (i - j) * 0.9f;
            ground->Add({isRoad ? road : grass, {x, y}});
        }

    auto place = [&](const std::string& sprite, int i, int j, int order) {
        GameObject* o = GameObject::Create(sprite, map);
        // The tile's own position lowered by 0.9, half a cell's height: (3, 3) gives (-10.8,
        // -0.9).
        float x = (i + j - n) * 1.8f, y = (i - j) * 0.9f - 0.9f;
        // Depth grows with y, so an object lower on the screen is nearer the camera at z = -10.
        // The 50 keeps z positive over the whole grid.
        o->SetLocalPosition({x, y, y * 0.7265425f + 50});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite(sprite);
        r->SetSortingLayerName("Default");
        r->sortingOrder = order;
        return o;
    };
    // The renderer was added by place just before, so this lookup cannot come back null.
    place("demo_building_TownHall", 3, 3, 1)->GetComponent<SpriteRenderer>()->outline = true;
    place("demo_building_Bank", 8, 3, 1);
    place("demo_building_Farm", 3, 9, 1);
    place("demo_building_Mill", 8, 9, 1);
    for (auto [i, j] : {std::pair{1, 1}, {10, 1}, {1, 10}, {10, 11}, {2, 7}, {9, 6}})
        place("demo_tree", i, j, 1);
    // Order 2 draws the walkers over the buildings and trees of order 1, whatever their depth.
    place("demo_walker_1", 5, 4, 2);
    place("demo_walker_2", 7, 6, 2);
}

}  // namespace

void RegisterDemoScenes() { SceneManager::Register("demo", BuildDemo); }

void RegisterDeveloperScenes() {
    RegisterDemoScenes();
    RegisterPlatformDemo();
    RegisterMotionDemo();
    RegisterUiDemo();
    RegisterPanelsDemo();
    RegisterCityMapDemo();
    RegisterCityGameDemo();
    RegisterMapEditor();
    RegisterBattleSim();
    RegisterTaskDemo();
    RegisterTestScenes();
    RegisterPlaceholderDialogs();
    RegisterDeveloperConsole();
    // The console lives in the city scene.
    CityScene::placeDeveloperTools = [](UIManager* ui) { CheatManager::Place(ui); };
}

}  // namespace devtools
