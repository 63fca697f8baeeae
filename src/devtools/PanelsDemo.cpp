/*
 * Registers a scene that shows the game's interface, filled with sample values, over a field of
 * ground tiles. The builder places the shared singletons, camera and ground, then the UI root, and
 * last a driver component. The driver waits for its Start to write the texts and open the popups,
 * since it works on panels that must already exist. A setting can name one more panel to open.
 */
#include "devtools/PanelsDemo.h"

#include <string>

#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Builder.h"

using namespace engine;

namespace devtools {
namespace {

// Fills the UI root once every panel has woken, as the game's first frame would.
class PanelsDemoDriver : public Component {
public:
    const char* TypeName() const override { return "PanelsDemoDriver"; }
    void Start() override {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->TxtCoin->SetText("50000");
        ui->TxtTicket->SetText("200");
        // The title is found by its path below the panel; when the panel or that node is missing,
        // the step is skipped. The English words stand in when the text table has no entry.
        if (auto* panel = ui->taskMainContent.Get())
            if (auto* title = ui::FindIn<ui::Text>(panel->gameObject(), "Header/Title"))
                title->SetText(TextConstant::maintasktitle().value_or("Main Quest"));
        ui->txtTaskGuide->SetText(
            "<color=#00ff00>1.Build a steam farm (1/1)</color>\n<color=#ffffff>2.Lay copper roads "
            "(3/10)</color>\n<color=#ffffff>3.Reach prosperity 200 (120/200)</color>");
        ui->ShowRemind("Not enough gold for the boiler upgrade");
        // The three lists run in parallel: entry 0 is "Gold" with the coin picture and 500. Keep
        // them the same length and in the same order.
        if (UI_hint_common* hint = UI_hint_common::Instance())
            hint->Show(TextConstant::common_hint_gettitle().value_or("Obtained"),
                       {"Gold", "Diamonds", "Steam valves"},
                       {Resources::LoadSprite("ui_coin"), Resources::LoadSprite("ui_diamond"),
                        Resources::LoadSprite("ui_icon_valve")},
                       {500, 20, 3});
        // "--set panels.open=NAME" opens one more panel by its name.
        if (auto name = engine::Settings::Find("panels.open"); name && !name->empty()) ui->OpenUI(*name);
    }
};

void BuildPanelsDemo(Scene&) {
    SceneSingletonRoot::Place();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 9;
    cam->backgroundColor = Color::FromHex(0x1E2C30);

    // A patch of ground behind the interface.
    Placeholders::AddRule("panels_tile_grass",
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x5E7A48)));
    Placeholders::AddRule("panels_tile_road",
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x7D7566)));
    GameObject* ground = GameObject::Create("Ground");
    auto* tiles = ground->AddComponent<SpriteBatchRenderer>();
    SpritePtr grass = Resources::LoadSprite("panels_tile_grass");
    SpritePtr road = Resources::LoadSprite("panels_tile_road");
    const int n = 12;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Lays the grid out as a diamond: a step in i moves right and up, a step in j right
            // and down. Tile (0, 0) is at (-21.6, 0) and tile (11, 0) at (-1.8, 9.9).
            float x = (i + j - n) * 1.8f, y = (i - j) * 0.9f;
            // Row i = 6 and column j = 5 become two roads that cross.
            tiles->Add({i == 6 || j == 5 ? road : grass, {x, y}});
        }

    UIManager::Place();
    // Comes after the UI root, because the driver's Start looks up UIManager and does nothing
    // without it.
    GameObject::Create("PanelsDemo")->AddComponent<PanelsDemoDriver>();
}

}  // namespace

void RegisterPanelsDemo() {
    SceneManager::Register("panels", BuildPanelsDemo);
    // Declares the key that the driver looks up in Start.
    engine::Settings::Declare({"panels.open"});
}

}  // namespace devtools
