#pragma once
// Easing curves: map a linear 0..1 progress onto the curve's 0..1 (back and
// elastic overshoot in between). Every curve gives exactly 0 at 0 and 1 at 1.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

class Easing {
public:
    static float Evaluate(Ease ease, float t);
    // The curve's name as scripts and tools write it ("OutQuad"); nullptr for none.
    static const char* Name(Ease ease);
    static bool FromName(const char* name, Ease& out);
};

}  // namespace engine
