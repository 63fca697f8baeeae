#include "core/ui/ArtNumText.h"

#include <cmath>

// Pixel snapping happens when the text is drawn, after this, so every quad takes the spacing.
void ArtNumText::ModifyGlyphs(const engine::ui::Text& text, std::vector<engine::ui::GlyphQuad>& glyphs) {
    float spacing = std::trunc(text.lineSpacing);
    for (size_t k = 0; k < glyphs.size(); ++k)
        for (auto& v : glyphs[k].v) v.position.x += static_cast<float>(k + 1) * spacing;
}
