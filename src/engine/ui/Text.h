#pragma once
// A UI text in the game's font: size, colour, alignment, wrapping, line
// spacing and rich-text colours and sizes. Its glyph quads are laid out once
// and kept until the text, its size or its rectangle changes.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text;

// One character's quad, in the text's own space (corners lower-left,
// upper-left, upper-right, lower-right) with per-vertex colours.
struct GlyphQuad {
    UIVertex v[4];
    Texture* texture = nullptr;
    char32_t cp = 0;
    int charIndex = 0;  // index among the visible characters
    int line = 0;
};

// A component on a text's object that moves or recolours its glyph quads after
// layout (wavy or rolling numbers, spaced-out digits). Call the text's
// SetVerticesDirty whenever the result would change.
class TextMeshModifier {
public:
    virtual ~TextMeshModifier() = default;
    virtual void ModifyGlyphs(const Text& text, std::vector<GlyphQuad>& glyphs) = 0;
};

class Text : public ComponentT<Text, Graphic>, public ILayoutElement {
public:
    const char* TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    float fontSize = 24;  // reference units
    Anchor alignment = Anchor::TopLeft;
    float lineSpacing = 1;
    bool richText = true;
    // Lines wrap at the rectangle's width (else they run on).
    bool wrap = true;
    // Lines that do not fit the rectangle's height are left out (else they spill over).
    bool truncate = false;

    // The text without its markup, as shown.
    std::string visibleText() const;
    bool DumpText(std::string& out) const override;

    // The glyph quads as they will be drawn (after the modifiers).
    const std::vector<GlyphQuad>& glyphs();
    // Laid out again (and modifiers run) before the next draw.
    void SetVerticesDirty() { verticesDirty_ = true; }
    // The end of the text in its own space: the lower-left of a caret there and its height.
    Rect CaretAtEnd();
    int lineCount();
    // How many times the text was laid out (it is only when something changed).
    int layoutCount() const { return layoutCount_; }

    float preferredWidth();
    float preferredHeight();
    float preferredSize(int axis) const override;
    float minSize(int /*axis*/) const override { return 0; }

    void Draw(UIDrawContext& ctx, float groupAlpha) override;

private:
    struct LayoutKey {
        uint64_t version = 0, atlas = 0;
        float fontSize = 0, scale = 0, lineSpacing = 0, width = 0, height = 0;
        Anchor alignment = Anchor::TopLeft;
        bool richText = false, wrap = false, truncate = false;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentKey() const;
    void EnsureParsed();
    void EnsureLayout();
    int PixelSize(float scale) const;

    std::string text_;
    uint64_t version_ = 1;
    // Cached: the parsed characters, the laid-out quads, the modified copy.
    uint64_t parsedVersion_ = 0;
    bool parsedRich_ = false;
    std::vector<StyledChar> chars_;
    LayoutKey key_;
    bool laidOut_ = false;
    std::vector<GlyphQuad> base_;
    std::vector<GlyphQuad> modified_;
    bool verticesDirty_ = true;
    bool usingModified_ = false;
    UIMesh mesh_;
    Rect caret_;
    int lines_ = 0;
    int layoutCount_ = 0;
    struct Measure {
        LayoutKey key;
        bool valid = false;
        float value = 0;
    };
    Measure prefWidth_, prefHeight_;
};

}  // namespace engine::ui
