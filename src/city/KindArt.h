#pragma once
// The moving parts of the packaged building models: the producers' skeletons
// (a machine on the building that plays its kind's idle and working
// animations; the farm's crops and the timber mill's trees, which grow in
// stages "<armature>_working_0".."_4" and call the worker through frame events
// "播放动画<worker animation>"; the ranch's herds), the fireworks of a
// completion and the speed-up effect.
//
//   KindArt::Register();                          // the placeholder art, once
//   KindArt::AddMovingParts(model, *structure, smallType);
#include <cstdint>

namespace engine {
class GameObject;
}  // namespace engine
class Structure;

class KindArt {
public:
    KindArt() = delete;
    // Puts the kind's skeletons on a building model (under its finished model object)
    // and binds them to the kind's fields; other kinds get nothing.
    static void AddMovingParts(engine::GameObject& model, Structure& structure, int32_t smallType);
    // A firework of a completion: a skeleton on the object whose default animation plays once.
    static void BuildFirework(engine::GameObject& obj);
    // The speed-up effect: a skeleton with the one-off animation "speedup".
    static void BuildSpeedupEffect(engine::GameObject& root);
    // The slots' placeholder pictures.
    static void Register();
};
