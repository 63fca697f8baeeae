/*
 * Builds tweens that read a start value, work out an end or an offset curve, and write the result
 * back through setters. The static makers check their arguments, wrap the object in a Handle,
 * build one of the private tween classes and pass it to MotionSystem, which owns the running from
 * then on. Startup captures what a tween needs from the live object, and Apply relies on that for
 * each step. The calls by target at the end only forward to MotionSystem and cope with there being
 * none.
 */
#include "engine/motion/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Targets.h"
#include "engine/motion/MotionSystem.h"

namespace engine {
namespace {

float Mix(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return t == 1 ? b : a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return t == 1 ? b : Color::Lerp(a, b, t); }
float Sum(float a, float b) { return a + b; }
Vector3 Sum(Vector3 a, Vector3 b) { return a + b; }
// Adds alpha as well and clamps nothing, so a relative colour end can leave the usual 0..1 range.
Color Sum(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// From the value read at start to the end value (or start + end when relative).
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using EndRule = std::function<T(const T& from, const T& end)>;
    // An empty rule means the end is used as given. Nothing is read here, since the value may
    // still change before the tween starts.
    ValueTween(float duration, Getter get, Setter set, T end, EndRule rule = {})
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end), rule_(std::move(rule)) {}

protected:
    void Startup() override {
        from_ = get_();
        // A relative end wins over the rule. With a start of 350 and an end of 10, relative gives
        // 360, the ShortestEnd rule gives 370, and neither gives plain 10.
        to_ = relative_ ? Sum(from_, end_) : rule_ ? rule_(from_, end_) : end_;
    }
    void Apply(float eased, int) override {
        // The start value goes back just as it was read, without passing through Mix.
        if (eased == 0)
            set_(from_);
        else
            set_(Mix(from_, to_, eased));
    }

private:
    Getter get_;
    Setter set_;
    T end_;
    EndRule rule_;
    T from_{}, to_{};
};

// Moves an object along a curve at even speed. Startup turns the curve into samples with a running
// length, and PointAt looks up a distance in that table, because equal steps of the curve
// parameter do not cover equal distances.
class PathTween final : public Tween {
public:
    PathTween(float duration, Handle<GameObject> obj, std::vector<Vector3> points, bool local, int resolution)
        : Tween(duration),
          obj_(obj),
          points_(std::move(points)),
          local_(local),
          resolution_(std::clamp(resolution, 1, 100)) {}

protected:
    void Startup() override {
        GameObject* o = obj_.Get();
        // With the object gone the table stays as it was, and Apply makes its own check.
        if (!o) return;
        std::vector<Vector3> way;
        Vector3 here = local_ ? o->localPosition() : o->position();
        // The object's own place is added only if the path does not already begin there. Doing it
        // regardless would create a first segment of almost no length.
        if (points_.empty() || Vector3::Distance(points_.front(), here) > 1e-5f) way.push_back(here);
        way.insert(way.end(), points_.begin(), points_.end());
        // Cleared first so that another Startup does not append to an old table.
        samples_.clear();
        lengths_.clear();
        // Happens with no points, or with one point where the object already stands. There is no
        // segment to sample, so the table holds that single place.
        if (way.size() == 1) {
            samples_.push_back(way[0]);
            lengths_.push_back(0);
            return;
        }
        for (size_t i = 0; i + 1 < way.size(); ++i) {
            Vector3 p1 = way[i], p2 = way[i + 1];
            // The first and last segments lack an outer neighbour, so one is mirrored across the
            // end point: with p1 at 0 and p2 at 3, p0 becomes -3.
            Vector3 p0 = i > 0 ? way[i - 1] : p1 * 2 - p2;
            Vector3 p3 = i + 2 < way.size() ? way[i + 2] : p2 * 2 - p1;
            // Stops before u = 1, because that point is the next segment's u = 0. Three way points
            // at resolution 10 give 2 * 10 samples plus the final point added after the loop, 21
            // in all.
            for (int j = 0; j < resolution_; ++j)
                samples_.push_back(Tweens::CatmullRom(p0, p1, p2, p3, static_cast<float>(j) / resolution_));
        }
        samples_.push_back(way.back());
        // lengths_ runs parallel to samples_: entry i is the distance travelled from the start to
        // sample i, so the values never decrease and can be searched.
        lengths_.push_back(0);
        for (size_t i = 1; i < samples_.size(); ++i)
            lengths_.push_back(lengths_.back() + Vector3::Distance(samples_[i - 1], samples_[i]));
    }
    void Apply(float eased, int) override {
        GameObject* o = obj_.Get();
        if (!o || samples_.empty()) return;
        // Eases that overshoot are held at the ends of the path, since the table has nothing
        // beyond them.
        Vector3 p = PointAt(std::clamp(eased, 0.0f, 1.0f));
        if (local_)
            o->SetLocalPosition(p);
        else
            o->SetPosition(p);
    }

private:
    // Needs a table that is not empty, which Apply has checked. With lengths 0, 1, 3 and t = 0.5
    // the wanted distance is 1.5; the first larger length is entry 2, so the result lies a quarter
    // of the way from sample 1 to sample 2.
    Vector3 PointAt(float t) const {
        if (t >= 1 || samples_.size() == 1) return samples_.back();
        float want = t * lengths_.back();
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), want);
        size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
        // Reached when no length is greater than the wanted one, as on a path whose points all
        // coincide and whose total length is 0.
        if (i >= samples_.size()) return samples_.back();
        float seg = lengths_[i] - lengths_[i - 1];
        float u = seg > 0 ? (want - lengths_[i - 1]) / seg : 0;
        return Vector3::Lerp(samples_[i - 1], samples_[i], u);
    }
    Handle<GameObject> obj_;
    std::vector<Vector3> points_;
    bool local_;
    int resolution_;
    std::vector<Vector3> samples_;
    std::vector<float> lengths_;
};

