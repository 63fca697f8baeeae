#pragma once
// Spreads a text's characters apart, for digit fonts drawn as pictures: the
// k-th character (from 1) moves right by k times the text's line spacing cut
// to a whole number, so the line-spacing setting serves as the gap between
// characters. It sits beside the text and moves its glyphs.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Text.h"

class ArtNumText : public engine::ComponentT<ArtNumText>, public engine::ui::TextMeshModifier {
public:
    const char* TypeName() const override { return "ArtNumText"; }
    void ModifyGlyphs(const engine::ui::Text& text, std::vector<engine::ui::GlyphQuad>& glyphs) override;
};
