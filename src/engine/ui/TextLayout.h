#pragma once
// Line breaking and glyph placement for UI texts, in pixels: words wrap for
// Latin script, Chinese wraps between any two characters (but keeps closing
// punctuation off the start of a line), "\n" breaks, spaces hang at line ends.
#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

// Where the layout gets its measures (the glyph atlas; tests give fixed ones).
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual float Advance(char32_t cp, int pixelSize) = 0;
    virtual float Kerning(int /*pixelSize*/, char32_t /*a*/, char32_t /*b*/) { return 0; }
    virtual GlyphAtlas::FontMetrics Metrics(int pixelSize) = 0;
};

class AtlasGlyphSource : public GlyphSource {
public:
    float Advance(char32_t cp, int pixelSize) override;
    float Kerning(int pixelSize, char32_t a, char32_t b) override;
    GlyphAtlas::FontMetrics Metrics(int pixelSize) override;
};

struct TextLayoutSettings {
    int pixelSize = 24;  // the text's own size
    float scale = 1;     // pixels per reference unit, for <size=N>
    bool wrap = true;
    float maxWidth = 0;  // pixels; wrapping needs a positive width
    float lineSpacing = 1;
};

struct LaidGlyph {
    char32_t cp;
    int pixelSize;
    float x;     // pen position from the line's start
    int source;  // index into the styled characters
};

struct LaidLine {
    int first = 0, count = 0;  // range in the glyph list
    float width = 0;           // without hanging spaces
    float top = 0;             // from the block's top, y down
    float height = 0;          // line box (line skip times spacing)
    float baseline = 0;        // from the block's top, y down
    float descent = 0;         // below the baseline (positive)
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0, height = 0;
};

TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, const TextLayoutSettings& settings,
                            GlyphSource& source);

// Character classes the line breaker uses.
bool IsCjk(char32_t cp);
bool IsSpace(char32_t cp);

}  // namespace engine::ui
