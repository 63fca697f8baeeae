#pragma once
// Makers of tweens. Every object tween is bound to its object (it stops with
// it) and starts at once; the start value is read when it first runs after its
// delay. The default curve is Ease::OutQuad (shakes and punches run linear).
//
//   Tweens::Scale(icon, 1.2f, 0.3f)->SetLoops(Tween::kEndless, LoopType::Yoyo);
//   Tweens::Float([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.4f, owner);
//   auto seq = Tweens::Sequence(obj);
//   seq->Append(Tweens::MoveLocal(obj, {0, 1, 0}, 0.7f))->AppendCallback([] { ... });
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/motion/Tween.h"

namespace engine {

class Component;
class GameObject;

enum class RotateMode {
    Shortest,  // each angle turns the short way round (350 to 10 goes +20)
    AsGiven,   // the angles move to the values as written (0 to 720 spins twice)
};

class Tweens {
public:
    // ---- position
    static TweenPtr Move(GameObject* obj, Vector3 to, float duration);
    static TweenPtr MoveLocal(GameObject* obj, Vector3 to, float duration);
    // Along a Catmull-Rom curve through the points at constant speed, sampled
    // `resolution` times per segment. The path starts where the object is when
    // the tween begins (that point is added when the first point differs).
    static TweenPtr MovePath(GameObject* obj, std::vector<Vector3> points, float duration, bool local = false,
                             int resolution = 10);
    // ---- scale, rotation
    static TweenPtr Scale(GameObject* obj, Vector3 to, float duration);
    static TweenPtr Scale(GameObject* obj, float uniform, float duration);
    static TweenPtr Rotate(GameObject* obj, Vector3 euler, float duration,
                           RotateMode mode = RotateMode::Shortest);
    static TweenPtr RotateLocal(GameObject* obj, Vector3 euler, float duration,
                                RotateMode mode = RotateMode::Shortest);
    // ---- alpha and colour: every AlphaTarget / ColorTarget component of the object, or one component
    static TweenPtr Fade(GameObject* obj, float alpha, float duration);
    static TweenPtr Fade(Component* target, float alpha, float duration);
    static TweenPtr ColorTo(GameObject* obj, Color color, float duration);
    static TweenPtr ColorTo(Component* target, Color color, float duration);
    // ---- shakes and punches (local position, rotation or scale; back where they began at the end)
    // `strength` per axis (units or degrees), `vibrato` shakes per second, `randomness`
    // in degrees (0: straight back and forth, 180: any direction).
    static TweenPtr ShakePosition(GameObject* obj, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenPtr ShakeRotation(GameObject* obj, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    // Swings the scale towards scale + punch and back `vibrato` times; `elasticity`
    // 0..1 is how far it swings past the start on the way back.
    static TweenPtr PunchScale(GameObject* obj, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    // ---- plain values (fills, counters); `owner` binds the tween's life to an object
    static TweenPtr Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration, const Object* owner = nullptr);
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter,
                          const Object* owner = nullptr);
    // Runs `fn` after `seconds` (a tween of nothing).
    static TweenPtr DelayedCall(float seconds, std::function<void()> fn, const Object* owner = nullptr);
    static SequencePtr Sequence(const Object* owner = nullptr);

    // ---- by target (free-standing tweens; those inside sequences go with their sequence)
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    static size_t ActiveCount();

    // Point on a Catmull-Rom segment from p1 to p2 (p0 and p3 the neighbours), u in 0..1.
    static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u);
};

}  // namespace engine
