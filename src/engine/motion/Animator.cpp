/*
 * Plays one state per layer and writes the resulting values to the object and its children.
 * AdvanceMotion steps the layers in order, firing callbacks on the way, and applies the poses once
 * all have moved. Play and CrossFade go through Enter, which resets the layer's clock and raises
 * serial_; Step and FireEvents compare that number after event callbacks and give up when it
 * changed. States are never removed, so the indices that layers hold stay valid.
 */
#include "engine/motion/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Targets.h"

namespace engine {
namespace {
constexpr double kSlack = 1e-6;

Vector3 ReadValue(GameObject* o, ClipProperty p) {
    switch (p) {
        case ClipProperty::LocalPosition:
            return o->localPosition();
        case ClipProperty::LocalScale:
            return o->localScale();
        case ClipProperty::LocalRotation:
            return o->localEulerAngles();
        case ClipProperty::Alpha: {
            auto targets = o->GetComponents<AlphaTarget>();
            return {targets.empty() ? 1.0f : targets.front()->GetAlpha(), 0, 0};
        }
        case ClipProperty::Sprite:
            break;
    }
    return {};
}

void WriteValue(GameObject* o, ClipProperty p, Vector3 v) {
    switch (p) {
        case ClipProperty::LocalPosition:
            o->SetLocalPosition(v);
            break;
        case ClipProperty::LocalScale:
            o->SetLocalScale(v);
            break;
        case ClipProperty::LocalRotation:
            o->SetLocalEulerAngles(v);
            break;
        case ClipProperty::Alpha:
            for (AlphaTarget* t : o->GetComponents<AlphaTarget>()) t->SetAlpha(v.x);
            break;
        case ClipProperty::Sprite:
            break;
    }
}
}  // namespace

void Animator::AddState(AnimationClip clip, int layer) {
    // Copied first: the call below moves the clip away, and its name with it.
    std::string name = clip.name;
    AddState(name, std::make_shared<const AnimationClip>(std::move(clip)), layer);
}

void Animator::AddState(const std::string& name, ClipPtr clip, int layer) {
    if (!clip) return;
    layer = std::max(0, layer);
    int existing = FindState(name, layer);
    // Replaced in place so that the index, which a layer may hold as its current or default state,
    // still names this state. A layer playing it goes on at its present time with the new clip.
    if (existing >= 0) {
        states_[existing].clip = std::move(clip);
        return;
    }
    states_.push_back(State{name, std::move(clip), layer});
    Layer& l = LayerAt(layer);
    if (l.defaultState < 0) l.defaultState = static_cast<int>(states_.size()) - 1;
}

void Animator::SetDefaultState(const std::string& name) {
    int i = FindState(name, -1);
    if (i < 0) {
        Log::Warning("animator: no state '" + name + "' to make the default");
        return;
    }
    // Step reads the default only while the layer plays nothing, so a layer that has started keeps
    // its state.
    LayerAt(states_[i].layer).defaultState = i;
}

bool Animator::HasState(const std::string& name) const { return FindState(name, -1) >= 0; }

// A negative layer matches any, and then the state added first wins: with "idle" added to layer 1
// and later to layer 0, a search with -1 finds the one in layer 1.
int Animator::FindState(const std::string& name, int layer) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name && (layer < 0 || states_[i].layer == layer)) return static_cast<int>(i);
    return -1;
}

Animator::Layer& Animator::LayerAt(int index) {
    // Growing can move the layers in memory, so a Layer pointer held across a call that may add
    // one has to be fetched again, as Step does.
    if (index >= static_cast<int>(layers_.size())) layers_.resize(index + 1);
    return layers_[index];
}

bool Animator::Play(const std::string& name, int layer, float normalizedTime) {
    return CrossFade(name, 0, layer, normalizedTime);
}

