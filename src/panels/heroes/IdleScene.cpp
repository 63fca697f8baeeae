/*
 * Builds and animates the idle battle's backdrop and its monsters' charge. Register adds
 * placeholder art and a template per chapter; BuildBackdrop lays out the layers and adds
 * OnhookMapController, whose Start finds them by name, keeps one variant of each and starts the
 * scrolling done in Update. SoliderHongScr works apart from that: SetSolidrHongStart sets its two
 * points and FixedUpdate steps it. The layer names must agree between builder, art and controller.
 */
#include "panels/heroes/IdleScene.h"

#include <cmath>

#include "data/GameConfig.h"
#include "engine/Placeholders.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {
GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- the landscape

void OnhookMapController::Start() {
    for (Layer& layer : layers) {
        GameObject* obj = gameObject()->Find(layer.name);
        if (!obj || obj->childCount() == 0) continue;
        // The width of the first variant's first tile stands for the layer.
        if (GameObject* first = obj->GetChild(0); first && first->childCount() > 0)
            if (auto* rect = RectTransform::Of(first->GetChild(0))) layer.width = rect->size().x;
        const int chosen = Random::Range(0, obj->childCount());
        for (int v = 0; v < obj->childCount(); ++v) obj->GetChild(v)->SetActive(v == chosen);
        GameObject* variant = obj->GetChild(chosen);
        for (int t = 0; t < 2; ++t)
            layer.tiles[static_cast<size_t>(t)] = t < variant->childCount() ? variant->GetChild(t) : nullptr;
    }
    state = STATE_RUN;
}

void OnhookMapController::Update() { Scroll(Time::deltaTime()); }

void OnhookMapController::Scroll(float deltaTime) {
    if (state != STATE_RUN) return;
    // At speed 1 and a 0.02 s frame the base shift is 2 units: the sky moves 0.4, the hills 0.8
    // and the ground 1.2, which gives the depth.
    offsetX = scrollSpeed * deltaTime * 100;
    for (Layer& layer : layers) MoveLayer(layer, offsetX * layer.factor);
}

void OnhookMapController::MoveLayer(Layer& layer, float shift) {
    GameObject* a = layer.tiles[0].Get();
    GameObject* b = layer.tiles[1].Get();
    if (!a || !b) return;
    for (GameObject* tile : {a, b}) {
        Vector3 p = tile->localPosition();
        p.x -= shift;
        tile->SetLocalPosition(p);
    }
    // For 800-wide tiles starting at 0 and 800, a half-wrap layer moves tile 0 once it is at -400
    // or less: with tile 1 then at 400, it goes to 1200. A whole-wrap layer waits for -800.
    const float threshold = layer.wrapAtHalf ? -0.5f * layer.width : -layer.width;
    // Tile 0 first, then tile 1, each against the layer's own width.
    for (auto [tile, other] : {std::pair{a, b}, std::pair{b, a}}) {
        // Placed from the other tile and not at a fixed x, so overshoot is kept and the two stay
        // one width apart even if both wrap in one step.
        Vector3 p = tile->localPosition();
        if (p.x <= threshold) tile->SetLocalPosition({other->localPosition().x + layer.width, p.y, 0});
    }
}

// ---------------------------------------------------------------- a monster's charge

void SoliderHongScr::SetSolidrHongStart(Vector3 pos, Vector3 OrgPos, std::function<void()>) {
    StandPos = OrgPos;
    targetPos = pos;
    speed += static_cast<float>(Random::Range(1, 50));
    state = State_Moving;
}

void SoliderHongScr::FixedUpdate() { Step(Time::fixedDeltaTime()); }

