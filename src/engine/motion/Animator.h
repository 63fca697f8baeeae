#pragma once
// A small animator: named states holding key-frame clips, in layers (each
// layer plays one state; later layers win where they animate the same
// thing), a default state per layer, play and cross-fade by name, speed,
// state-enter and state-end calls and clip events. Advanced by the motion
// system each frame while enabled.
//
//   auto* anim = obj->AddComponent<Animator>();
//   anim->AddState(idleClip);            // the first state of a layer is its default
//   anim->AddState(upgradeClip);
//   anim->Play("upgrade");
//   if (anim->GetCurrentStateInfo().normalizedTime >= 1) ...   // played to its end
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/MotionSystem.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Time in the state over the clip's length; it goes on past 1 (the integer
    // part counts the loops of a looping clip; a clip that does not loop holds
    // its last frame from 1 on).
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool valid = false;  // false when the layer plays nothing
    bool IsName(const std::string& n) const { return valid && name == n; }
};

class Animator : public ComponentT<Animator>, public MotionDriven {
public:
    const char* TypeName() const override { return "Animator"; }

    // A state named after the clip (or `name`) in a layer; the first state of a layer is its default.
    void AddState(AnimationClip clip, int layer = 0);
    void AddState(const std::string& name, ClipPtr clip, int layer = 0);
    void SetDefaultState(const std::string& name);
    bool HasState(const std::string& name) const;

    // Starts a state from `normalizedTime` (layer -1: the state's own layer). False when there is none.
    bool Play(const std::string& name, int layer = -1, float normalizedTime = 0);
    // The same, blending from the pose on show over `seconds`.
    bool CrossFade(const std::string& name, float seconds, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Applies the pose for the current times now (Play takes effect at the next motion step otherwise).
    void Evaluate();

    float speed = 1;
    bool unscaledTime = false;
    std::function<void(const std::string& state, int layer)> onStateEnter;
    // Once per play of a state whose clip does not loop, when it reaches its end.
    std::function<void(const std::string& state, int layer)> onStateEnd;
    std::function<void(const std::string& event)> onEvent;

    void OnEnable() override;
    void OnDisable() override;
    void AdvanceMotion(float deltaTime, float unscaledDeltaTime) override;
    // "animator: <state>" with each layer's state ("-" for none), for scene dumps; a
    // dump lists an object's other texts before it.
    bool DumpText(std::string& out) const override;

private:
    struct State {
        std::string name;
        ClipPtr clip;
        int layer;
    };
    struct Layer {
        int state = -1;
        int defaultState = -1;
        double time = 0;          // seconds since the state began
        int cycle = 0;            // loops completed (looping clips)
        double eventCursor = -1;  // clip time checked for events so far in this cycle
        bool endReported = false;
        float fadeLength = 0, fadeElapsed = 0;
        std::vector<Vector3> fromValues;  // per track of the state's clip, when cross-fading
        std::vector<SpritePtr> fromSprites;
    };
    int FindState(const std::string& name, int layer) const;
    Layer& LayerAt(int index);
    void Enter(int layerIndex, int stateIndex, float normalizedTime, float fade);
    void Step(int layerIndex, double dt);
    void FireEvents(const AnimationClip& clip, double from, double to);
    void ApplyPose(const Layer& layer);
    GameObject* Resolve(const std::string& path);
    double LocalTime(const Layer& layer) const;

    std::vector<State> states_;
    std::vector<Layer> layers_;
    std::map<std::string, Handle<GameObject>> paths_;
    uint64_t serial_ = 0;  // changes on every state change, so callbacks that switch state end the step
};

}  // namespace engine
