#pragma once
// The data of a skeletal figure: an armature of named slots (each drawn as one
// sprite), its animations (per slot, keys of offset, rotation, scale and alpha
// from the slot's rest pose, plus named frame events) and its default
// animation. Figures are put together from body parts in code or data:
//
//   ArmatureData body("body_rl_warrior");
//   body.AddSlot({"leg_l", "part_leg", {-0.15f, 0.3f}})
//       .AddSlot({"torso", "part_torso", {0, 0.8f}});
//   body.AddAnimation(SkeletonAnimation("walk", 0.6f)
//       .Slot("leg_l", {{0, {0, 0}, -20}, {0.3f, {0, 0.05f}, 20}, {0.6f, {0, 0}, -20}})
//       .Event(0.3f, "step"));
//   body.defaultAnimation = "walk";
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/motion/Ease.h"

namespace engine {

struct SlotData {
    std::string name;
    std::string sprite;  // resource name of the slot's skin
    Vector2 position;    // rest position, local to the armature
    float rotation = 0;  // rest rotation in degrees
    Vector2 scale{1, 1};
    SlotData(std::string n, std::string s, Vector2 p = {}, float r = 0, Vector2 sc = {1, 1})
        : name(std::move(n)), sprite(std::move(s)), position(p), rotation(r), scale(sc) {}
};

// A pose of one slot at a time, relative to its rest pose.
struct SlotKey {
    float time = 0;
    Vector2 offset;
    float rotation = 0;
    float alpha = 1;
    Vector2 scale{1, 1};
    Ease ease = Ease::Linear;  // the curve towards the next key
    SlotKey(float t, Vector2 o = {}, float r = 0, float a = 1, Vector2 s = {1, 1}, Ease e = Ease::Linear)
        : time(t), offset(o), rotation(r), alpha(a), scale(s), ease(e) {}
};

struct SlotTimeline {
    std::string slot;
    std::vector<SlotKey> keys;  // sorted by time
    SlotTimeline(std::string s, std::vector<SlotKey> k);
    SlotKey Sample(float time) const;
};

struct SkeletonEvent {
    float time = 0;
    std::string name;
    SkeletonEvent(float t, std::string n) : time(t), name(std::move(n)) {}
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;
    int playTimes = 0;  // how often it plays when the caller leaves it to the data; 0 loops
    std::vector<SlotTimeline> timelines;
    std::vector<SkeletonEvent> events;  // sorted by time
    SkeletonAnimation(std::string n, float d, int times = 0);
    SkeletonAnimation& Slot(std::string slot, std::vector<SlotKey> keys);
    SkeletonAnimation& Event(float time, std::string name);
    const SlotTimeline* Timeline(const std::string& slot) const;
};

struct ArmatureData {
    std::string name;
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<SkeletonAnimation> animations;
    std::string defaultAnimation;
    explicit ArmatureData(std::string n) : name(std::move(n)) {}
    ArmatureData& AddSlot(SlotData slot);
    ArmatureData& AddAnimation(SkeletonAnimation animation);
    const SkeletonAnimation* FindAnimation(const std::string& animation) const;
    int SlotIndex(const std::string& slot) const;
};

using ArmaturePtr = std::shared_ptr<const ArmatureData>;

}  // namespace engine
