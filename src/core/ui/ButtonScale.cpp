#include "core/ui/ButtonScale.h"

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"

// The event system only calls enabled components on active objects, so the
// widget listens exactly while it is enabled.
void ButtonScale::OnPointerDown(engine::ui::PointerEventData&) {
    engine::Tweens::Scale(gameObject(), engine::Vector3{buttonScale, buttonScale, 0}, kDuration);
}

void ButtonScale::OnPointerUp(engine::ui::PointerEventData&) {
    engine::Tweens::Scale(gameObject(), engine::Vector3{1, 1, 0}, kDuration);
}
