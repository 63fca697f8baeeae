/*
 * Keeps the keyframes, frame events and slots of figures and finds poses and entries in them.
 * Building calls return the object they were made on, so they chain. Keys are sorted at
 * construction and events on insertion, and sampling depends on the key order. Name lookups scan
 * from the front, so the first of two equal names wins.
 */
#include "engine/motion/SkeletonData.h"

#include <algorithm>

namespace engine {

SlotTimeline::SlotTimeline(std::string s, std::vector<SlotKey> k) : slot(std::move(s)), keys(std::move(k)) {
    // Stable, so keys sharing a time keep the order given and can form a sudden jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SlotKey& a, const SlotKey& b) { return a.time < b.time; });
}

SlotKey SlotTimeline::Sample(float time) const {
    if (keys.empty()) return SlotKey(time);
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SlotKey& k) { return t < k.time; });
    // The first key after `time` and the one before it. Keys at 0 and 0.3 sampled at 0.15 give
    // 0.5, which the earlier key's curve then bends.
    const SlotKey& b = *it;
    const SlotKey& a = *(it - 1);
    float span = b.time - a.time;
    float u = Easing::Evaluate(a.ease, span > 0 ? (time - a.time) / span : 1);
    return SlotKey(time, Vector2::Lerp(a.offset, b.offset, u), mathf::Lerp(a.rotation, b.rotation, u),
                   mathf::Lerp(a.alpha, b.alpha, u), Vector2::Lerp(a.scale, b.scale, u));
}

SkeletonAnimation::SkeletonAnimation(std::string n, float d, int times)
    : name(std::move(n)), duration(std::max(0.0f, d)), playTimes(std::max(0, times)) {}

SkeletonAnimation& SkeletonAnimation::Slot(std::string slot, std::vector<SlotKey> keys) {
    timelines.emplace_back(std::move(slot), std::move(keys));
    return *this;
}

SkeletonAnimation& SkeletonAnimation::Event(float time, std::string n) {
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const SkeletonEvent& e) { return t < e.time; });
    // With duration 0.6, an event at 0.9 is placed last and stored as 0.6, so the order holds.
    events.insert(it, SkeletonEvent(std::clamp(time, 0.0f, duration), std::move(n)));
    return *this;
}

const SlotTimeline* SkeletonAnimation::Timeline(const std::string& slot) const {
    for (const SlotTimeline& t : timelines)
        if (t.slot == slot) return &t;
    return nullptr;
}

ArmatureData& ArmatureData::AddSlot(SlotData slot) {
    slots.push_back(std::move(slot));
    return *this;
}

ArmatureData& ArmatureData::AddAnimation(SkeletonAnimation animation) {
    animations.push_back(std::move(animation));
    return *this;
}

// The pointer leads into `animations`, so adding another animation can invalidate it.
const SkeletonAnimation* ArmatureData::FindAnimation(const std::string& animation) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

int ArmatureData::SlotIndex(const std::string& slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
