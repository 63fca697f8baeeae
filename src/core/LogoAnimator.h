#pragma once
// Watches the logo's animation: once the state on layer 0 has played to its
// end, it shows the updater's bar, lets the updater's waiting state run its
// entry, and removes itself. The logo can end only once.
#include <string>

#include "engine/Component.h"

class LogoAnimator : public engine::Component {
public:
    const char* TypeName() const override { return "LogoAnimator"; }
    // The logo's state on layer 0 of the animator on the same object.
    static inline const std::string STATE_NAME = "logo";

    void Update() override;

private:
    bool done_ = false;
};
