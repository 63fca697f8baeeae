#pragma once
// A key-frame clip for the animator: tracks of keys on the object or on a
// child by path (local position, scale, rotation, alpha, sprite) and named
// events at times.
//
//   AnimationClip clip("bounce", true);
//   clip.Track(ClipProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}, Ease::OutQuad}, {1, {0, 0,
//   0}}})
//       .Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 1), ClipKey::Alpha(1, 0.5f)}, "Shadow")
//       .Event(0.5f, "top");
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/motion/Ease.h"

namespace engine {

enum class ClipProperty { LocalPosition, LocalScale, LocalRotation, Alpha, Sprite };

struct ClipKey {
    float time = 0;
    Vector3 value;             // the alpha in x for alpha tracks
    SpritePtr sprite;          // sprite tracks
    Ease ease = Ease::Linear;  // the curve towards the next key
    ClipKey() = default;
    ClipKey(float t, Vector3 v, Ease e = Ease::Linear) : time(t), value(v), ease(e) {}
    static ClipKey Alpha(float t, float alpha, Ease e = Ease::Linear) { return ClipKey(t, {alpha, 0, 0}, e); }
    static ClipKey Sprite(float t, SpritePtr s);
    // The sprite of that resource name (Resources::LoadSprite).
    static ClipKey Sprite(float t, const std::string& name);
};

struct ClipTrack {
    std::string path;  // child path from the animated object; empty: the object itself
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<ClipKey> keys;  // sorted by time
    ClipTrack(std::string p, ClipProperty prop, std::vector<ClipKey> k);
    // Linear between keys (each key's curve), held before the first and after the last.
    Vector3 Sample(float time) const;
    // The sprite of the last key at or before the time (the first before any).
    SpritePtr SampleSprite(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
    ClipEvent(float t, std::string n) : time(t), name(std::move(n)) {}
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool loop = false);
    AnimationClip& Track(ClipProperty property, std::vector<ClipKey> keys, std::string path = "");
    AnimationClip& Event(float time, std::string name);
    // Without it the clip lasts until its last key or event.
    AnimationClip& SetLength(float seconds);
    float Length() const;

    std::string name;
    bool loop;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // sorted by time

private:
    float length_ = 0;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
