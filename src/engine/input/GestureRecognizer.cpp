/*
 * Turns pointer, wheel and key events into gestures and hands them to listeners, then to
 * subscribers. Down records each press in pointers_, Move turns it into a drag or feeds the single
 * pinch held in pinch_, and Up judges by distance and time what the press was. A pointer marked
 * inert is still tracked but reports no drags of its own. AfterInput has to run once a frame's
 * events are in, because no event marks a long press or the end of a wheel pinch. Distances are
 * compared in centimetres, so thresholds do not depend on pixel density.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Seconds of tolerance in the time comparisons, so that a hold or gap landing exactly on its limit
// is not lost to floating-point rounding.
constexpr double kSlack = 1e-6;
}

// Uses Find, not Get, so that destroying a listener never creates a recogniser.
GestureListener::~GestureListener() {
    if (GestureRecognizer* g = GestureRecognizer::Find()) g->RemoveListener(this);
}

GestureRecognizer& GestureRecognizer::Get() {
    if (GestureRecognizer* g = Find()) return *g;
    return *static_cast<GestureRecognizer*>(
        Engine::AddSystem(std::make_unique<GestureRecognizer>(), SystemOrder::Gestures));
}

GestureRecognizer* GestureRecognizer::Find() { return Engine::FindSystem<GestureRecognizer>(); }

// 254 dpi gives 100 pixels per centimetre. The floor of 1 dpi keeps the result above zero, since
// callers divide by it.
float GestureRecognizer::PixelsPerCm() { return std::max(1.0f, Screen::dpi()) / 2.54f; }

double GestureRecognizer::Now() { return Time::realtimeSinceStartupAsDouble(); }

// Null when there is no main camera or when no collider allowed by the mask lies under the point.
GameObject* GestureRecognizer::Pick(Vector2 screen, uint32_t mask) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    RaycastHit2D hit = Physics2D::GetRayIntersection(world, mask);
    return hit ? hit.collider->gameObject() : nullptr;
}

// Null and repeated listeners are ignored, so a listener gets each gesture once however often it
// was added.
void GestureRecognizer::AddListener(GestureListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void GestureRecognizer::RemoveListener(GestureListener* listener) { std::erase(listeners_, listener); }

// The owner is kept as an id, not a pointer, so Emit can find out that it has died without
// touching it. The returned id is what Unsubscribe takes.
int GestureRecognizer::Subscribe(Callback fn, const Object* owner) {
    int id = nextSubscriber_++;
    subscribers_.push_back(
        Subscriber{id, std::move(fn), owner ? owner->GetInstanceID() : ObjectId{}, owner != nullptr});
    return id;
}

void GestureRecognizer::Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

// Drops open drags and pinches without an Ended report, unlike CancelAll.
void GestureRecognizer::Shutdown() {
    listeners_.clear();
    subscribers_.clear();
    pointers_.clear();
    pinch_ = Pinch{};
}

// ---------------------------------------------------------------- events

bool GestureRecognizer::OnInputEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            Down(e);
            break;
        case InputEventType::PointerMove:
            Move(e);
            break;
        case InputEventType::PointerUp:
            Up(e);
            break;
        case InputEventType::Wheel:
            Wheel(e);
            break;
        case InputEventType::KeyDown:
            if (Input::IsBackKey(e.key)) {
                Gesture g;
                g.kind = GestureKind::Back;
                Emit(g);
            }
            break;
        case InputEventType::FocusLost:
            CancelAll();
            break;
        default:
            break;
    }
    return false;  // gestures watch; they never take an event from the systems after them
}

void GestureRecognizer::Down(const InputEvent& e) {
    // The right button has its own three fields and never enters pointers_, so it cannot drag,
    // pinch or long press.
    if (e.pointerId == 0 && e.button == 3) {
        rightDown_ = true;
        rightDownPos_ = e.position;
        rightDownTime_ = Now();
        return;
    }
    if (e.pointerId == 0 && e.button != 1) return;
    // Stale fingers must go before the count of pointers below decides whether this press is a
    // second finger.
    DropLiftedPointers();
    if (pinch_.active && pinch_.wheel) EndPinch();
    pointers_.erase(e.pointerId);  // a second down without an up starts afresh

    Pointer p;
    p.id = e.pointerId;
    p.down = p.pos = p.last = e.position;
    p.downTime = Now();
    p.ctrlPinch = e.pointerId == 0 && e.ctrl;
    p.downSelection = Pick(e.position, settings.raycastMask);

    if (!pointers_.empty()) {
        // A second finger turns whatever the first was doing into a pinch; more fingers just ride along.
        p.inert = true;
        // The first pointer may be a finger left over from an ended pinch. It is inert then, so no
        // drag is closed for it, but it can pair up again.
        if (!pinch_.active && pointers_.size() == 1) {
            Pointer& first = pointers_.begin()->second;
            if (first.dragging && !first.inert) EmitDrag(first, GesturePhase::Ended, {});
            first.inert = true;
            first.dragging = false;
            // Stored before StartPinch, which reads both fingers from the map.
            pointers_[p.id] = p;
            StartPinch(first.id, p.id);
            return;
        }
    }
    pointers_[p.id] = p;
}

void GestureRecognizer::Move(const InputEvent& e) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;  // hovering, or a right-button move
    Pointer& p = it->second;
    p.last = p.pos;
    p.pos = e.position;
    const float ppcm = PixelsPerCm();
    // A ctrl-drag pinches: up spreads, down closes, the nominal gap growing by the distance moved.
    auto ctrlGap = [&] { return std::max(0.1f, settings.nominalGapCm + (p.pos.y - p.down.y) / ppcm); };

    if (pinch_.active && !pinch_.wheel) {
        if (pinch_.ctrl && p.ctrlPinch) {
            StepPinch(ctrlGap(), p.down);
            return;
        }
        // Only the two fingers that opened the pinch drive it; a third one falls through and stops
        // at the inert test.
        if (!pinch_.ctrl && (p.id == pinch_.a || p.id == pinch_.b)) {
            auto a = pointers_.find(pinch_.a), b = pointers_.find(pinch_.b);
            if (a == pointers_.end() || b == pointers_.end()) return;
            StepPinch(Vector2::Distance(a->second.pos, b->second.pos) / ppcm,
                      (a->second.pos + b->second.pos) * 0.5f);
            return;
        }
    }
    if (p.inert) return;
    if (!p.dragging) {
        // Below this distance the press can still become a tap or a long press.
        if (Vector2::Distance(p.pos, p.down) / ppcm < settings.dragStartCm) return;
        if (p.ctrlPinch && !pinch_.active) {
            // Until it moves, a ctrl press is a plain press (a ctrl-click taps).
            p.inert = true;
            pinch_ = Pinch{};
            pinch_.active = pinch_.ctrl = true;
            pinch_.startGap = pinch_.gap = settings.nominalGapCm;
            pinch_.startCentre = pinch_.centre = p.down;
            pinch_.startTime = p.downTime;
            // Started carries the nominal gap, and the StepPinch after it reports the distance
            // already moved as the first Updated.
            Gesture g = MakePinch(GesturePhase::Started, 0);
            Emit(g);
            StepPinch(ctrlGap(), p.down);
            return;
        }
        p.dragging = true;
        // The first delta covers the whole way from the press, so the deltas add up to totalMove:
        // down at x 100, started at 130, then moved to 150 gives 30 and 20, 50 in all.
        EmitDrag(p, GesturePhase::Started, p.pos - p.down);
        return;
    }
    EmitDrag(p, GesturePhase::Updated, p.pos - p.last);
}

void GestureRecognizer::Up(const InputEvent& e) {
    const float ppcm = PixelsPerCm();
    if (e.pointerId == 0 && e.button == 3) {
        // A right click has no time limit; it only fails when the button is lifted too far from
        // where it went down.
        if (rightDown_ && Vector2::Distance(e.position, rightDownPos_) / ppcm < settings.dragStartCm) {
            Pointer p;
            p.down = rightDownPos_;
            p.pos = e.position;
            p.downTime = rightDownTime_;
            Gesture g = Make(GestureKind::RightClick, GesturePhase::Ended, p);
            g.button = 3;
            Emit(g);
        }
        rightDown_ = false;
        return;
    }
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;  // its down went to someone else (the UI, the developer UI)
    // Copied and erased before anything is reported, so the listeners called below cannot
    // invalidate p. An Ended pinch therefore lists only the finger that is still down.
    Pointer p = it->second;
    pointers_.erase(it);
    p.last = p.pos;
    p.pos = e.position;

    if (pinch_.active && !pinch_.wheel &&
        (p.id == pinch_.a || p.id == pinch_.b || (pinch_.ctrl && p.ctrlPinch && p.inert)))
        EndPinch();
    if (pointers_.empty()) pinch_ = Pinch{};
    if (p.inert) {
        // A long press still ends in a tap when a pinch took its finger over.
        if (p.longPressed) {
            Gesture g = Make(GestureKind::Tap, GesturePhase::Ended, p);
            Emit(g);
        }
        return;
    }

    const double now = Now();
    if (p.dragging) {
        // The lift can lie beyond the last move; that remaining step is reported before the drag
        // closes.
        if (p.pos != p.last) EmitDrag(p, GesturePhase::Updated, p.pos - p.last);
        EmitDrag(p, GesturePhase::Ended, {});
        float seconds = static_cast<float>(now - p.downTime);
        Vector2 moved = (p.pos - p.down) / ppcm;
        // A swipe comes in addition to the drag that just ended and must pass all three tests:
        // length, duration and average speed. At 100 pixels per centimetre, 300 pixels right and
        // 50 up in 0.2 s is 3.04 cm at 15.2 cm/s, with velocity (15, 2.5) and direction Right.
        // Equal x and y count as horizontal, and the 1e-3 floor avoids dividing by zero.
        if (moved.Length() >= settings.swipeMinCm && seconds <= settings.swipeMaxSeconds + kSlack &&
            moved.Length() / std::max(seconds, 1e-3f) >= settings.swipeMinCmPerSecond) {
            Gesture g = Make(GestureKind::Swipe, GesturePhase::Ended, p);
            g.velocity = moved / std::max(seconds, 1e-3f);
            g.totalMove = p.pos - p.down;
            g.direction = std::fabs(moved.x) >= std::fabs(moved.y)
                              ? (moved.x >= 0 ? SwipeDirection::Right : SwipeDirection::Left)
                              : (moved.y >= 0 ? SwipeDirection::Up : SwipeDirection::Down);
            Emit(g);
        }
    } else if (!p.longPressed && now - p.downTime >= settings.longPressSeconds - kSlack) {
        // Held long enough but lifted before the frame's check ran.
        p.longPressed = true;
        Gesture g = Make(GestureKind::LongPress, GesturePhase::Ended, p);
        Emit(g);
    }

    // A drag that grew out of a long press arrives here too, since longPressed stays set.
    if (p.longPressed) {
        // The lift that ends a long press is also a tap; it never starts a double tap.
        Gesture g = Make(GestureKind::Tap, GesturePhase::Ended, p);
        Emit(g);
        lastTapValid_ = false;
        return;
    }
    if (p.dragging) return;
    // Time and distance are measured from lift to lift. The first tap was already reported as a
    // Tap without waiting, and DoubleTap replaces the second one. Clearing lastTapValid_ makes a
    // quick third tap a plain Tap again.
    bool isDouble = lastTapValid_ && now - lastTapTime_ <= settings.doubleTapSeconds + kSlack &&
                    Vector2::Distance(p.pos, lastTapPos_) / ppcm <= settings.doubleTapCm;
    if (isDouble) {
        lastTapValid_ = false;
        Gesture g = Make(GestureKind::DoubleTap, GesturePhase::Ended, p);
        Emit(g);
        return;
    }
    lastTapValid_ = true;
    lastTapTime_ = now;
    lastTapPos_ = p.pos;
    Gesture g = Make(GestureKind::Tap, GesturePhase::Ended, p);
    Emit(g);
}

void GestureRecognizer::Wheel(const InputEvent& e) {
    // Sideways scrolling does nothing, and the wheel is ignored while a pointer is down, so it
    // cannot disturb a finger pinch.
    if (e.wheel.y == 0 || !pointers_.empty()) return;
    // The first notch opens the pinch; later ones extend it until AfterInput sees wheelEndSeconds
    // pass without another.
    if (!pinch_.active) {
        pinch_ = Pinch{};
        pinch_.active = pinch_.wheel = true;
        pinch_.startGap = pinch_.gap = settings.nominalGapCm;
        pinch_.startCentre = pinch_.centre = e.position;
        pinch_.startTime = Now();
        Gesture g = MakePinch(GesturePhase::Started, 0);
        g.fromWheel = true;
        Emit(g);
    }
    pinch_.lastStep = Now();
    // With a gap of 5 and a step of 0.5, a wheel value of 3 gives 6.5; a large negative value
    // stops at 0.1.
    StepPinch(std::max(0.1f, pinch_.gap + e.wheel.y * settings.wheelStepCm), e.position);
}

void GestureRecognizer::DropLiftedPointers() {
    // A lift that a system before us took (the UI under the finger) never reached us:
    // the finger is gone all the same, and must not linger into a long press or a pinch.
    std::vector<int> gone;
    // Ids are gathered first because erasing inside this loop would invalidate its iterator. Each
    // is looked up again below, as a listener called for an earlier one may have emptied the map.
    for (auto& [id, p] : pointers_)
        if (!Input::IsPointerDown(id)) gone.push_back(id);
    for (int id : gone) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        Pointer p = it->second;
        pointers_.erase(it);
        // These lifts close an open pinch or drag but report no tap or swipe, since the press was
        // not seen through to its end.
        if (pinch_.active && !pinch_.wheel &&
            (id == pinch_.a || id == pinch_.b || (pinch_.ctrl && p.ctrlPinch)))
            EndPinch();
        else if (p.dragging && !p.inert)
            EmitDrag(p, GesturePhase::Ended, {});
    }
    if (pointers_.empty() && pinch_.active && !pinch_.wheel) EndPinch();
}

void GestureRecognizer::AfterInput() {
    // Runs first so that a finger already lifted is not taken for a long press below.
    DropLiftedPointers();
    const double now = Now();
    if (pinch_.active && pinch_.wheel && now - pinch_.lastStep >= settings.wheelEndSeconds - kSlack)
        EndPinch();
    // Long presses fire while the finger is still down. Copy the ids: a listener may cancel everything.
    std::vector<int> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        if (p.inert || p.dragging || p.longPressed) continue;
        if (now - p.downTime < settings.longPressSeconds - kSlack) continue;
        // Set before reporting, both to fire once per press and because p may no longer exist
        // after Emit.
        p.longPressed = true;
        Gesture g = Make(GestureKind::LongPress, GesturePhase::Ended, p);
        Emit(g);
    }
}

void GestureRecognizer::CancelAll() {
    // Focus went: whatever was going on ends here, so no drag or pinch is left half open.
    if (pinch_.active) EndPinch();
    std::map<int, Pointer> pointers;
    // The map is emptied before the drags are closed, so listeners find no pointers left. A later
    // lift of one of these fingers is not found in Up and reports nothing.
    pointers.swap(pointers_);
    for (auto& [id, p] : pointers)
        if (p.dragging && !p.inert) EmitDrag(p, GesturePhase::Ended, {});
    pinch_ = Pinch{};
    rightDown_ = false;
    lastTapValid_ = false;
}

// ---------------------------------------------------------------- pinches

void GestureRecognizer::StartPinch(int a, int b) {
    // Both ids must already be in pointers_; operator[] would silently insert an empty pointer for
    // a missing one.
    const Pointer& pa = pointers_[a];
    const Pointer& pb = pointers_[b];
    pinch_ = Pinch{};
    pinch_.active = true;
    pinch_.a = a;
    pinch_.b = b;
    // Fingers at (100, 100) and (400, 500) are 500 pixels apart: 5 cm at 100 pixels per
    // centimetre, centred on (250, 300). The start time is the first finger's, so elapsed includes
    // the time it was down alone.
    pinch_.startGap = pinch_.gap = Vector2::Distance(pa.pos, pb.pos) / PixelsPerCm();
    pinch_.startCentre = pinch_.centre = (pa.pos + pb.pos) * 0.5f;
    pinch_.startTime = pa.downTime;
    Gesture g = MakePinch(GesturePhase::Started, 0);
    Emit(g);
}

void GestureRecognizer::StepPinch(float newGap, Vector2 centre) {
    float delta = newGap - pinch_.gap;
    pinch_.gap = newGap;
    pinch_.centre = centre;
    // Moving without changing the gap is not reported, but the new centre is kept and goes out
    // with the next report.
    if (delta == 0) return;
    Gesture g = MakePinch(GesturePhase::Updated, delta);
    Emit(g);
}

void GestureRecognizer::EndPinch() {
    if (!pinch_.active) return;
    Gesture g = MakePinch(GesturePhase::Ended, 0);
    // Cleared before Emit, so a listener that leads back here cannot cause a second Ended.
    pinch_.active = false;
    Emit(g);
}

Gesture GestureRecognizer::MakePinch(GesturePhase phase, float delta) const {
    Gesture g;
    g.kind = GestureKind::Pinch;
    g.phase = phase;
    g.position = pinch_.centre;
    g.startPosition = pinch_.startCentre;
    g.pinchDelta = delta;
    g.pinchGap = pinch_.gap;
    // A start gap of 5 and a gap of 7.5 give a scale of 1.5; fingers that started on the same spot
    // give 1 instead of a division by zero.
    g.pinchScale = pinch_.startGap > 0 ? pinch_.gap / pinch_.startGap : 1;
    g.fromWheel = pinch_.wheel;
    g.elapsed = static_cast<float>(Now() - pinch_.startTime);
    // A finger already erased from pointers_ is left out.
    for (int id : {pinch_.a, pinch_.b}) {
        auto it = pointers_.find(id);
        if (it != pointers_.end()) g.fingers.emplace_back(id, it->second.pos, it->second.down);
    }
    // Ctrl and wheel pinches report the mouse, index 0, placed at the pinch centre.
    if (pinch_.ctrl || pinch_.wheel) g.fingers.emplace_back(0, pinch_.centre, pinch_.startCentre);
    // Picked anew for each report, so it is whatever lies under the starting point now.
    g.startSelection = Pick(pinch_.startCentre, settings.raycastMask);
    return g;
}

// ---------------------------------------------------------------- reporting

Gesture GestureRecognizer::Make(GestureKind kind, GesturePhase phase, const Pointer& p) const {
    Gesture g;
    g.kind = kind;
    g.phase = phase;
    g.position = p.pos;
    g.startPosition = p.down;
    g.totalMove = p.pos - p.down;
    g.fingers.emplace_back(p.id, p.pos, p.down);
    // Picked when the pointer went down, so it still names the object pressed if that has since
    // moved away.
    g.startSelection = p.downSelection;
    g.elapsed = static_cast<float>(Now() - p.downTime);
    return g;
}

void GestureRecognizer::EmitDrag(const Pointer& p, GesturePhase phase, Vector2 delta) {
    Gesture g = Make(GestureKind::Drag, phase, p);
    g.deltaMove = delta;
    Emit(g);
}

void GestureRecognizer::Emit(Gesture& g) {
    // The selection is looked up here, at the gesture's current position, for every kind but Back,
    // which has no position.
    if (g.kind != GestureKind::Back && !g.selection) g.selection = Pick(g.position, settings.raycastMask);
    // Listeners may come and go while one runs: call a snapshot, skipping those gone.
    std::vector<GestureListener*> listeners = listeners_;
    for (GestureListener* l : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        switch (g.kind) {
            case GestureKind::Tap:
                l->OnTap(g);
                break;
            case GestureKind::DoubleTap:
                l->OnDoubleTap(g);
                break;
            case GestureKind::LongPress:
                l->OnLongPress(g);
                break;
            case GestureKind::Drag:
                l->OnDrag(g);
                break;
            case GestureKind::Swipe:
                l->OnSwipe(g);
                break;
            case GestureKind::Pinch:
                l->OnPinch(g);
                break;
            case GestureKind::RightClick:
                l->OnRightClick(g);
                break;
            case GestureKind::Back:
                l->OnBack();
                break;
        }
    }
    // Subscribers whose owner has died are removed here, at the next gesture, not when the owner
    // dies.
    std::erase_if(subscribers_,
                  [](const Subscriber& s) { return s.hasOwner && !ObjectRegistry::Lookup(s.owner); });
    // Calling through copies keeps a callback alive while it runs, even if it unsubscribes itself.
    std::vector<Subscriber> subs = subscribers_;
    for (Subscriber& s : subs) {
        bool still = std::any_of(subscribers_.begin(), subscribers_.end(),
                                 [&s](const Subscriber& x) { return x.id == s.id; });
        // Checked again per call because an earlier callback in this loop may have unsubscribed
        // this one or destroyed its owner.
        if (!still || (s.hasOwner && !ObjectRegistry::Lookup(s.owner))) continue;
        s.fn(g);
    }
}

}  // namespace engine
