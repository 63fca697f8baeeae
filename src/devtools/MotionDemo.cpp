/*
 * Builds a scene of tweened sprites, an animated lamp and a skeleton figure, with a window that
 * reads and drives them. The scene builder registers the placeholder art, creates the objects,
 * then hooks up events, gestures and the window. These callbacks share one state object: event and
 * gesture handlers write their latest results into it, and the window shows them when it is drawn.
 * Scene objects are kept as handles and looked up again at each use, so an object that has gone is
 * skipped.
 */
#include "devtools/MotionDemo.h"

#include <imgui.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/devui/DevUI.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/Tweens.h"

using namespace engine;

namespace devtools {
namespace {

const char* KindName(GestureKind k) {
    switch (k) {
        case GestureKind::Tap:
            return "tap 点击";
        case GestureKind::DoubleTap:
            return "double tap 双击";
        case GestureKind::LongPress:
            return "long press 长按";
        case GestureKind::Drag:
            return "drag 拖动";
        case GestureKind::Swipe:
            return "swipe 滑动";
        case GestureKind::Pinch:
            return "pinch 缩放";
        case GestureKind::RightClick:
            return "right click 右键";
        case GestureKind::Back:
            return "back 返回";
    }
    // Reached only by a value with no case above. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a newly added kind.
    return "?";
}

// Sprites are loaded by these names later, so the rules have to be in place before the first
// Sprite call or figure slot uses them.
void AddArt() {
    auto part = [](const char* name, PlaceholderShape shape, int w, int h, uint32_t rgb, Vector2 pivot) {
        Placeholders::AddRule(name, MakeStyle(shape, w, h, Color::FromHex(rgb), pivot, "-"));
    };
    // The last argument is the pivot as a fraction of the sprite's size. Arms at 0.9 and legs at
    // 0.95 pivot near their upper end, so turning a slot swings the limb from the shoulder or hip
    // instead of spinning it about its middle.
    part("motion_torso", PlaceholderShape::Card, 64, 92, 0x9C7A3C, {0.5f, 0.5f});
    part("motion_head", PlaceholderShape::Circle, 56, 56, 0xE2C29A, {0.5f, 0.2f});
    part("motion_arm", PlaceholderShape::Bar, 18, 64, 0x7F5F2E, {0.5f, 0.9f});
    part("motion_leg", PlaceholderShape::Bar, 22, 70, 0x4E4A44, {0.5f, 0.95f});
    part("motion_hat_top", PlaceholderShape::Card, 54, 40, 0x2F2A26, {0.5f, 0.0f});
    part("motion_hat_cap", PlaceholderShape::Diamond, 60, 36, 0xB3473A, {0.5f, 0.1f});
    part("motion_gem", PlaceholderShape::Diamond, 70, 70, 0x4FA3C7, {0.5f, 0.5f});
    part("motion_gear", PlaceholderShape::Circle, 90, 90, 0xB08D57, {0.5f, 0.5f});
    part("motion_arrow", PlaceholderShape::Arrow, 110, 50, 0xD9A441, {0.5f, 0.5f});
    part("motion_lamp", PlaceholderShape::Card, 80, 110, 0xE0B450, {0.5f, 0.5f});
    part("motion_lamp_glow", PlaceholderShape::Circle, 150, 150, 0xFFE7A0, {0.5f, 0.5f});
    part("motion_track", PlaceholderShape::Bar, 900, 8, 0x3A4A50, {0.5f, 0.5f});
}

GameObject* Sprite(const std::string& name, const std::string& sprite, Vector3 pos,
                   GameObject* parent = nullptr, int order = 0) {
    GameObject* o = GameObject::Create(name, parent);
    // The position is local to the parent: sprites under the lamp's rig are placed relative to it
    // and move when its clips move it.
    o->SetLocalPosition(pos);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(sprite);
    r->sortingOrder = order;
    return o;
}

// A little brass figure: legs, arms, torso, head and a hat, with a walk and a wave.
std::shared_ptr<ArmatureData> MakeFigure() {
    auto data = std::make_shared<ArmatureData>("motion_figure");
    data->AddSlot({"leg_l", "motion_leg", {-0.14f, 0.0f}})
        .AddSlot({"leg_r", "motion_leg", {0.14f, 0.0f}})
        .AddSlot({"arm_l", "motion_arm", {-0.42f, 0.72f}})
        .AddSlot({"torso", "motion_torso", {0, 0.36f}})
        .AddSlot({"arm_r", "motion_arm", {0.42f, 0.72f}})
        .AddSlot({"head", "motion_head", {0, 0.8f}})
        .AddSlot({"hat", "motion_hat_top", {0, 1.26f}});
    // Goes from +degrees to -degrees at half time and back. The first and last keys are equal, so
    // the 0.7 s loop has no jump. swing(22) gives 22, -22, 22.
    auto swing = [](float degrees) {
        return std::vector<SlotKey>{{0, {}, degrees}, {0.35f, {}, -degrees}, {0.7f, {}, degrees}};
    };
    // Two rises per cycle, peaking at 0.175 s and 0.525 s, when the swinging legs pass through the
    // vertical. Torso, head and hat share these keys although their slots sit at different
    // heights, so the keys are offsets from each slot's own place.
    auto bob = std::vector<SlotKey>{
        {0, {0, 0}}, {0.175f, {0, 0.05f}}, {0.35f, {0, 0}}, {0.525f, {0, 0.05f}}, {0.7f, {0, 0}}};
    // The legs swing in opposite phase, and each arm opposes the leg on its own side (leg_l starts
    // at 22, arm_l at -18). The "step" events fall at 0.35 s and 0.7 s, where the legs are at full
    // stretch, so one cycle counts two steps.
    data->AddAnimation(SkeletonAnimation("walk", 0.7f)
                           .Slot("leg_l", swing(22))
                           .Slot("leg_r", swing(-22))
                           .Slot("arm_l", swing(-18))
                           .Slot("arm_r", swing(18))
                           .Slot("torso", bob)
                           .Slot("head", bob)
                           .Slot("hat", bob)
                           .Event(0.35f, "step")
                           .Event(0.7f, "step"));
    // The arm is up at 150 degrees by 0.2 s, then swings between 150 and 115. Arm and hat both end
    // with no offset and no turn, so the figure is back at rest when "walk" takes over.
    data->AddAnimation(
        SkeletonAnimation("wave", 1.2f, 1)
            .Slot("arm_r", {{0, {}, 0},
                            {0.2f, {0, 0.05f}, 150, 1, {1, 1}, Ease::OutBack},
                            {0.45f, {0, 0.05f}, 115},
                            {0.7f, {0, 0.05f}, 150},
                            {0.95f, {0, 0.05f}, 115},
                            {1.2f, {}, 0}})
            .Slot("hat", {{0, {}}, {0.3f, {0, 0.25f}, -15}, {0.9f, {0, 0.25f}, 15}, {1.2f, {}}})
            .Event(1.2f, "waved"));
    // The scene builder makes no Play call for the figure, so this name is what sets it walking at
    // the start.
    data->defaultAnimation = "walk";
    return data;
}

// A two second loop whose first and last keys match. The glow is brightest (0.8) at 1 s, at the
// top of the bob. The alpha track names the child "Glow", which must stay the name of that sprite
// under the rig; the position track names no child and moves the rig itself.
AnimationClip LampIdle() {
    AnimationClip c("idle", true);
    c.Track(ClipProperty::LocalPosition,
            {{0, {0, 0, 0}}, {1, {0, 0.25f, 0}, Ease::InOutQuad}, {2, {0, 0, 0}}})
        .Track(ClipProperty::Alpha,
               {ClipKey::Alpha(0, 0.35f), ClipKey::Alpha(1, 0.8f), ClipKey::Alpha(2, 0.35f)}, "Glow");
    return c;
}

// Plays once. It ends at scale 1, rotation 0 and glow alpha 0.35, the values from which "idle"
// starts, so the fade back has little to blend.
AnimationClip LampFlash() {
    AnimationClip c("flash", false);
    c.Track(ClipProperty::LocalScale,
            {{0, {1, 1, 1}}, {0.15f, {1.35f, 1.35f, 1}, Ease::OutQuad}, {0.6f, {1, 1, 1}}})
        .Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 1), ClipKey::Alpha(0.6f, 0.35f)}, "Glow")
        .Track(ClipProperty::LocalRotation, {{0, {0, 0, 0}}, {0.3f, {0, 0, 12}}, {0.6f, {0, 0, 0}}})
        .Event(0.15f, "flash");
    return c;
}

