/*
 * Counts a number towards a target in timed steps, sliding old digits out while new ones slide in.
 * Change sets the range and step and starts Counting, which moves _curNumber on and passes it to
 * SetNumber, and that hands rolling steps to Roll. Roll tweens the offsets held by RollingDigit,
 * whose ModifyGlyphs shifts and cuts the quads. Awake has to accept the texts first, since nothing
 * is counted or shown until usable_ is set.
 */
#include "core/ui/JumpingNumberText.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

// ---------------------------------------------------------------- RollingDigit

void RollingDigit::SetOffset(float y) {
    if (offset_ == y) return;
    offset_ = y;
    if (auto* text = gameObject()->GetComponent<Text>()) text->SetVerticesDirty();
}

RollingDigit* RollingDigit::Of(Text* text) {
    if (!text) return nullptr;
    auto* d = text->gameObject()->GetComponent<RollingDigit>();
    return d ? d : text->gameObject()->AddComponent<RollingDigit>();
}

void RollingDigit::ModifyGlyphs(const Text& text, std::vector<GlyphQuad>& glyphs) {
    RectTransform* rt = text.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    float lo = r.y, hi = r.y + r.height;
    // Texture coordinates are cut in the same proportion as the quad, so the picture is cropped,
    // not squashed. With a line from 0 to 20 and a glyph moved to 10..30, t is 20 and vt lies
    // halfway between uvB and uvT.
    std::erase_if(glyphs, [&](GlyphQuad& g) {
        for (auto& v : g.v) v.position.y += offset_;
        // Corners: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right.
        float y0 = g.v[0].position.y, y1 = g.v[1].position.y;
        // The last test also keeps the divisions by y1 - y0 from dividing by zero.
        if (y1 <= lo || y0 >= hi || y1 <= y0) return true;
        float b = std::max(y0, lo), t = std::min(y1, hi);
        float uvB = g.v[0].uv.y, uvT = g.v[1].uv.y;
        float vb = uvB + (uvT - uvB) * (b - y0) / (y1 - y0);
        float vt = uvB + (uvT - uvB) * (t - y0) / (y1 - y0);
        for (int k : {0, 3}) {
            g.v[k].position.y = b;
            g.v[k].uv.y = vb;
        }
        for (int k : {1, 2}) {
            g.v[k].position.y = t;
            g.v[k].uv.y = vt;
        }
        return false;
    });
}

// ---------------------------------------------------------------- JumpingNumberText

void JumpingNumberText::Awake() {
    if (_numbers.empty() || _unactiveNumbers.empty() || !_numbers[0]) {
        Log::Error("[JumpingNumberTextComponent] 还未设置Text组件!");
        return;
    }
    usable_ = true;
    if (RectTransform* rt = _numbers[0]->rectTransform()) _numberSize = rt->size();
    for (auto* list : {&_numbers, &_unactiveNumbers})
        for (auto& t : *list) RollingDigit::Of(t.Get());
    // The spares wait off their line.
    for (auto& t : _unactiveNumbers)
        if (RollingDigit* d = RollingDigit::Of(t.Get())) d->SetOffset(-_numberSize.y);
}

// For 305, position 0 gives '5', position 2 gives '3' and position 3 gives '0'.
char JumpingNumberText::DigitAt(int value, int position) {
    std::string s = std::to_string(value);
    return position < static_cast<int>(s.size()) ? s[s.size() - 1 - static_cast<size_t>(position)] : '0';
}

void JumpingNumberText::number(int value) {
    if (value != _toNumber) Change(_curNumber, value);
}

void JumpingNumberText::Change(int from, int to, std::function<void()> onComplete) {
    // The action is replaced even when the call returns early below, so repeating a running count
    // swaps its action without restarting it.
    OnComplete = std::move(onComplete);
    if (!usable_) return;
    if (_isJumping && from == _fromNumber && to == _toNumber) return;
    bool sameWay = (to - from > 0 && _different > 0) || (to - from < 0 && _different < 0);
    // With 0 to 100 running and 40 on show, Change(100, 200) keeps 40 and treats the range as 0 to
    // 200, so the step grows from 4 to 7.
    if (_isJumping && from == _toNumber && sameWay) {
        from = _fromNumber;  // the running count goes on from where it began
    } else {
        _curNumber = _fromNumber = from;
    }
    _toNumber = to;
    _different = static_cast<float>(to - from);
    // The default times give 30 steps. Rounding up turns 100 / 30 into 4 but -100 / 30 into -3,
    // and a small fall such as -20 into 0.
    _speed = static_cast<int>(std::ceil(_different / (_duration / _rollingDuration)));
    // A step of 0 would never reach the target. When from equals to the step becomes -1, and the
    // clamp in Counting ends the count on its first pass.
    if (_speed == 0) _speed = _different > 0 ? 1 : -1;
    SetNumber(_curNumber, false);
    _isJumping = true;
    Routines::Stop(counting_);
    counting_ = Routines::Start(this, Counting());
}