// Moving runs to targetPos, Effect holds there for just over 0.1 s, and Back throws the monster
// away, then puts it on StandPos for the next charge; the cycle has no end of its own.
void SoliderHongScr::Step(float dt) {
    GameObject* self = gameObject();
    switch (state) {
        case State_Moving: {
            Vector3 p = self->localPosition();
            Vector3 to = targetPos - p;
            const float distance = to.Length();
            const float step = speed * dt;
            // Landing exactly when the step would reach or pass the target prevents overshoot and
            // keeps the division away from a zero distance. At speed 100 and dt 0.02 the step is
            // 2, so 1.5 away lands.
            self->SetLocalPosition(distance <= step || distance == 0 ? targetPos
                                                                     : p + to * (step / distance));
            if (Vector3::Distance(self->localPosition(), targetPos) < 0.1f) {
                state = State_Effect;
                timer = 0;
                effectTimer = 0;
            }
            break;
        }
        case State_Effect:
            // Called on every step of this state, so the callback must bear repeated shows of the
            // same effect.
            if (playEffect) playEffect(targetPos, true);
            effectTimer += dt;
            if (effectTimer > 0.1f) {
                timer = 0;
                // Distance / backspeed is the flight time, and half of it times g is the lift that
                // reaches zero midway. 450 away at 450 gives 1 s and 10, so 10 - 20 * t turns
                // downward at 0.5 s.
                verticalSpeed = Vector3::Distance(targetPos, StandPos) / backspeed * 0.5f * g;
                state = State_Back;
            }
            break;
        case State_Back: {
            // A non-zero effectTimer marks the hit effect as still shown. It goes on counting from
            // the Effect state, and past 1 s it hides the effect once, being zeroed then.
            if (effectTimer != 0) {
                effectTimer += dt;
                if (effectTimer > 1) {
                    effectTimer = 0;
                    if (playEffect) playEffect(targetPos, false);
                }
            }
            // Tested before the move, so a fall below the target's height is acted on one step
            // later. The spin is cleared for the next charge.
            if (self->localPosition().y < targetPos.y) {
                self->SetLocalEulerAngles({0, self->localEulerAngles().y, 0});
                timer = 0;
                self->SetLocalPosition(StandPos);
                state = State_Moving;
                break;
            }
            timer += dt;
            const float t = timer;
            Vector3 p = self->localPosition();
            p.x += backspeed * dt;
            // Along its own up, tilted by the spin so far: a displacement per step.
            const float angle = self->localEulerAngles().z * 3.14159265f / 180.0f;
            const float lift = verticalSpeed - g * t;
            // Up turned by the angle is (-sin, cos): at 30 degrees a lift of 4 moves x by -2 and y
            // by about 3.46. The angle is the one the previous step set.
            p.x += -std::sin(angle) * lift;
            p.y += std::cos(angle) * lift;
            self->SetLocalPosition(p);
            self->SetLocalEulerAngles({0, self->localEulerAngles().y, t * 100});
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------- the backdrops

std::string IdleScene::BackdropPath(int32_t chapterNumber) {
    return GameConfig::UIPath + "ui_fight_map_" + std::to_string(chapterNumber) + "_guaji";
}

void IdleScene::BuildBackdrop(GameObject& root, int32_t chapterNumber) {
    root.AddComponent<RectTransform>()->Apply(Place::Center(1600, 560));
    MakeImage(&root, "frame", Place::Fill(), Color(0.08f, 0.1f, 0.11f, 1))->raycastTarget = false;
    GameObject* view = &root;
    AddRectMask(view);
    // Five layers back to front, each with two variants of two tiles side by side.
    const char* names[] = {"map_sky", "map_hill", "map_ground", "map_decorate_back", "map_decorate_front"};
    const float heights[] = {560, 260, 140, 200, 120};
    const float ys[] = {0, -60, -210, -120, -230};
    for (int l = 0; l < 5; ++l) {
        GameObject* layer = Obj(MakeNode(view, names[l], Place::Center(1600, heights[l], 0, ys[l])));
        for (int v = 0; v < 2; ++v) {
            GameObject* variant = Obj(MakeNode(layer, "v" + std::to_string(v), Place::Fill()));
            for (int t = 0; t < 2; ++t) {
                const std::string sprite =
                    "ui_guaji_" + std::to_string(chapterNumber) + "_" + names[l] + "_" + std::to_string(v);
                // Tile 0 sits at x 0 and tile 1 at 800, the one-width spacing MoveLayer relies on.
                // Both share a sprite whose name must match the one put together in Register.
                Image* tile = MakeImage(
                    variant, "tile" + std::to_string(t),
                    Place::Center(kTileWidth, heights[l], static_cast<float>(t) * kTileWidth), sprite);
                tile->raycastTarget = false;
            }
        }
    }
    root.AddComponent<OnhookMapController>();
    GameObject* parent = Obj(MakeNode(view, "parent", Place::Fill()));
    MakeNode(parent, "monsterPos", Place::Center(10, 10, 250, -170));
    MakeNode(parent, "heroPos", Place::Center(10, 10, -150, -170));
}

void IdleScene::Register() {
    const char* names[] = {"map_sky", "map_hill", "map_ground", "map_decorate_back", "map_decorate_front"};
    const uint32_t tints[kChapters][5] = {{0x8FB3C4, 0x7A6A55, 0x5B4A3A, 0x6F5B45, 0x4E3E30},
                                          {0x9A8F86, 0x5E5450, 0x3F3A38, 0x57504B, 0x35302D},
                                          {0x7FA7A0, 0x4F6E68, 0x3A4E4A, 0x48605B, 0x2F403C},
                                          {0xB8A6D9, 0x7D6FA0, 0x5A4F75, 0x6C5F8C, 0x463D5C}};
    for (int c = 1; c <= kChapters; ++c) {
        for (int l = 0; l < 5; ++l)
            for (int v = 0; v < 2; ++v) {
                const std::string sprite =
                    "ui_guaji_" + std::to_string(c) + "_" + names[l] + "_" + std::to_string(v);
                if (Placeholders::HasRule(sprite)) continue;
                Color tint = Color::FromHex(tints[c - 1][l], l == 0 ? 1.0f : 0.9f);
                if (v == 1) tint = Color(tint.r * 0.85f, tint.g * 0.85f, tint.b * 0.85f, tint.a);
                Placeholders::AddRule(sprite,
                                      MakeStyle(PlaceholderShape::Bar, 200, 60, tint, {0.5f, 0.5f}, ""));
            }
        // c is captured by value because the builder can run after the loop has ended.
        Templates::Register(BackdropPath(c), [c](GameObject& root) { BuildBackdrop(root, c); });
    }
}