// What the demo window shows and changes; owned by the scene's root object.
struct DemoState {
    Handle<Skeleton> figure;
    Handle<Animator> lamp;
    Handle<GameObject> gem, gear, arrow;
    // Kept so that the window can pause this one tween while the others run on.
    TweenPtr gemPath;
    std::string lastGesture = "(none yet)";
    std::string lastEvent;
    int steps = 0;
    // False stands for "motion_hat_top", the sprite the figure's hat slot is built with; the two
    // must agree at the start.
    bool capHat = false;
    // The slider's own value. It reaches Time only when the slider is moved.
    float timeScale = 1;
};

// A caption under an object, drawn by the developer UI over the world.
void Caption(GameObject* obj, const char* text, float below) {
    Camera* cam = Camera::main();
    if (!obj || !cam) return;
    // Takes a point "below" world units under the object and turns it into screen pixels, with y
    // counted from the bottom.
    Vector3 p = cam->WorldToScreenPoint(obj->position() - Vector3{0, below, 0});
    ImVec2 fb = ImGui::GetIO().DisplayFramebufferScale;
    ImVec2 size = ImGui::CalcTextSize(text);
    // ImGui counts y from the top and in its own units, so y is flipped and both axes are divided
    // by the framebuffer scale. The text width is already in ImGui units and is halved after the
    // division. With height 1080, scale 2, p = (600, 300) and a text 80 wide, the caption starts
    // at (260, 390).
    ImVec2 at(p.x / fb.x - size.x / 2, (Screen::height() - p.y) / fb.y);
    // The background list is drawn behind every ImGui window, so captions never cover the demo
    // window.
    ImGui::GetBackgroundDrawList()->AddText(at, IM_COL32(220, 214, 190, 255), text);
}