// Offsets around the value read at start, back to zero at the end.
class OffsetTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;
    using Curve = std::function<Vector3(float t)>;
    OffsetTween(float duration, Getter get, Setter set)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)) {
        // The curve shapes the motion itself, so it needs plain progress; an ease on top would
        // bend its timing.
        SetEaseRaw(Ease::Linear);
    }
    // Made at start so a shake draws its random points when it begins.
    void SetCurveMaker(std::function<Curve()> maker) { maker_ = std::move(maker); }

protected:
    void Startup() override {
        // Each step writes this base plus an offset, so a change made to the same value by other
        // code during the tween is overwritten.
        base_ = get_();
        if (maker_) curve_ = maker_();
    }
    void Apply(float eased, int) override {
        // Both ends write the base itself, not a sum, so repeated shakes leave no rounding drift
        // behind. Without a curve the value simply stays at the base.
        if (eased >= 1 || eased <= 0 || !curve_)
            set_(base_);
        else
            set_(base_ + curve_(eased));
    }

private:
    Getter get_;
    Setter set_;
    std::function<Curve()> maker_;
    Curve curve_;
    Vector3 base_;
};

// Lets time pass and changes nothing. DelayedCall uses it as a timer and Dead as a stand-alone
// result.
class NothingTween final : public Tween {
public:
    explicit NothingTween(float duration) : Tween(duration) { SetEaseRaw(Ease::Linear); }

protected:
    void Apply(float, int) override {}
};

// The system gets the tween before the caller does, so settings chained on the returned pointer
// apply to a tween that is already registered.
template <class T>
TweenPtr Register(std::shared_ptr<T> t) {
    MotionSystem::Get().Add(t);
    return t;
}

// Gives callers a real object instead of null, so chained calls on the result still have something
// to work on. It is killed and never registered, so MotionSystem does not run it.
TweenPtr Dead(const char* why) {
    Log::Warning(std::string("tween: ") + why);
    auto t = std::make_shared<NothingTween>(0);
    t->Kill();
    return t;
}

// Shared by the makers that drive one property of an object. The caller must have ruled out a null
// obj. Both lambdas go through the Handle on each call: once the object is gone, reading gives a
// default T and writing does nothing.
template <class T>
TweenPtr ObjectValue(GameObject* obj, float duration, T end, std::function<T(GameObject*)> get,
                     std::function<void(GameObject*, const T&)> set,
                     typename ValueTween<T>::EndRule rule = {}) {
    Handle<GameObject> h(obj);
    auto t = std::make_shared<ValueTween<T>>(
        duration,
        [h, get]() {
            GameObject* o = h.Get();
            return o ? get(o) : T{};
        },
        [h, set](const T& v) {
            if (GameObject* o = h.Get()) set(o, v);
        },
        end, std::move(rule));
    t->SetTarget(obj);
    return Register(t);
}

