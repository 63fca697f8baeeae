/*
 * Rolls picture strips from one value to another, one digit position after the other. Change
 * splits both values into digits, places the strips on the old value and starts position 0;
 * SetOneNum or SetOneNumSub then moves a strip through MoveStrip, and Next carries on to the
 * following position. The hand-over comes from a tween's end or a delayed call, so fromNums and
 * toNums must stay in place until the last position hides the arrow.
 */
#include "core/ui/JumpingNumbers.h"

#include "engine/motion/Tweens.h"
#include "mainscreen/UI_HeadInfo.h"

using namespace engine;

void JumpingNumbers::Awake() {
    if (!nums0.empty() && nums0[0]) startPos = nums0[0]->localPosition();
    oneNumHeight = numberHeight / 10 * 100;
}

// Units come first: 1205 gives 5, 0, 2, 1 and then zeros. Digits beyond the eighth are dropped.
std::vector<int> JumpingNumbers::Digits(int value) {
    std::vector<int> d(kDigits);
    for (int i = 0; i < kDigits; ++i, value /= 10) d[static_cast<size_t>(i)] = value % 10;
    return d;
}

void JumpingNumbers::ShowArrow(bool clickable) {
    UI_HeadInfo* head = UI_HeadInfo::Instance();
    ui::Button* arrow = head ? head->ProsperityChangeArrow.Get() : nullptr;
    if (!arrow) return;
    arrow->interactable = clickable;
    arrow->gameObject()->SetActive(true);
}

void JumpingNumbers::HideArrow() {
    UI_HeadInfo* head = UI_HeadInfo::Instance();
    if (ui::Button* arrow = head ? head->ProsperityChangeArrow.Get() : nullptr)
        arrow->gameObject()->SetActive(false);
}

void JumpingNumbers::Change(int from, int to) {
    fromNums = Digits(from);
    toNums = Digits(to);
    if (from < to) {
        ShowArrow(true);
        SetNumberAdd(from);
        SetOneNum(0, fromNums[0], toNums[0], true);
    } else {
        // Equal values come this way too: each strip makes a move of no length and hands on, until
        // the last position hides the arrow.
        ShowArrow(false);
        SetNumberSub(from);
        SetOneNumSub(0, fromNums[0], toNums[0]);
    }
}

void JumpingNumbers::PlaceStrips(int value, int run) {
    std::vector<int> d = Digits(value);
    for (size_t i = 0; i < nums0.size() && i < d.size(); ++i) {
        GameObject* strip = nums0[i].Get();
        if (!strip) continue;
        Tweens::Kill(strip);
        Vector3 p = strip->localPosition();
        // Rising counts start on the first run and falling ones on the second, which leaves room
        // to pass 9 or 0 without leaving the strip. A falling 2 starts at place 12 and can reach 7
        // by moving down 5.
        p.y = startPos.y + oneNumHeight * static_cast<float>(d[i] + run);
        strip->SetLocalPosition(p);
    }
}

void JumpingNumbers::SetNumberAdd(int value) { PlaceStrips(value, 0); }
void JumpingNumbers::SetNumberSub(int value) { PlaceStrips(value, 10); }

void JumpingNumbers::Next(int position, bool up) {
    int next = position + 1;
    if (next >= kDigits || next >= static_cast<int>(fromNums.size())) {
        HideArrow();
        return;
    }
    size_t n = static_cast<size_t>(next);
    if (up)
        SetOneNum(next, fromNums[n], toNums[n], true);
    else
        SetOneNumSub(next, fromNums[n], toNums[n]);
}

// Moves a strip by whole digits (up when steps > 0); with `onEnd` the next strip starts when it stops.
void JumpingNumbers::MoveStrip(int position, float steps, float seconds, bool onEnd, bool up) {
    GameObject* strip =
        position < static_cast<int>(nums0.size()) ? nums0[static_cast<size_t>(position)].Get() : nullptr;
    // A missing strip must still hand on, or the positions after it would never move.
    if (!strip) {
        if (onEnd) Next(position, up);
        return;
    }
    Vector3 p = strip->localPosition();
    p.y += steps * oneNumHeight;
    auto tween = Tweens::MoveLocal(strip, p, seconds);
    if (onEnd) {
        Handle<JumpingNumbers> self(this);
        tween->OnComplete([self, position, up] {
            if (JumpingNumbers* me = self.Get()) me->Next(position, up);
        });
    }
}

void JumpingNumbers::SetOneNum(int position, int from, int to, bool up) {
    if (position == kDigits - 1 && from == to) {
        HideArrow();
        return;
    }
    if (to > from) {
        MoveStrip(position, static_cast<float>(to - from), static_cast<float>(to - from) * timeDelay / 10,
                  true, up);
        return;
    }
    // The digit passes 9 (a full turn when it does not change): the next strip starts as it does.
    int e = to - from + 10;
    // From 7 to 2 the strip moves 5 steps in 1.5 s at the default timeDelay. The next one starts
    // after 1.5 * 3 / 5 = 0.9 s, the share of the time that belongs to the 3 steps up to 0.
    float seconds = static_cast<float>(10 - from) * timeDelay / 10;
    MoveStrip(position, static_cast<float>(e), seconds, false, up);
    Handle<JumpingNumbers> self(this);
    Tweens::DelayedCall(
        seconds * static_cast<float>(10 - from) / static_cast<float>(e),
        [self, position, up] {
            if (JumpingNumbers* me = self.Get()) me->Next(position, up);
        },
        this);
}

void JumpingNumbers::SetOneNumSub(int position, int from, int to) {
    if (position == kDigits - 1 && from == to) {
        HideArrow();
        return;
    }
    // Unlike the rising case, an unchanged digit stays still here and hands on through a move of
    // no length.
    if (from >= to) {
        MoveStrip(position, -static_cast<float>(from - to), static_cast<float>(from - to) * timeDelay / 10,
                  true, false);
        return;
    }
    // The digit passes 0.
    int d = from - to + 10;
    // From 2 to 7 the strip moves down 5 steps in 1.5 s, and the next one starts after 1.5 * 3 / 5
    // = 0.9 s.
    float seconds = static_cast<float>(10 - to) * timeDelay / 10;
    MoveStrip(position, -static_cast<float>(d), seconds, false, false);
    Handle<JumpingNumbers> self(this);
    Tweens::DelayedCall(
        seconds * static_cast<float>(10 - to) / static_cast<float>(d),
        [self, position] {
            if (JumpingNumbers* me = self.Get()) me->Next(position, false);
        },
        this);
}