void DrawWindow(DemoState& s) {
    Caption(s.gem.Get(), "补间 路径 tween path", 0.6f);
    Caption(s.gear.Get(), "转动 缩放 rotate scale", 0.8f);
    Caption(s.arrow.Get(), "序列 sequence", 0.6f);
    // The caption hangs from the lamp's holder, not from the rig that carries the animator, so it
    // stays still while the rig bobs.
    if (Animator* lamp = s.lamp.Get()) Caption(lamp->gameObject()->parent(), "动画器 animator", 1.1f);
    if (Skeleton* fig = s.figure.Get()) Caption(fig->gameObject(), "骨骼人偶 skeleton", 1.45f);

    // Applies only while ImGui has no stored position for the window, so a window the user has
    // dragged stays where it was put.
    ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("运动演示 Motion demo", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("补间、动画器与骨骼人偶");
        ImGui::TextUnformatted("Tweens, an animator and a skeleton figure");
        ImGui::Separator();
        ImGui::Text("时间 time %.2f s   帧 frame %lld", Time::time(),
                    static_cast<long long>(Time::frameCount()));
        ImGui::Text("补间 tweens: %zu", Tweens::ActiveCount());
        // True only in a frame where the value changes. The lower bound of 0.1 keeps the slider
        // from stopping time altogether.
        if (ImGui::SliderFloat("速度 speed", &s.timeScale, 0.1f, 2.0f)) Time::SetTimeScale(s.timeScale);
        if (Skeleton* fig = s.figure.Get()) {
            ImGui::Text("人偶 figure: %s (%d 步 steps)", fig->currentAnimation().c_str(), s.steps);
            // The end callback holds a handle, not the pointer, because it runs after the wave,
            // when the figure may be gone. Without it the figure would not be sent back to
            // walking.
            if (ImGui::Button("挥手 Wave"))
                fig->Play("wave", 1, [h = s.figure] {
                    if (Skeleton* f = h.Get()) f->Play("walk", Skeleton::kLoop);
                });
            ImGui::SameLine();
            if (ImGui::Button("换帽子 Hat")) {
                s.capHat = !s.capHat;
                fig->SetSlotSprite("hat", s.capHat ? "motion_hat_cap" : "motion_hat_top");
            }
        }
        if (Animator* lamp = s.lamp.Get()) {
            AnimatorStateInfo info = lamp->GetCurrentStateInfo();
            ImGui::Text("灯 lamp: %s %.2f", info.name.c_str(), info.normalizedTime);
            ImGui::SameLine();
            // Only the flash is asked for here; the onStateEnd handler set by the scene builder
            // leads back to "idle".
            if (ImGui::Button("闪光 Flash")) lamp->CrossFade("flash", 0.1f);
        }
        // The gear's endless tweens change rotation and scale, so a shake of its position does not
        // compete with them.
        if (ImGui::Button("震动 Shake gear"))
            if (GameObject* g = s.gear.Get()) Tweens::ShakePosition(g, 0.5f, {0.3f, 0.3f, 0}, 20);
        ImGui::SameLine();
        // The button comes first in the condition so that it is drawn even when there is no path
        // tween.
        if (ImGui::Button("暂停 Pause path") && s.gemPath) s.gemPath->TogglePause();
        ImGui::Separator();
        ImGui::Text("手势 gesture: %s", s.lastGesture.c_str());
        if (!s.lastEvent.empty()) ImGui::Text("事件 event: %s", s.lastEvent.c_str());
    }
    // ImGui needs End after every Begin, even when Begin returned false for a collapsed window, so
    // this stays outside the if.
    ImGui::End();
}