// Works on each axis by itself and may return angles outside 0..360 on purpose: 350 to 10 ends at
// 370, and 10 to 350 ends at -10. Mix can then move in a straight line without passing through the
// long way round.
Vector3 ShortestEnd(const Vector3& from, const Vector3& to) {
    return {from.x + mathf::DeltaAngle(from.x, to.x), from.y + mathf::DeltaAngle(from.y, to.y),
            from.z + mathf::DeltaAngle(from.z, to.z)};
}

// Random points that swing to alternate sides, each within `randomness` of
// straight back, smaller and smaller when fading out.
OffsetTween::Curve MakeShake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The number of swings follows from the duration: vibrato 10 over 0.5 s gives 5, and very
    // short shakes still get 2. The zero points at both ends make that 7 points.
    int n = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> points;
    points.reserve(n + 2);
    points.push_back({});
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // Fading steps down evenly: with n = 5 the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        float k = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
        float a = angle * kDeg2Rad;
        // One angle feeds all three axes, with z shifted so that it does not move in step with x
        // or y. Turning the angle by 180 degrees flips the sign of all three, which makes a swing
        // with randomness 0 go straight back.
        points.push_back({std::cos(a) * strength.x * k, std::sin(a) * strength.y * k,
                          std::sin(a + 1.3f) * strength.z * k});
        angle += 180.0f + Random::Range(-randomness, randomness);
    }
    points.push_back({});
    // The curve keeps its own copy of the points, as it outlives this call. With 7 points, t =
    // 0.25 gives f = 1.5, halfway between points 1 and 2.
    return [points](float t) {
        float f = t * (points.size() - 1);
        // Limits i so that points[i + 1] exists even when t reaches 1.
        size_t i = std::min(points.size() - 2, static_cast<size_t>(f));
        return Vector3::Lerp(points[i], points[i + 1], f - i);
    };
}

}  // namespace

// At u = 0 the terms leave p1 and at u = 1 they leave p2, so the curve passes through its points.
// The slope at p1 is half of p2 - p0; the next segment uses the same rule at p2, so the two join
// without a corner.
Vector3 Tweens::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

TweenPtr Tweens::Move(GameObject* obj, Vector3 to, float duration) {
    if (!obj) return Dead("Move without an object");
    // Getter and setter must use the same space. Reading the world position and writing the local
    // one would make the object jump on the first step.
    return ObjectValue<Vector3>(
        obj, duration, to, [](GameObject* o) { return o->position(); },
        [](GameObject* o, const Vector3& v) { o->SetPosition(v); });
}

TweenPtr Tweens::MoveLocal(GameObject* obj, Vector3 to, float duration) {
    if (!obj) return Dead("MoveLocal without an object");
    return ObjectValue<Vector3>(
        obj, duration, to, [](GameObject* o) { return o->localPosition(); },
        [](GameObject* o, const Vector3& v) { o->SetLocalPosition(v); });
}

TweenPtr Tweens::MovePath(GameObject* obj, std::vector<Vector3> points, float duration, bool local,
                          int resolution) {
    if (!obj) return Dead("MovePath without an object");
    // Not built through ObjectValue, because a path has no single end value to mix towards.
    auto t =
        std::make_shared<PathTween>(duration, Handle<GameObject>(obj), std::move(points), local, resolution);
    t->SetTarget(obj);
    return Register(t);
}

TweenPtr Tweens::Scale(GameObject* obj, Vector3 to, float duration) {
    if (!obj) return Dead("Scale without an object");
    return ObjectValue<Vector3>(
        obj, duration, to, [](GameObject* o) { return o->localScale(); },
        [](GameObject* o, const Vector3& v) { o->SetLocalScale(v); });
}

TweenPtr Tweens::Scale(GameObject* obj, float uniform, float duration) {
    // The null check is left to the overload called here.
    return Scale(obj, Vector3{uniform, uniform, uniform}, duration);
}

TweenPtr Tweens::Rotate(GameObject* obj, Vector3 euler, float duration, RotateMode mode) {
    if (!obj) return Dead("Rotate without an object");
    return ObjectValue<Vector3>(
        obj, duration, euler, [](GameObject* o) { return o->eulerAngles(); },
        [](GameObject* o, const Vector3& v) { o->SetEulerAngles(v); },
        mode == RotateMode::Shortest ? ShortestEnd : ValueTween<Vector3>::EndRule{});
}