bool Animator::CrossFade(const std::string& name, float seconds, int layer, float normalizedTime) {
    int i = FindState(name, layer);
    if (i < 0) {
        Log::Warning("animator: no state '" + name + "' on '" + (gameObject() ? gameObject()->name() : "?") +
                     "'");
        return false;
    }
    Enter(states_[i].layer, i, normalizedTime, seconds);
    return true;
}

void Animator::Enter(int layerIndex, int stateIndex, float normalizedTime, float fade) {
    Layer& l = LayerAt(layerIndex);
    const State& st = states_[stateIndex];
    const AnimationClip& clip = *st.clip;
    l.fromValues.clear();
    l.fromSprites.clear();
    l.fadeLength = std::max(0.0f, fade);
    l.fadeElapsed = 0;
    if (l.fadeLength > 0) {
        // Blend from what is on show now, whatever put it there.
        for (const ClipTrack& t : clip.tracks) {
            GameObject* o = Resolve(t.path);
            l.fromValues.push_back(o ? ReadValue(o, t.property) : Vector3{});
            SpriteTarget* s = o ? o->GetComponent<SpriteTarget>() : nullptr;
            l.fromSprites.push_back(s ? s->GetSprite() : nullptr);
        }
    }
    double len = clip.Length();
    l.state = stateIndex;
    // With a looping clip of 2 seconds and a normalizedTime of 2.25, time is 4.5, cycle 2 and the
    // local time 0.5. The cycle has to be set before LocalTime is called, which subtracts it.
    l.time = std::max(0.0f, normalizedTime) * len;
    l.cycle = clip.loop && len > 0 ? static_cast<int>(std::floor(l.time / len)) : 0;
    // FireEvents takes events later than the cursor, so -1 lets one at time 0 fire, while a start
    // further in skips those up to and including the starting point.
    l.eventCursor = normalizedTime > 0 ? LocalTime(l) : -1;
    l.endReported = false;
    ++serial_;
    if (auto cb = onStateEnter) cb(st.name, layerIndex);
}

double Animator::LocalTime(const Layer& l) const {
    if (l.state < 0) return 0;
    const AnimationClip& clip = *states_[l.state].clip;
    double len = clip.Length();
    if (len <= 0) return 0;
    if (!clip.loop) return std::min(l.time, len);
    return std::clamp(l.time - l.cycle * len, 0.0, len);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const Layer& l = layers_[layer];
    if (l.state < 0) return info;
    const State& st = states_[l.state];
    info.valid = true;
    info.name = st.name;
    info.length = st.clip->Length();
    info.loop = st.clip->loop;
    // A clip of no length counts as played to its end, so a wait for 1 does not hang.
    info.normalizedTime = info.length > 0 ? static_cast<float>(l.time / info.length) : 1.0f;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    const Layer& l = layers_[layer];
    return l.fadeLength > 0 && l.fadeElapsed < l.fadeLength - kSlack;
}

void Animator::OnEnable() { MotionSystem::Get().Register(this, this); }

void Animator::OnDisable() {
    if (MotionSystem* s = MotionSystem::Find()) s->Unregister(this);
}

void Animator::AdvanceMotion(float deltaTime, float unscaledDeltaTime) {
    double dt = static_cast<double>(unscaledTime ? unscaledDeltaTime : deltaTime) * speed;
    Handle<Animator> self(this);
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        Step(i, dt);
        if (!self || !isActiveAndEnabled()) return;  // a callback destroyed or disabled it
    }
    Evaluate();
}

