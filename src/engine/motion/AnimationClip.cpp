/*
 * Builds key-frame clips and reads values out of them. Track and Event return the clip so that
 * calls chain, and both keep their lists in time order, which the binary search in Sample, the
 * early break in SampleSprite and the reading of the last key in Length depend on. Sampling
 * changes nothing in the track.
 */
#include "engine/motion/AnimationClip.h"

#include <algorithm>

#include "engine/Resources.h"

namespace engine {

ClipKey ClipKey::Sprite(float t, SpritePtr s) {
    ClipKey k;
    k.time = t;
    k.sprite = std::move(s);
    return k;
}

ClipKey ClipKey::Sprite(float t, const std::string& name) { return Sprite(t, Resources::LoadSprite(name)); }

ClipTrack::ClipTrack(std::string p, ClipProperty prop, std::vector<ClipKey> k)
    : path(std::move(p)), property(prop), keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
}

Vector3 ClipTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave a time strictly between the first and last key, so `it` is neither
    // begin nor end and a.time <= time < b.time. Of inner keys that share a time the later one
    // counts: with keys at 0, 1, 1 and 2, sampling at 1 gives the value of the second key at 1,
    // which makes a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *it;
    const ClipKey& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1;
    return Vector3::Lerp(a.value, b.value, Easing::Evaluate(a.ease, u));
}

SpritePtr ClipTrack::SampleSprite(float time) const {
    if (keys.empty()) return nullptr;
    SpritePtr s = keys.front().sprite;
    for (const ClipKey& k : keys) {
        if (k.time > time) break;
        s = k.sprite;
    }
    return s;
}

AnimationClip::AnimationClip(std::string n, bool l) : name(std::move(n)), loop(l) {}

AnimationClip& AnimationClip::Track(ClipProperty property, std::vector<ClipKey> keys, std::string path) {
    tracks.emplace_back(std::move(path), property, std::move(keys));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string n) {
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const ClipEvent& e) { return t < e.time; });
    events.insert(it, ClipEvent(std::max(0.0f, time), std::move(n)));
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    // Zero or less brings back the length taken from the last key or event.
    length_ = std::max(0.0f, seconds);
    return *this;
}

float AnimationClip::Length() const {
    if (length_ > 0) return length_;
    float end = 0;
    for (const ClipTrack& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const ClipEvent& e : events) end = std::max(end, e.time);
    return end;
}

}  // namespace engine