TweenPtr Tweens::RotateLocal(GameObject* obj, Vector3 euler, float duration, RotateMode mode) {
    if (!obj) return Dead("RotateLocal without an object");
    return ObjectValue<Vector3>(
        obj, duration, euler, [](GameObject* o) { return o->localEulerAngles(); },
        [](GameObject* o, const Vector3& v) { o->SetLocalEulerAngles(v); },
        mode == RotateMode::Shortest ? ShortestEnd : ValueTween<Vector3>::EndRule{});
}

TweenPtr Tweens::Fade(GameObject* obj, float alpha, float duration) {
    if (!obj) return Dead("Fade without an object");
    // Only a warning: the lambdas below look the components up on each call, so one added later
    // still takes part.
    if (obj->GetComponents<AlphaTarget>().empty())
        Log::Warning("tween: Fade on '" + obj->name() + "', which has nothing with an alpha");
    return ObjectValue<float>(
        obj, duration, alpha,
        [](GameObject* o) {
            auto targets = o->GetComponents<AlphaTarget>();
            // The first component sets the start for all of them. With alphas 0.2 and 0.8, both
            // are written from 0.2 onwards. Without any, 1 stands in.
            return targets.empty() ? 1.0f : targets.front()->GetAlpha();
        },
        [](GameObject* o, const float& a) {
            for (AlphaTarget* t : o->GetComponents<AlphaTarget>()) t->SetAlpha(a);
        });
}

TweenPtr Tweens::Fade(Component* target, float alpha, float duration) {
    // AlphaTarget is reached by a cast from Component, so an unsuitable component is turned away
    // here and the cast is repeated in the lambdas after each Handle lookup.
    if (!target || !dynamic_cast<AlphaTarget*>(target)) return Dead("Fade on something without an alpha");
    Handle<Component> h(target);
    auto t = std::make_shared<ValueTween<float>>(
        duration,
        [h] {
            auto* a = dynamic_cast<AlphaTarget*>(h.Get());
            return a ? a->GetAlpha() : 1.0f;
        },
        [h](const float& v) {
            if (auto* a = dynamic_cast<AlphaTarget*>(h.Get())) a->SetAlpha(v);
        },
        alpha);
    // The target is the component, not its object, so calls by target must pass the same
    // component.
    t->SetTarget(target);
    return Register(t);
}

TweenPtr Tweens::ColorTo(GameObject* obj, Color color, float duration) {
    if (!obj) return Dead("ColorTo without an object");
    if (obj->GetComponents<ColorTarget>().empty())
        Log::Warning("tween: ColorTo on '" + obj->name() + "', which has nothing with a colour");
    return ObjectValue<Color>(
        obj, duration, color,
        [](GameObject* o) {
            auto targets = o->GetComponents<ColorTarget>();
            // As with Fade, the first component's colour is the start for all of them, and white
            // stands in when there is none.
            return targets.empty() ? Color::White() : targets.front()->GetColor();
        },
        [](GameObject* o, const Color& c) {
            for (ColorTarget* t : o->GetComponents<ColorTarget>()) t->SetColor(c);
        });
}

TweenPtr Tweens::ColorTo(Component* target, Color color, float duration) {
    if (!target || !dynamic_cast<ColorTarget*>(target)) return Dead("ColorTo on something without a colour");
    Handle<Component> h(target);
    auto t = std::make_shared<ValueTween<Color>>(
        duration,
        [h] {
            auto* c = dynamic_cast<ColorTarget*>(h.Get());
            return c ? c->GetColor() : Color::White();
        },
        [h](const Color& v) {
            if (auto* c = dynamic_cast<ColorTarget*>(h.Get())) c->SetColor(v);
        },
        color);
    t->SetTarget(target);
    return Register(t);
}

namespace {
// Common part of the two shakes, which differ only in the property they touch. Both use local
// values, so a parent can move while its child shakes.
TweenPtr Offsets(GameObject* obj, float duration, bool rotation, std::function<OffsetTween::Curve()> maker) {
    Handle<GameObject> h(obj);
    auto t = std::make_shared<OffsetTween>(
        duration,
        [h, rotation] {
            GameObject* o = h.Get();
            if (!o) return Vector3{};
            return rotation ? o->localEulerAngles() : o->localPosition();
        },
        [h, rotation](const Vector3& v) {
            GameObject* o = h.Get();
            if (!o) return;
            if (rotation)
                o->SetLocalEulerAngles(v);
            else
                o->SetLocalPosition(v);
        });
    t->SetCurveMaker(std::move(maker));
    t->SetTarget(obj);
    return Register(t);
}
}  // namespace