void Animator::Step(int index, double dt) {
    Layer* l = &layers_[index];
    if (l->state < 0) {
        if (l->defaultState < 0) return;
        Enter(index, l->defaultState, 0, 0);
        // onStateEnter may have added layers or switched the state, so the layer is fetched again,
        // and the serial is read only after this.
        l = &layers_[index];
    }
    uint64_t serial = serial_;
    const AnimationClip& clip = *states_[l->state].clip;
    const double len = clip.Length();
    // A negative speed gives a negative dt, which counts as zero: the state holds and does not run
    // backwards.
    l->time += std::max(0.0, dt);
    if (l->fadeLength > 0) l->fadeElapsed += static_cast<float>(std::max(0.0, dt));

    if (clip.loop && len > 0) {
        // One pass per cycle touched, so that a long step also checks the loops it skips over.
        // With a length of 1, a time that goes from 0.9 to 2.3 checks 0.9 to 1, then a full cycle,
        // then the start to 0.3, and cycle ends at 2. The guard bounds the work of one step;
        // cycles beyond it wait for the next.
        for (int guard = 0; guard < 1000; ++guard) {
            double cycleEnd = (l->cycle + 1) * len;
            double localEnd = std::min(l->time, cycleEnd) - l->cycle * len;
            double from = l->eventCursor;
            l->eventCursor = localEnd;
            FireEvents(clip, from, localEnd);
            if (serial != serial_) return;
            l = &layers_[index];
            if (l->time < cycleEnd - kSlack) break;
            ++l->cycle;
            l->eventCursor = -1;
        }
        return;
    }
    double localEnd = std::min(l->time, len);
    double from = l->eventCursor;
    l->eventCursor = localEnd;
    FireEvents(clip, from, localEnd);
    if (serial != serial_) return;
    l = &layers_[index];
    if (!l->endReported && l->time >= len - kSlack) {
        l->endReported = true;
        if (auto cb = onStateEnd) cb(states_[l->state].name, index);
    }
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    uint64_t serial = serial_;
    for (const ClipEvent& e : clip.events) {
        if (e.time > to + kSlack) break;
        if (e.time > from) {
            // A copy: the handler may replace itself.
            if (auto cb = onEvent) cb(e.name);
            if (serial != serial_) return;
        }
    }
}

void Animator::Evaluate() {
    for (const Layer& l : layers_) ApplyPose(l);
}

void Animator::ApplyPose(const Layer& l) {
    if (l.state < 0) return;
    const AnimationClip& clip = *states_[l.state].clip;
    float local = static_cast<float>(LocalTime(l));
    // AddState may have put in a clip with another number of tracks during the fade. The stored
    // start values no longer fit then, and the new pose is applied unblended.
    bool fading = l.fadeLength > 0 && l.fadeElapsed < l.fadeLength - kSlack &&
                  l.fromValues.size() == clip.tracks.size();
    float w = fading ? l.fadeElapsed / l.fadeLength : 1;
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& t = clip.tracks[i];
        GameObject* o = Resolve(t.path);
        if (!o) continue;
        if (t.property == ClipProperty::Sprite) {
            // A sprite cannot be blended, so it switches halfway: in a fade of 0.4 seconds the old
            // one stays until 0.2, while a position is a quarter of the way at 0.1.
            SpritePtr s = fading && w < 0.5f ? l.fromSprites[i] : t.SampleSprite(local);
            if (auto* target = o->GetComponent<SpriteTarget>()) target->SetSprite(s);
            continue;
        }
        Vector3 v = t.Sample(local);
        if (fading) v = Vector3::Lerp(l.fromValues[i], v, w);
        WriteValue(o, t.property, v);
    }
}

GameObject* Animator::Resolve(const std::string& path) {
    GameObject* self = gameObject();
    if (!self) return nullptr;
    if (path.empty()) return self;
    Handle<GameObject>& h = paths_[path];
    // A child moved out from under this object no longer counts, and the path is searched again,
    // as it is on each call while nothing is found.
    if (GameObject* o = h.Get(); o && o->IsChildOf(self)) return o;
    GameObject* o = self->Find(path);
    h = o;
    return o;
}

bool Animator::DumpText(std::string& out) const {
    out = "animator: ";
    if (layers_.empty()) out += "-";
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (i > 0) out += ", ";
        const Layer& layer = layers_[i];
        out += layer.state >= 0 ? states_[static_cast<size_t>(layer.state)].name : std::string("-");
    }
    return true;
}

}  // namespace engine