void BuildMotionDemo(Scene&) {
    AddArt();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::FromHex(0x22303A);

    GameObject* root = GameObject::Create("MotionDemo");
    // The callbacks below capture this pointer by value, which keeps the state alive after this
    // function returns.
    auto state = std::make_shared<DemoState>();

    // Tweens: a gem along a curve, a gear that turns and breathes, an arrow that swings and fades.
    Sprite("Track", "motion_track", {0.5f, -3.2f, 1}, root, -1);
    GameObject* gem = Sprite("Gem", "motion_gem", {-4, -3.2f, 0}, root, 2);
    state->gem = gem;
    // Three seconds each way. Yoyo runs the path backwards on every second loop, so the gem
    // travels back from x = 5 instead of jumping to its start at x = -4.
    state->gemPath = Tweens::MovePath(gem, {{-1.5f, -1.8f, 0}, {1.5f, -3.6f, 0}, {5, -3.2f, 0}}, 3)
                         ->SetEase(Ease::InOutQuad)
                         ->SetLoops(Tween::kEndless, LoopType::Yoyo);
    GameObject* gear = Sprite("Gear", "motion_gear", {-1.5f, 0.3f, 0}, root, 1);
    // Gear, lamp rig and figure get colliders; they are the objects the tap handler reacts to.
    gear->AddComponent<CircleCollider2D>()->radius = 0.45f;
    state->gear = gear;
    // AsGiven makes -360 a full turn; taken as a target angle it would equal the starting one.
    // Linear easing with Restart hides the seam, at a steady 90 degrees a second.
    Tweens::RotateLocal(gear, {0, 0, -360}, 4, RotateMode::AsGiven)
        ->SetEase(Ease::Linear)
        ->SetLoops(Tween::kEndless, LoopType::Restart);
    Tweens::Scale(gear, 1.15f, 0.8f)->SetEase(Ease::InOutQuad)->SetLoops(Tween::kEndless, LoopType::Yoyo);
    GameObject* arrow = Sprite("Arrow", "motion_arrow", {0.5f, 2.8f, 0}, root, 1);
    state->arrow = arrow;
    // Join runs a tween alongside the one appended before it. The arrow turns to 30 by 0.6 s, to
    // -30 while fading to 0.3 by 1.8 s, and back to 0 and full alpha by 2.4 s, where the loop can
    // start again without a jump.
    auto seq = Tweens::Sequence(arrow);
    seq->Append(Tweens::RotateLocal(arrow, {0, 0, 30}, 0.6f))
        ->Append(Tweens::RotateLocal(arrow, {0, 0, -30}, 1.2f)->SetEase(Ease::InOutCubic))
        ->Join(Tweens::Fade(arrow, 0.3f, 1.2f))
        ->Append(Tweens::RotateLocal(arrow, {0, 0, 0}, 0.6f))
        ->Join(Tweens::Fade(arrow, 1, 0.6f));
    seq->SetLoops(Tween::kEndless);

    // The animator: a lamp that bobs and glows, and flashes when asked (or tapped).
    // The clips move the rig inside its holder, so the holder says where the lamp stands.
    GameObject* lampRoot = GameObject::Create("Lamp", root);
    lampRoot->SetLocalPosition({2.3f, 0.3f, 0});
    GameObject* rig = GameObject::Create("Rig", lampRoot);
    Sprite("Glow", "motion_lamp_glow", {0, 0, 1}, rig, 0);
    Sprite("Body", "motion_lamp", {0, 0, 0}, rig, 1);
    // The collider sits on the rig because the tap handler looks for an Animator on the very
    // object that was hit.
    rig->AddComponent<BoxCollider2D>()->size = {0.8f, 1.1f};
    auto* lamp = rig->AddComponent<Animator>();
    lamp->AddState(LampIdle());
    lamp->AddState(LampFlash());
    // "flash" does not loop, so its end is the cue to fade back to "idle". The animator refers to
    // itself through a handle here.
    lamp->onStateEnd = [h = Handle<Animator>(lamp)](const std::string& st, int) {
        if (st == "flash")
            if (Animator* a = h.Get()) a->CrossFade("idle", 0.3f);
    };
    lamp->onEvent = [state](const std::string& e) { state->lastEvent = "lamp " + e; };
    state->lamp = lamp;

    // The skeleton figure walks on the spot; it waves when tapped.
    Skeleton* fig = Skeleton::Create(MakeFigure(), root);
    fig->gameObject()->SetLocalPosition({5.4f, -0.4f, 0});
    fig->gameObject()->SetLocalScale({1.6f, 1.6f, 1});
    fig->gameObject()->AddComponent<BoxCollider2D>()->size = {1.0f, 1.6f};
    // The figure's origin is at the hips, where the legs are attached. Raising the box by 0.6
    // makes it span local y from -0.2 to 1.4, from the upper legs to the hat.
    fig->gameObject()->GetComponent<BoxCollider2D>()->offset = {0, 0.6f};
    // Above the other sprites of the scene, whose orders run from -1 to 2.
    fig->SetSortingOrder(5);
    fig->onFrameEvent = [state](const std::string& anim, const std::string& e) {
        // Only "step" is counted; "waved" comes through the same handler and just updates the
        // text.
        if (e == "step") ++state->steps;
        state->lastEvent = anim + " " + e;
    };
    state->figure = fig;

    GestureRecognizer::Get().Subscribe(
        [state](const Gesture& g) {
            // Every kind of gesture is recorded for the window before the filter below lets only
            // taps through.
            state->lastGesture = KindName(g.kind);
            if (GameObject* hit = g.Selection()) state->lastGesture += " @ " + hit->name();
            if (g.kind != GestureKind::Tap) return;
            GameObject* hit = g.Selection();
            if (!hit) return;
            if (Animator* a = hit->GetComponent<Animator>()) a->CrossFade("flash", 0.1f);
            if (Skeleton* s = hit->GetComponent<Skeleton>())
                s->Play("wave", 1, [h = Handle<Skeleton>(s)] {
                    if (Skeleton* f = h.Get()) f->Play("walk", Skeleton::kLoop);
                });
            // The gear has neither an Animator nor a Skeleton, so it is known by its object name;
            // renaming it would end this reaction.
            if (hit->name() == "Gear") Tweens::PunchScale(hit, {0.3f, 0.3f, 0}, 0.5f, 4);
        },
        root);
    // The few characters here that the developer font does not carry by default.
    DevUI::AddGlyphs("骨骼人偶 帧 挥手 换帽子 闪光 震动 暂停 序列 补间 路径");
    DevUI::AddCallback([state] { DrawWindow(*state); }, root);
}

}  // namespace

void RegisterMotionDemo() { SceneManager::Register("motiondemo", BuildMotionDemo); }

}  // namespace devtools