TweenPtr Tweens::ShakePosition(GameObject* obj, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    if (!obj) return Dead("ShakePosition without an object");
    // The lambda copies the arguments because it runs in Startup, after this call has returned.
    return Offsets(obj, duration, false,
                   [=] { return MakeShake(duration, strength, vibrato, randomness, fadeOut); });
}

TweenPtr Tweens::ShakeRotation(GameObject* obj, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    if (!obj) return Dead("ShakeRotation without an object");
    return Offsets(obj, duration, true,
                   [=] { return MakeShake(duration, strength, vibrato, randomness, fadeOut); });
}

TweenPtr Tweens::PunchScale(GameObject* obj, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!obj) return Dead("PunchScale without an object");
    Handle<GameObject> h(obj);
    auto t = std::make_shared<OffsetTween>(
        duration,
        [h] {
            GameObject* o = h.Get();
            return o ? o->localScale() : Vector3::One();
        },
        [h](const Vector3& v) {
            if (GameObject* o = h.Get()) o->SetLocalScale(v);
        });
    // An odd number of half waves ends the sine at zero on an outward swing: vibrato 10 gives 21,
    // of which 11 go out and 10 come back. Unlike in the shakes, vibrato counts over the whole
    // duration, not per second.
    float halfWaves = 2.0f * std::max(1, vibrato) + 1;
    float back = std::clamp(elasticity, 0.0f, 1.0f);
    t->SetCurveMaker([=] {
        return OffsetTween::Curve([=](float e) {
            float s = std::sin(kPi * e * halfWaves);
            // Only the swings past the start are scaled, so elasticity 0 rests at the start scale
            // between outward swings. With vibrato 1 and elasticity 0.5, e = 0.5 gives a sine of
            // -1, then -0.5, and after fading -0.25 times punch.
            if (s < 0) s *= back;
            return punch * (s * (1 - e));
        });
    });
    t->SetTarget(obj);
    return Register(t);
}

TweenPtr Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, const Object* owner) {
    // Calling an empty std::function throws, so this is caught here and not later in the middle of
    // a frame.
    if (!getter || !setter) return Dead("Float without a getter and a setter");
    auto t = std::make_shared<ValueTween<float>>(
        duration, std::move(getter), [setter](const float& v) { setter(v); }, to);
    t->SetTarget(owner);
    return Register(t);
}

TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> setter,
                       const Object* owner) {
    // A constant getter makes the fixed start look like a read one, and the other overload does
    // the remaining checks.
    return Float([from] { return from; }, std::move(setter), to, duration, owner);
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> fn, const Object* owner) {
    auto t = std::make_shared<NothingTween>(seconds);
    t->SetTarget(owner);
    // Attached before registering, so the callback is in place before the system first sees the
    // tween.
    t->OnComplete(std::move(fn));
    return Register(t);
}

SequencePtr Tweens::Sequence(const Object* owner) {
    // The namespace is needed because plain Sequence names this function here. Register is not
    // used, since it would return a TweenPtr and lose the Sequence type.
    auto s = std::make_shared<engine::Sequence>();
    s->SetTarget(owner);
    MotionSystem::Get().Add(s);
    return s;
}

int Tweens::Kill(const Object* target, bool complete) {
    // Find may give null; then there is nothing to stop and the count is 0. The calls below follow
    // the same pattern.
    MotionSystem* s = MotionSystem::Find();
    return s ? s->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    MotionSystem* s = MotionSystem::Find();
    return s ? s->KillAll(complete) : 0;
}

int Tweens::Pause(const Object* target) {
    MotionSystem* s = MotionSystem::Find();
    return s ? s->SetPaused(target, true) : 0;
}

int Tweens::Play(const Object* target) {
    MotionSystem* s = MotionSystem::Find();
    return s ? s->SetPaused(target, false) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    MotionSystem* s = MotionSystem::Find();
    return s && s->IsTweening(target);
}

size_t Tweens::ActiveCount() {
    MotionSystem* s = MotionSystem::Find();
    return s ? s->TweenCount() : 0;
}

}  // namespace engine
