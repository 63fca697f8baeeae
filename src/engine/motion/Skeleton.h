#pragma once
// A skeletal figure made from an armature: one child object per slot, drawn
// by a component that implements SpriteTarget (a SpriteRenderer unless the
// maker passes a factory, e.g. for figures inside a canvas), part skins that
// can be swapped per slot, and named animations played once, n times or
// looping with completion and frame events. With nothing asked of it the
// figure loops its default animation.
//
//   Skeleton* fig = Skeleton::Create(data, parent);
//   fig->Play("attack", 1, [fig] { fig->Play("idle", 0); });
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Targets.h"
#include "engine/motion/MotionSystem.h"
#include "engine/motion/SkeletonData.h"

namespace engine {

class Skeleton : public ComponentT<Skeleton>, public MotionDriven {
public:
    // Adds the drawing component to a slot's object and gives it back.
    using SlotFactory = std::function<SpriteTarget*(GameObject* slotObject, const SlotData& slot)>;
    static constexpr int kFromData = -1;
    static constexpr int kLoop = 0;

    const char* TypeName() const override { return "Skeleton"; }

    // A new object named after the armature, under `parent`, with its slots built.
    static Skeleton* Create(ArmaturePtr data, GameObject* parent = nullptr, const SlotFactory& factory = {});
    // Builds the slots under this component's object (replacing any built before).
    void Build(ArmaturePtr data, const SlotFactory& factory = {});
    const ArmatureData* data() const { return data_.get(); }

    // `playTimes`: kFromData takes the animation's own count, kLoop loops, n plays n times.
    // `onComplete` runs once when this play ends (never for a loop). False when there is no such animation.
    bool Play(const std::string& animation, int playTimes = kFromData, std::function<void()> onComplete = {});
    // The default animation once, or looping.
    bool PlayDefault(bool loop);
    // Stops where it is; the pose stays.
    void Stop();
    void SetDefaultAnimation(std::string animation) { defaultAnimation_ = std::move(animation); }
    const std::string& defaultAnimation() const { return defaultAnimation_; }
    bool HasAnimation(const std::string& animation) const;
    const std::string& currentAnimation() const { return current_; }
    bool IsPlaying() const { return playing_; }
    // The last play ran all its loops.
    bool IsComplete() const { return complete_; }
    int completedLoops() const { return loopsDone_; }
    // Seconds into the current loop.
    float currentTime() const;
    // Moves the current play to that many seconds into its loop (kept within the
    // animation's length) and shows the pose there; events before it do not fire.
    void Seek(float seconds);

    // ---- skins
    bool SetSlotSprite(const std::string& slot, SpritePtr sprite);
    bool SetSlotSprite(const std::string& slot, const std::string& spriteName);
    // Every slot of `part` that this figure has takes the part's skin; gives how many did.
    int ApplySkin(const ArmatureData& part);
    SpriteTarget* Slot(const std::string& slot) const;
    GameObject* SlotObject(const std::string& slot) const;

    // ---- horizontal mirror: slot positions, turns and sprites flipped about the figure's origin
    void SetFlipX(bool flip);
    bool flipX() const { return flipX_; }

    // ---- drawing order of slot renderers: order + slot index
    void SetSortingOrder(int order);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingLayerName(const std::string& name);

    float timeScale = 1;
    bool unscaledTime = false;
    std::function<void(const std::string& animation)> onComplete;      // a play ran all its loops
    std::function<void(const std::string& animation)> onLoopComplete;  // every loop
    std::function<void(const std::string& animation, const std::string& event)> onFrameEvent;

    void OnEnable() override;
    void OnDisable() override;
    void AdvanceMotion(float deltaTime, float unscaledDeltaTime) override;
    // Applies the pose of the current time now.
    void ApplyPose();
    // "skeleton: <animation>" (", mirrored" when flipped), for scene dumps.
    bool DumpText(std::string& out) const override;

private:
    struct SlotRef {
        Handle<GameObject> object;
        Handle<Component> drawer;
    };
    void Step(double dt);
    bool FireEvents(const SkeletonAnimation& anim, double from, double to, uint64_t serial);

    ArmaturePtr data_;
    std::vector<SlotRef> slots_;
    std::string defaultAnimation_;
    std::string current_;
    int playTimes_ = 0;
    std::function<void()> playDone_;
    double time_ = 0;  // seconds into the current loop
    double eventCursor_ = -1;
    int loopsDone_ = 0;
    bool playing_ = false;
    bool complete_ = false;
    bool everPlayed_ = false;
    uint64_t serial_ = 0;
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

// On every slot object of a skeleton: names the slot's skin in scene dumps ("skin: <sprite>").
class SkeletonSlot : public ComponentT<SkeletonSlot> {
public:
    const char* TypeName() const override { return "SkeletonSlot"; }
    bool DumpText(std::string& out) const override;
};

}  // namespace engine
