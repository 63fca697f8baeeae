/*
 * Builds one child object per armature slot and poses them from a named animation. Build fills
 * slots_ in the order of data_->slots, and other methods rely on the shared index to pair object
 * and data. Play starts an animation, Step moves its time, fires callbacks and counts loops, and
 * ApplyPose writes the result. Build, Play and Stop raise serial_, by which Step notices that a
 * callback has changed what is playing and ends early.
 */
#include "engine/motion/Skeleton.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {
constexpr double kSlack = 1e-6;

SpritePtr SkinSprite(const std::string& name) { return name.empty() ? nullptr : Resources::LoadSprite(name); }
}  // namespace

Skeleton* Skeleton::Create(ArmaturePtr data, GameObject* parent, const SlotFactory& factory) {
    GameObject* obj = GameObject::Create(data ? data->name : "Skeleton", parent);
    auto* s = obj->AddComponent<Skeleton>();
    s->Build(std::move(data), factory);
    return s;
}

void Skeleton::Build(ArmaturePtr data, const SlotFactory& factory) {
    for (SlotRef& ref : slots_)
        if (GameObject* o = ref.object.Get()) GameObject::DestroyImmediate(o);
    slots_.clear();
    data_ = std::move(data);
    current_.clear();
    // Clearing everPlayed_ lets the next step start the new default animation.
    playing_ = complete_ = everPlayed_ = false;
    ++serial_;
    if (!data_) return;
    defaultAnimation_ = data_->defaultAnimation;
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const SlotData& sd = data_->slots[i];
        GameObject* o = GameObject::Create(sd.name, gameObject());
        o->SetLayer(gameObject()->layer());
        o->SetLocalPosition({sd.position.x, sd.position.y, 0});
        o->SetLocalEulerAngles({0, 0, sd.rotation});
        o->SetLocalScale({sd.scale.x, sd.scale.y, 1});
        SpriteTarget* drawer = nullptr;
        if (factory) {
            drawer = factory(o, sd);
        } else {
            auto* r = o->AddComponent<SpriteRenderer>();
            // The slot index is added so that slots keep their order among themselves: with a base
            // of 10 the third slot gets 12. SetSortingOrder uses the same sum.
            r->sortingOrder = sortingOrder_ + static_cast<int>(i);
            drawer = r;
        }
        o->AddComponent<SkeletonSlot>();
        auto* c = dynamic_cast<Component*>(drawer);
        if (!c)
            Log::Warning("skeleton: slot '" + sd.name + "' of '" + data_->name + "' has nothing to draw it");
        if (drawer) drawer->SetSprite(SkinSprite(sd.sprite));
        // Added even when nothing draws the slot, or the indices would no longer match those of
        // the data.
        slots_.push_back(SlotRef{Handle<GameObject>(o), Handle<Component>(c)});
    }
}

bool Skeleton::HasAnimation(const std::string& animation) const {
    return data_ && data_->FindAnimation(animation) != nullptr;
}

bool Skeleton::Play(const std::string& animation, int playTimes, std::function<void()> onDone) {
    const SkeletonAnimation* a = data_ ? data_->FindAnimation(animation) : nullptr;
    if (!a) {
        Log::Warning("skeleton: no animation '" + animation + "' in '" + (data_ ? data_->name : "?") + "'");
        return false;
    }
    current_ = animation;
    // Apart from kFromData a negative count becomes 0, and 0 means no end, since Step finishes a
    // play only when playTimes_ is above 0.
    playTimes_ = playTimes == kFromData ? a->playTimes : std::max(0, playTimes);
    // The callback of a play that is cut short is replaced here without being called.
    playDone_ = std::move(onDone);
    time_ = 0;
    eventCursor_ = -1;
    loopsDone_ = 0;
    playing_ = true;
    complete_ = false;
    everPlayed_ = true;
    ++serial_;
    ApplyPose();
    return true;
}

