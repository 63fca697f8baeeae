/*
 * Turns a string into textured glyph quads and measures it for layout groups. Each query first
 * compares a key of the current inputs with the stored one, so parsing and layout run only after a
 * change. The base quads then pass through the modifiers on the object, if there are any, and the
 * result fills the mesh that Draw submits. LayoutText works in pixels, so results are divided by
 * the canvas scale to return to reference units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// An equal string leaves the version alone, so the cached parse, layout and measures stay valid.
void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

std::string Text::visibleText() const { return richText ? RichText::StripTags(text_) : text_; }

bool Text::DumpText(std::string& out) const {
    out = visibleText();
    return true;
}

// Rounds to whole pixels and never goes below 1: size 24 at scale 1.5 gives 36.
int Text::PixelSize(float scale) const {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

// Collects what the layout depends on. A new setting that affects line breaking or placement must
// be added here, or changing it leaves stale quads. The atlas generation belongs to the key
// because the quads store texture pointers and uv coordinates.
Text::LayoutKey Text::CurrentKey() const {
    LayoutKey k;
    k.version = version_;
    k.atlas = GlyphAtlas::generation();
    k.fontSize = fontSize;
    k.scale = Canvas::ScaleFactor();
    k.lineSpacing = lineSpacing;
    if (RectTransform* rt = rectTransform()) {
        Vector2 s = rt->size();
        k.width = s.x;
        k.height = s.y;
    }
    k.alignment = alignment;
    k.richText = richText;
    k.wrap = wrap;
    k.truncate = truncate;
    return k;
}

void Text::EnsureParsed() {
    if (parsedVersion_ == version_ && parsedRich_ == richText) return;
    chars_ = RichText::Parse(text_, richText);
    parsedVersion_ = version_;
    parsedRich_ = richText;
}

void Text::EnsureLayout() {
    LayoutKey key = CurrentKey();
    if (laidOut_ && key == key_) return;
    key_ = key;
    laidOut_ = true;
    // New base quads make the modified copy and the mesh stale, so glyphs() has to rebuild both.
    verticesDirty_ = true;
    ++layoutCount_;
    EnsureParsed();
    base_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!GlyphAtlas::Available()) {
        static bool warned = false;
        if (!warned) Log::Warning("ui: no font, texts are not drawn");
        warned = true;
    }
    const float scale = key.scale, inv = 1.0f / scale;
    TextLayoutSettings st;
    st.pixelSize = PixelSize(scale);
    st.scale = scale;
    st.wrap = wrap;
    st.maxWidth = key.width * scale;
    st.lineSpacing = lineSpacing;
    AtlasGlyphSource source;
    TextLayoutResult layout = LayoutText(chars_, st, source);

    Rect r = rt->rect();
    size_t shown = layout.lines.size();
    if (truncate) {
        // Counts the leading lines whose bottom fits, with half a unit of tolerance for rounding.
        // With a height of 50 and lines of 24, the bottoms at 24 and 48 fit and 72 does not, so
        // two are shown.
        shown = 0;
        while (shown < layout.lines.size() &&
               (layout.lines[shown].top + layout.lines[shown].height) * inv <= r.height + 0.5f)
            ++shown;
    }
    Vector2 a = AnchorPoint(alignment);
    float blockH = 0;
    if (shown > 0) blockH = (layout.lines[shown - 1].top + layout.lines[shown - 1].height) * inv;
    // With no line to show, the block takes the height of one line, so the caret of an empty text
    // still has a height.
    if (shown == 0) blockH = GlyphAtlas::Metrics(st.pixelSize).lineSkip * lineSpacing * inv;
    // Spreads the free height by the anchor: with a rectangle of 100, a block of 40 and a.y of
    // 0.5, the block starts 30 below the top edge.
    float top = r.yMax() - (r.height - blockH) * (1 - a.y);
    caret_ = Rect(r.x + r.width * a.x, top - blockH, 0, blockH);
    lines_ = static_cast<int>(shown);

    for (size_t li = 0; li < shown; ++li) {
        const LaidLine& line = layout.lines[li];
        float lineW = line.width * inv;
        float x0 = r.x + (r.width - lineW) * a.x;
        // The layout counts y downwards from the block's top while the rectangle's y grows
        // upwards, hence the subtraction.
        float baseline = top - line.baseline * inv;
        for (int gi = line.first; gi < line.first + line.count; ++gi) {
            const LaidGlyph& g = layout.glyphs[gi];
            const GlyphAtlas::Glyph* G = GlyphAtlas::Get(g.cp, g.pixelSize);
            if (!G || !G->texture) continue;
            float gx0 = x0 + (g.x + G->left) * inv, gyTop = baseline + G->top * inv;
            float gx1 = gx0 + G->rect.width * inv, gyBot = gyTop - G->rect.height * inv;
            float tw = static_cast<float>(G->texture->width()), th = static_cast<float>(G->texture->height());
            float u0 = G->rect.x / tw, u1 = (G->rect.x + G->rect.width) / tw;
            // The atlas row with the smaller v is the glyph's top, so the two upper corners take
            // vt and the lower ones vb.
            float vt = G->rect.y / th, vb = (G->rect.y + G->rect.height) / th;
            GlyphQuad q;
            q.texture = G->texture;
            q.cp = g.cp;
            q.charIndex = g.source;
            q.line = static_cast<int>(li);
            q.v[0].position = {gx0, gyBot};
            q.v[0].uv = {u0, vb};
            q.v[1].position = {gx0, gyTop};
            q.v[1].uv = {u0, vt};
            q.v[2].position = {gx1, gyTop};
            q.v[2].uv = {u1, vt};
            q.v[3].position = {gx1, gyBot};
            q.v[3].uv = {u1, vb};
            const StyledChar& sc = chars_[g.source];
            for (auto& v : q.v) {
                v.ownColor = sc.hasColor;
                v.color = sc.hasColor ? sc.color : Color::White();
            }
            base_.push_back(q);
        }
        // The last shown line moves the caret to its end. Since lineW leaves out trailing spaces,
        // the caret stands right after the last visible character.
        if (li + 1 == shown)
            caret_ = Rect(x0 + lineW, top - (line.top + line.height) * inv, 0, line.height * inv);
    }
}

const std::vector<GlyphQuad>& Text::glyphs() {
    EnsureLayout();
    std::vector<TextMeshModifier*> mods;
    if (RectTransform* rt = rectTransform())
        for (const auto& part : rt->parts().modifiers)
            if (TextMeshModifier* m = part.Get()) mods.push_back(m);
    bool useModified = !mods.empty();
    // Gaining the first modifier or losing the last one switches between the two quad lists, so
    // the mesh must be rebuilt even though the layout is unchanged.
    if (useModified != usingModified_) {
        usingModified_ = useModified;
        verticesDirty_ = true;
    }
    if (verticesDirty_) {
        if (useModified) {
            // Modifiers start from a fresh copy each time, so their offsets do not add up over
            // repeated runs. They run in list order, each on the result of the one before.
            modified_ = base_;
            for (TextMeshModifier* m : mods) m->ModifyGlyphs(*this, modified_);
        } else {
            modified_.clear();
        }
        mesh_.Clear();
        for (const GlyphQuad& q : useModified ? modified_ : base_)
            if (q.texture) mesh_.AddQuad(q.texture, q.v);
        verticesDirty_ = false;
    }
    return useModified ? modified_ : base_;
}

Rect Text::CaretAtEnd() {
    EnsureLayout();
    return caret_;
}

int Text::lineCount() {
    EnsureLayout();
    return lines_;
}

// Measures the text without wrapping. The rectangle's size, the alignment and truncation are
// neutralized in the key because they cannot change this result, so resizing the rectangle does
// not measure again.
float Text::preferredWidth() {
    LayoutKey key = CurrentKey();
    key.width = key.height = 0;
    key.alignment = Anchor::TopLeft;
    key.truncate = false;
    if (!prefWidth_.valid || !(prefWidth_.key == key)) {
        EnsureParsed();
        TextLayoutSettings st;
        st.pixelSize = PixelSize(key.scale);
        st.scale = key.scale;
        st.wrap = false;
        st.lineSpacing = lineSpacing;
        AtlasGlyphSource source;
        prefWidth_.value = LayoutText(chars_, st, source).width / key.scale;
        prefWidth_.key = key;
        prefWidth_.valid = true;
    }
    return prefWidth_.value;
}

// Unlike the width, this keeps the rectangle's width in the key, since the width decides where
// lines wrap and so how many there are.
float Text::preferredHeight() {
    LayoutKey key = CurrentKey();
    key.height = 0;
    key.alignment = Anchor::TopLeft;
    key.truncate = false;
    if (!prefHeight_.valid || !(prefHeight_.key == key)) {
        EnsureParsed();
        TextLayoutSettings st;
        st.pixelSize = PixelSize(key.scale);
        st.scale = key.scale;
        st.wrap = wrap;
        st.maxWidth = key.width * key.scale;
        st.lineSpacing = lineSpacing;
        AtlasGlyphSource source;
        prefHeight_.value = LayoutText(chars_, st, source).height / key.scale;
        prefHeight_.key = key;
        prefHeight_.valid = true;
    }
    return prefHeight_.value;
}

float Text::preferredSize(int axis) const {
    // Measuring fills caches only; the text itself does not change.
    auto* self = const_cast<Text*>(this);
    return axis == 0 ? self->preferredWidth() : self->preferredHeight();
}

void Text::Draw(UIDrawContext& ctx, float groupAlpha) {
    glyphs();
    if (mesh_.empty()) return;
    const Affine2D& m = gameObject()->WorldMatrix();
    float s = key_.scale;
    // Snapping is asked for only when the world matrix has no rotation or skew and its scale
    // equals the one used for the layout, so that one glyph pixel covers one unit of the target.
    bool snap = m.b == 0 && m.c == 0 && std::fabs(m.a - s) < 1e-4f && std::fabs(m.d - s) < 1e-4f;
    DrawWithEffects(ctx, mesh_, groupAlpha, snap);
}

}  // namespace engine::ui