Routine JumpingNumberText::Counting() {
    while (true) {
        _curNumber =
            _speed > 0 ? std::min(_curNumber + _speed, _toNumber) : std::max(_curNumber + _speed, _toNumber);
        SetNumber(_curNumber, true);
        if (_curNumber == _toNumber) {
            // Cleared before the action runs, so a Change made inside it is not taken for a repeat
            // or extension of this count.
            _isJumping = false;
            if (OnComplete) {
                auto done = OnComplete;  // the action may start a new count
                done();
            }
            co_return;
        }
        co_await WaitSeconds(_rollingDuration);
    }
}

void JumpingNumberText::SetNumber(int value, bool roll) {
    if (!usable_) return;
    if (roll) {
        Roll(value);
        return;
    }
    // Running tweens are finished first, or they would go on moving the offsets set below.
    for (auto& t : _tweener)
        if (t->IsActive()) t->Complete();
    _tweener.clear();
    for (size_t i = 0; i < _numbers.size(); ++i) {
        Text* shown = _numbers[i].Get();
        if (!shown) continue;
        shown->SetText(std::string(1, DigitAt(value, static_cast<int>(i))));
        RollingDigit::Of(shown)->SetOffset(0);
        if (i < _unactiveNumbers.size())
            if (RollingDigit* spare = RollingDigit::Of(_unactiveNumbers[i].Get()))
                spare->SetOffset(-_numberSize.y);
    }
}

void JumpingNumberText::Roll(int value) {
    for (auto& t : _tweener)
        if (t->IsActive()) t->Complete();
    _tweener.clear();
    float h = _numberSize.y;
    float sign = _speed > 0 ? 1.0f : -1.0f;
    size_t n = std::min(_numbers.size(), _unactiveNumbers.size());
    for (size_t i = 0; i < n; ++i) {
        Text* shown = _numbers[i].Get();
        Text* spare = _unactiveNumbers[i].Get();
        if (!shown || !spare) continue;
        RollingDigit* in = RollingDigit::Of(spare);
        RollingDigit* out = RollingDigit::Of(shown);
        spare->SetText(std::string(1, DigitAt(value, static_cast<int>(i))));
        // Counting up, the new digit enters from below and the old one leaves at the top; counting
        // down reverses both.
        in->SetOffset(-sign * h);
        Vector3 p = shown->gameObject()->localPosition();
        p.x = spare->gameObject()->localPosition().x;
        shown->gameObject()->SetLocalPosition(p);
        out->SetOffset(0);
        if (spare->text() == shown->text()) continue;
        // Later positions start later and roll faster, so all of them land together.
        float delay = _delay * static_cast<float>(i);
        // By default position 3 waits 0.024 s and rolls for 0.026 s. At position 7 the delay of
        // 0.056 s exceeds the step, so the digit is put in place at once.
        float time = _rollingDuration - delay;
        if (time <= 0) {
            out->SetOffset(sign * h);
            in->SetOffset(0);
        } else {
            Handle<RollingDigit> hin(in), hout(out);
            _tweener.push_back(Tweens::Float(
                                   0, sign * h, time,
                                   [hout](float v) {
                                       if (RollingDigit* d = hout.Get()) d->SetOffset(v);
                                   },
                                   out)
                                   ->SetDelay(delay));
            _tweener.push_back(Tweens::Float(
                                   -sign * h, 0, time,
                                   [hin](float v) {
                                       if (RollingDigit* d = hin.Get()) d->SetOffset(v);
                                   },
                                   in)
                                   ->SetDelay(delay));
        }
        // Swapped now, not when the tweens land, so the next step compares with the new digit. The
        // tweens hold the digits themselves, not their list slots.
        std::swap(_numbers[i], _unactiveNumbers[i]);
    }
}