bool Skeleton::PlayDefault(bool loop) {
    if (defaultAnimation_.empty()) return false;
    return Play(defaultAnimation_, loop ? kLoop : 1);
}

// The pose stays as it is, and the pending callback is dropped uncalled.
void Skeleton::Stop() {
    playing_ = false;
    playDone_ = nullptr;
    ++serial_;
}

float Skeleton::currentTime() const { return static_cast<float>(time_); }

void Skeleton::Seek(float seconds) {
    const SkeletonAnimation* a = data_ && !current_.empty() ? data_->FindAnimation(current_) : nullptr;
    if (!a) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(a->duration));
    // Events up to and including this point are treated as past; the next step starts looking
    // after it.
    eventCursor_ = time_;
    ApplyPose();
}

// ApplyPose does not touch sprites, so a skin set here stays through animation until Build makes
// the slots anew.
bool Skeleton::SetSlotSprite(const std::string& slot, SpritePtr sprite) {
    if (SpriteTarget* t = Slot(slot)) {
        t->SetSprite(std::move(sprite));
        return true;
    }
    return false;
}

bool Skeleton::SetSlotSprite(const std::string& slot, const std::string& spriteName) {
    return SetSlotSprite(slot, SkinSprite(spriteName));
}

// Matches slots by name and skips names this skeleton does not have. An empty sprite name clears
// the slot and still counts.
int Skeleton::ApplySkin(const ArmatureData& part) {
    int n = 0;
    for (const SlotData& s : part.slots)
        if (SetSlotSprite(s.name, s.sprite)) ++n;
    return n;
}

SpriteTarget* Skeleton::Slot(const std::string& slot) const {
    int i = data_ ? data_->SlotIndex(slot) : -1;
    if (i < 0 || i >= static_cast<int>(slots_.size())) return nullptr;
    return dynamic_cast<SpriteTarget*>(slots_[i].drawer.Get());
}

GameObject* Skeleton::SlotObject(const std::string& slot) const {
    int i = data_ ? data_->SlotIndex(slot) : -1;
    if (i < 0 || i >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[i].object.Get();
}

void Skeleton::SetSortingOrder(int order) {
    sortingOrder_ = order;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (auto* r = dynamic_cast<RendererComponent*>(slots_[i].drawer.Get()))
            r->sortingOrder = order + static_cast<int>(i);
}

void Skeleton::SetFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    ApplyPose();
}

bool Skeleton::DumpText(std::string& out) const {
    out = "skeleton: " + (current_.empty() ? std::string("-") : current_) + (flipX_ ? ", mirrored" : "");
    return true;
}

bool SkeletonSlot::DumpText(std::string& out) const {
    SpriteTarget* skin = nullptr;
    for (auto& c : gameObject()->components())
        if ((skin = dynamic_cast<SpriteTarget*>(c.get()))) break;
    SpritePtr sprite = skin ? skin->GetSprite() : nullptr;
    out = "skin: " + (sprite ? sprite->name : std::string("-"));
    return true;
}

void Skeleton::SetSortingLayerName(const std::string& name) {
    for (SlotRef& s : slots_)
        if (auto* r = dynamic_cast<RendererComponent*>(s.drawer.Get())) r->SetSortingLayerName(name);
}

void Skeleton::OnEnable() { MotionSystem::Get().Register(this, this); }

void Skeleton::OnDisable() {
    if (MotionSystem* s = MotionSystem::Find()) s->Unregister(this);
}

void Skeleton::AdvanceMotion(float deltaTime, float unscaledDeltaTime) {
    Step(static_cast<double>(unscaledTime ? unscaledDeltaTime : deltaTime) * timeScale);
}

// Fires events later than `from` and up to `to`. False means that a handler changed what is
// playing, and the caller must then leave the new state alone.
bool Skeleton::FireEvents(const SkeletonAnimation& anim, double from, double to, uint64_t serial) {
    for (const SkeletonEvent& e : anim.events) {
        if (e.time > to + kSlack) break;
        if (e.time <= from) continue;
        if (auto cb = onFrameEvent) cb(current_, e.name);
        if (serial != serial_) return false;
    }
    return true;
}

