#pragma once
// A line of text standing in the world (a number rising over a figure): drawn
// by the world cameras like a sprite, in the game's font, centred on its
// object. The picture is made again only when the text or its size changes.
//
//   auto* label = obj->AddComponent<WorldText>();
//   label->SetText("13/t");
//   label->color = Color::FromHex(0xFFD040);
#include <string>

#include "engine/RenderSystem.h"
#include "engine/Targets.h"
#include "engine/Texture.h"

namespace engine {

class WorldText : public ComponentT<WorldText, RendererComponent>, public AlphaTarget, public ColorTarget {
public:
    const char* TypeName() const override { return "WorldText"; }

    Color color = Color::White();
    // Size of the font in pixels; 100 pixels make a world unit.
    int pixelSize = 40;
    // A darker rim around the letters, none when its alpha is 0.
    Color outlineColor = Color(0, 0, 0, 0.8f);

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    bool WorldBounds(Rect& out) const override;
    void Draw(RenderContext& ctx) override;
    bool DumpText(std::string& out) const override;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

private:
    // The picture of the current text, made when it is missing or stale; null without a font.
    const Sprite* Picture() const;

    std::string text_;
    mutable SpritePtr picture_;
    mutable std::string pictureText_;
    mutable int picturePixels_ = 0;
};

}  // namespace engine
