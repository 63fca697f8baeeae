#pragma once
// The idle-battle view's little scene: the backdrop's scrolling landscape
// (OnhookMapController: five layers of two tiles, each layer picking one of its
// variants), the monsters' charge and knock-back (SoliderHongScr, stepped on
// every physics step), and the backdrop templates "UI/ui_fight_map_<n>_guaji"
// drawn as placeholder art, one per chapter.
//
//   IdleScene::Register();   // once at start-up, with the stage panels
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class OnhookMapController : public engine::Component {
public:
    const char* TypeName() const override { return "OnhookMapController"; }
    static constexpr int32_t STATE_WAIT = 0;
    static constexpr int32_t STATE_RUN = 1;

    // One layer: its object, its variants' parent, the chosen variant's two tiles and the tile width.
    struct Layer {
        std::string name;
        float factor = 0;
        bool wrapAtHalf = true;  // sky, hills and ground wrap at half a width; decorations at a whole one
        std::array<engine::Handle<engine::GameObject>, 2> tiles;
        float width = 0;
    };
    std::array<Layer, 5> layers{{{"map_sky", 0.2f, true, {}, 0},
                                 {"map_hill", 0.4f, true, {}, 0},
                                 {"map_ground", 0.6f, true, {}, 0},
                                 {"map_decorate_back", 0.6f, false, {}, 0},
                                 {"map_decorate_front", 0.6f, false, {}, 0}}};
    int32_t state = STATE_WAIT;
    float scrollSpeed = 1;
    float offsetX = 0;

    void Start() override;
    void Update() override;
    // One frame of scrolling by `deltaTime` seconds.
    void Scroll(float deltaTime);
    // A layer's tiles move left by `shift` and wrap behind the other tile.
    static void MoveLayer(Layer& layer, float shift);
};

class SoliderHongScr : public engine::Component {
public:
    const char* TypeName() const override { return "SoliderHongScr"; }
    static constexpr int32_t State_Effect = -1;
    static constexpr int32_t State_Back = 0;
    static constexpr int32_t State_Moving = 1;
    static constexpr float g = 20.0f;

    engine::Vector3 StandPos, targetPos;
    float speed = 100;
    float backspeed = 450;
    float verticalSpeed = 0, timer = 0, effectTimer = 0;
    int32_t state = State_Back;
    // Shows or hides the hit effect (the open view's PlayEffect).
    std::function<void(engine::Vector3, bool)> playEffect;

    void SetSolidrHongStart(engine::Vector3 pos, engine::Vector3 OrgPos, std::function<void()> action = {});
    void FixedUpdate() override;
    // One physics step of `dt` seconds.
    void Step(float dt);
};

class IdleScene {
public:
    IdleScene() = delete;
    static constexpr int kChapters = 4;
    static constexpr float kTileWidth = 800;
    // The backdrop template of a chapter ("UI/ui_fight_map_1_guaji").
    static std::string BackdropPath(int32_t chapterNumber);
    // Lays a backdrop out: "parent" with "monsterPos" and "heroPos", and the five layers.
    static void BuildBackdrop(engine::GameObject& root, int32_t chapterNumber);
    static void Register();
};
