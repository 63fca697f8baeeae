#pragma once
// A number whose digits roll while it counts from one value to another:
// every 0.05 s it moves on by a step sized so that a whole count takes about
// 1.5 s, and each changed digit rolls out as the next rolls in.
//
//   counter->Change(0, 100, [] { ... });   // 4, 8, ... 100 in 25 steps, then the action
//
// Each digit position has two texts, the one on show and a spare that rolls
// in; position 0 is the units. The rolling moves the texts' glyphs (their
// RollingDigit), clipped to the digit's own line.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Text.h"

// Moves a text's glyphs up or down by `offset` and cuts them at the text's
// own rectangle, so a digit rolling past its line is clipped there.
class RollingDigit : public engine::ComponentT<RollingDigit>, public engine::ui::TextMeshModifier {
public:
    const char* TypeName() const override { return "RollingDigit"; }
    float offset() const { return offset_; }
    void SetOffset(float y);
    void ModifyGlyphs(const engine::ui::Text& text, std::vector<engine::ui::GlyphQuad>& glyphs) override;
    // The digit of a text, made when it has none.
    static RollingDigit* Of(engine::ui::Text* text);

private:
    float offset_ = 0;
};

class JumpingNumberText : public engine::Component {
public:
    const char* TypeName() const override { return "JumpingNumberText"; }

    std::vector<engine::Handle<engine::ui::Text>> _numbers;          // on show, units first
    std::vector<engine::Handle<engine::ui::Text>> _unactiveNumbers;  // the spares, same order
    float _duration = 1.5f;
    float _rollingDuration = 0.05f;
    int _speed = 0;
    float _delay = 0.008f;
    engine::Vector2 _numberSize;
    int _curNumber = 0, _fromNumber = 0, _toNumber = 0;
    std::vector<engine::TweenPtr> _tweener;
    bool _isJumping = false;
    std::function<void()> OnComplete;
    float _different = 0;

    // The target of the count; setting another value counts there from the number shown.
    int number() const { return _toNumber; }
    void number(int value);
    float duration() const { return _duration; }
    void duration(float seconds) { _duration = seconds; }
    float different() const { return _different; }
    bool usable() const { return usable_; }

    void Awake() override;
    void Change(int from, int to, std::function<void()> onComplete = nullptr);
    // Shows a value at once, or with rolling digits.
    void SetNumber(int value, bool roll);
    // The digit a position shows for a value: "0" beyond its length, a minus sign takes a place.
    static char DigitAt(int value, int position);

private:
    engine::Routine Counting();
    void Roll(int value);
    engine::RoutineId counting_;
    bool usable_ = false;
};
