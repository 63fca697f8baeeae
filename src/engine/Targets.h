#pragma once
// Small interfaces that let tweens, animators and skeletons drive any
// component that has an alpha, a colour or a sprite (world sprites, UI images,
// texts, canvas groups) without knowing its type.
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

class SpriteTarget {
public:
    virtual ~SpriteTarget() = default;
    virtual SpritePtr GetSprite() const = 0;
    virtual void SetSprite(SpritePtr sprite) = 0;
};

}  // namespace engine