void Skeleton::Step(double dt) {
    if (!playing_) {
        // Nothing asked of it yet: the figure shows its default animation.
        if (everPlayed_ || defaultAnimation_.empty() || !Play(defaultAnimation_, kLoop)) return;
    }
    const SkeletonAnimation* a = data_ ? data_->FindAnimation(current_) : nullptr;
    if (!a) {
        playing_ = false;
        return;
    }
    const uint64_t serial = serial_;
    const double d = a->duration;
    time_ += std::max(0.0, dt);
    // Each pass covers the rest of one loop. With a duration of 1 and a time that goes from 0.8 to
    // 2.3, the passes check 0.8 to 1, a whole loop and the start to 0.3, with time_ cut to 1.3 and
    // then 0.3. If two plays were asked for, the second pass ends it.
    for (int guard = 0; guard < 1000; ++guard) {
        double windowEnd = std::min(time_, d);
        double from = eventCursor_;
        eventCursor_ = windowEnd;
        if (!FireEvents(*a, from, windowEnd, serial)) return;
        if (time_ < d - kSlack) break;
        // One loop ran out.
        ++loopsDone_;
        if (auto cb = onLoopComplete) cb(current_);
        if (serial != serial_) return;
        if (playTimes_ > 0 && loopsDone_ >= playTimes_) {
            // Set back to the end so that the last frame shows, however far the step overshot.
            time_ = d;
            playing_ = false;
            complete_ = true;
            ApplyPose();
            // Name and callback are taken out first, because the callback may call Play, which
            // overwrites both members.
            std::string name = current_;
            auto done = std::move(playDone_);
            playDone_ = nullptr;
            // Both hear of it, even when the play's own callback has chained the next animation.
            if (done) done();
            if (auto cb = onComplete) cb(name);
            return;
        }
        // Without a length time_ would never drop below the end, and the passes would run on to
        // the guard. Each step counts one loop instead, so a count of 3 is used up on the third
        // step.
        if (d <= 0) break;  // a looping animation of no length just holds
        time_ -= d;
        eventCursor_ = -1;
    }
    ApplyPose();
}

void Skeleton::ApplyPose() {
    if (!data_) return;
    const SkeletonAnimation* a = current_.empty() ? nullptr : data_->FindAnimation(current_);
    float t = static_cast<float>(time_);
    for (size_t i = 0; i < slots_.size() && i < data_->slots.size(); ++i) {
        GameObject* o = slots_[i].object.Get();
        if (!o) continue;
        const SlotData& sd = data_->slots[i];
        const SlotTimeline* tl = a ? a->Timeline(sd.name) : nullptr;
        SlotKey k = tl ? tl->Sample(t) : SlotKey(t);
        const float side = flipX_ ? -1.0f : 1.0f;
        // Worked out from the armature's values and not the present ones, so nothing adds up from
        // frame to frame. Mirrored, a slot at x 10 with offset 2 and rotation 30 lands at -12 with
        // rotation -30, and flipX below turns the picture itself. The z stays as found on the
        // object.
        o->SetLocalPosition(
            {side * (sd.position.x + k.offset.x), sd.position.y + k.offset.y, o->localPosition().z});
        o->SetLocalEulerAngles({0, 0, side * (sd.rotation + k.rotation)});
        if (auto* r = dynamic_cast<SpriteRenderer*>(slots_[i].drawer.Get())) r->flipX = flipX_;
        o->SetLocalScale({sd.scale.x * k.scale.x, sd.scale.y * k.scale.y, 1});
        if (auto* alpha = dynamic_cast<AlphaTarget*>(slots_[i].drawer.Get())) alpha->SetAlpha(k.alpha);
    }
}

}  // namespace engine
