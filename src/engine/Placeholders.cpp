/*
 * Makes a picture for a sprite name that has none of its own. Rules sit in one process-wide list,
 * and a lookup stops at the first pattern that matches, so narrow patterns must be added before
 * wide ones. The caller fetches a style with StyleFor and hands it to Paint with the name; Paint
 * does not consult the rules itself. Where the style leaves colour or label open, Paint derives
 * them from the name alone, so one name gives the same result on each run.
 */
#include "engine/Placeholders.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

// Built on first use, so a rule can be added even while other globals are still being constructed.
std::vector<Placeholders::Rule>& Placeholders::Rules() {
    static std::vector<Rule> rules;
    return rules;
}

// Duplicates are not checked: a second rule with an equal pattern is stored but not reached,
// because the earlier one wins.
void Placeholders::AddRule(const std::string& pattern, PlaceholderStyle style) {
    Rules().push_back({pattern, std::move(style)});
}
void Placeholders::ClearRules() { Rules().clear(); }

// With "a*c" and "abcc" the star first takes nothing, then "b", then "bc", until the final "c"
// ends name and pattern together.
bool Placeholders::Matches(const std::string& pattern, const std::string& name) {
    // Iterative glob with backtracking on the last "*".
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            // Remembers where the text after the star was first tried, so a later mismatch can
            // resume one character further on.
            mark = n;
        } else if (star != std::string::npos) {
            // Mismatch after a star: the star swallows one more character and the rest of the
            // pattern starts over. Earlier stars need no retry, as the last one can absorb
            // whatever they would have.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over means the name ended too soon: "ab?" fails on "ab", while "ab*" passes
    // because trailing stars may stand for nothing.
    return p == pattern.size();
}

// Returns a copy, so the result outlives a later ClearRules.
PlaceholderStyle Placeholders::StyleFor(const std::string& name) {
    for (auto& r : Rules())
        if (Matches(r.pattern, name)) return r.style;
    // The default has alpha 0 and an empty label, which makes Paint take both from the name.
    return PlaceholderStyle{};
}

// Needed beside StyleFor, whose default style cannot be told apart from a rule that registered the
// same values.
bool Placeholders::HasRule(const std::string& name) {
    for (auto& r : Rules())
        if (Matches(r.pattern, name)) return true;
    return false;
}

Color Placeholders::ColorFor(const std::string& name) {
    // FNV-1a, then a hue on a muted, brassy wheel so nothing is garish.
    uint32_t h = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended, which would change the
    // colour between platforms. The product wraps at 32 bits by design of the hash.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    float hue = (h % 360) / 360.0f;
    // Saturation runs from 0.35 to 0.54 and value from 0.55 to 0.79. They use higher bits than the
    // hue does, so names of a similar hue can still differ.
    float sat = 0.35f + ((h >> 9) % 20) / 100.0f;
    float val = 0.55f + ((h >> 17) % 25) / 100.0f;
    float r = 0, g = 0, b = 0;
    // The hue stays below 1, so the sector is 0 to 5 and default means 5. For h % 360 = 90, hue *
    // 6 is 1.5: sector 1, halfway through. With sat 0.4 and val 0.6 that gives p 0.36 and q 0.48,
    // hence the colour (0.48, 0.6, 0.36).
    int i = static_cast<int>(hue * 6);
    float f = hue * 6 - i, p = val * (1 - sat), q = val * (1 - f * sat), t = val * (1 - (1 - f) * sat);
    switch (i % 6) {
        case 0:
            r = val, g = t, b = p;
            break;
        case 1:
            r = q, g = val, b = p;
            break;
        case 2:
            r = p, g = val, b = t;
            break;
        case 3:
            r = p, g = q, b = val;
            break;
        case 4:
            r = t, g = p, b = val;
            break;
        default:
            r = val, g = p, b = q;
            break;
    }
    return {r, g, b, 1};
}

// Only the part after the last slash counts. It is cut into words, and the label comes from the
// last number, the single word or the last two words, tried in that order.
std::string Placeholders::LabelFor(const std::string& name) {
    std::string leaf =
        name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    std::vector<std::string> words;
    std::string cur;
    // Empty words are dropped, so doubled or leading separators have no effect.
    auto push = [&] {
        if (!cur.empty()) words.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < leaf.size(); ++i) {
        unsigned char ch = leaf[i];
        if (ch == '_' || ch == '-' || ch == ' ' || ch == '.') {
            push();
            continue;
        }
        // A word also ends where lower case meets upper case and where digits meet other
        // characters: "BankHouse" gives Bank and House, "icon1001" gives icon and 1001. A run of
        // capitals is not split, so "HTTPServer" stays one word.
        bool boundary =
            !cur.empty() &&
            ((std::isupper(ch) && std::islower(static_cast<unsigned char>(cur.back()))) ||
             (std::isdigit(ch) != 0) != (std::isdigit(static_cast<unsigned char>(cur.back())) != 0));
        if (boundary) push();
        cur += static_cast<char>(ch);
    }
    push();
    // Reached for an empty name, one ending in a slash, or one made of separators only.
    if (words.empty()) return "?";
    auto isNumber = [](const std::string& w) {
        return !w.empty() && std::all_of(w.begin(), w.end(), ::isdigit);
    };
    std::string label;
    if (isNumber(words.back())) {
        // A name that starts with a number gets no letter: "12_34" becomes "34". The number is cut
        // to five digits, so "item_1234567" becomes "I12345".
        if (!isNumber(words.front()))
            label += static_cast<char>(std::toupper(static_cast<unsigned char>(words.front()[0])));
        label += words.back().substr(0, 5);
        return label;
    }
    // Prefixes name a category ("icon_", "build_"); the last words name the thing.
    if (words.size() == 1) {
        const std::string& w = words.front();
        label += static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        // A byte of 128 or more belongs to a multi-byte UTF-8 character, and one byte of it alone
        // could not be drawn.
        if (w.size() > 1 && static_cast<unsigned char>(w[1]) < 128) label += w[1];
        return label;
    }
    // At least two words are left here, so the index cannot wrap below zero. "lvl2gate" splits
    // into lvl, 2 and gate and gives "2G".
    for (size_t i = words.size() - 2; i < words.size(); ++i)
        if (static_cast<unsigned char>(words[i][0]) < 128)
            label += static_cast<char>(std::toupper(static_cast<unsigned char>(words[i][0])));
    // Empty when both words begin with a non-ASCII byte.
    return label.empty() ? "?" : label;
}

namespace {
// Factors below 1 darken. The clamp matters for factors above 1, and alpha is kept.
Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}
// The white it blends towards carries the colour's own alpha, so a translucent colour stays as
// translucent.
Color Lighten(Color c, float t) { return Color::Lerp(c, Color(1, 1, 1, c.a), t); }
const Color kBrass = Color::FromHex(0xC8A14B);
const Color kInk = Color::FromHex(0x2B2118);

void PaintLabel(PixelBuffer& px, const std::string& label, float cx, float cy, float maxW, float maxH,
                Color c) {
    if (label.empty() || label == "-") return;
    // The tighter of height and width decides. On a 96-pixel card the box is 81.6 by 76.8: "Ba" is
    // held by height to 42, "I1001" by width to 24. Counting at least two characters keeps a
    // single letter from growing larger than a pair.
    int size = static_cast<int>(std::min(maxH * 0.55f, maxW / std::max<size_t>(2, label.size()) * 1.5f));
    size = std::clamp(size, 8, 64);
    px.DrawText(label, cx, cy - size * 0.62f, size, c, 1);
}

void PaintTile(PixelBuffer& px, Color base, float w, float h) {
    // The corners sit on the middle of each side, one pixel in, so the 2:1 look depends on the
    // style's width and height.
    std::vector<Vector2> d = {{w * 0.5f, 1}, {w - 1, h * 0.5f}, {w * 0.5f, h - 1}, {1, h * 0.5f}};
    px.FillPolygon(d, base);
    // Lighter upper half and a thin rim give the tile a surface.
    px.FillPolygon({{w * 0.5f, 3}, {w - 5, h * 0.5f}, {w * 0.5f, h * 0.5f + 2}, {5, h * 0.5f}},
                   Lighten(base, 0.08f));
    px.StrokePolygon(d, 1.2f, Shade(base, 0.78f));
}

void PaintBlock(PixelBuffer& px, Color base, float w, float h, const std::string& label) {
    float foot = w * 0.5f;                             // height of the footprint diamond
    // For 96 by 96 the footprint is 48 high, top is 17.28 and the walls are 30.72 high, which ends
    // them exactly on the bottom edge.
    float top = std::max(4.0f, h - foot - w * 0.32f);  // where the walls start
    float wallH = h - foot * 0.5f - top - foot * 0.5f;
    Vector2 n{w * 0.5f, top}, e{w - 2, top + foot * 0.5f}, s{w * 0.5f, top + foot}, wv{2, top + foot * 0.5f};
    // A low picture still gets some wall: at 96 by 60 wallH is only 8, so 17.28 is used.
    Vector2 down{0, std::max(wallH, w * 0.18f)};
    px.FillPolygon({wv, s, s + down, wv + down}, Shade(base, 0.72f));  // left wall
    px.FillPolygon({s, e, e + down, s + down}, Shade(base, 0.88f));    // right wall
    px.FillPolygon({n, e, s, wv}, Lighten(base, 0.15f));               // roof
    px.StrokePolygon({n, e, e + down, s + down, wv + down, wv}, 1.5f, Shade(base, 0.45f));
    // The roof's two front edges, which the silhouette above does not include.
    px.StrokePolygon({wv, s, e}, 1.0f, Shade(base, 0.55f), false);
    // A brass chimney: the steam age.
    px.FillRect(w * 0.66f, top - w * 0.10f, w * 0.06f, w * 0.16f, kBrass);
    PaintLabel(px, label, w * 0.5f, top + foot * 0.5f, w * 0.5f, foot * 0.6f, kInk);
}
}  // namespace

// Pivot, border and pixelsPerUnit are not read here; they do not affect the pixels.
PixelBuffer Placeholders::Paint(const std::string& name, const PlaceholderStyle& st) {
    int W = std::max(2, st.width), H = std::max(2, st.height);
    float w = static_cast<float>(W), h = static_cast<float>(H);
    PixelBuffer px(W, H);
    // Alpha 0 means "not set", so a fully transparent colour cannot be requested through the
    // style.
    Color base = st.color.a > 0 ? st.color : ColorFor(name);
    std::string label = st.label.empty() ? LabelFor(name) : st.label;
    float r = std::min(w, h) * 0.12f;
    // The painter receives the resolved colour, but neither shape nor label is drawn after it.
    if (st.painter) {
        st.painter(px, base);
        return px;
    }
    switch (st.shape) {
        case PlaceholderShape::Card:
            px.FillRoundedRect(1, 1, w - 2, h - 2, r, base);
            px.StrokeRoundedRect(1, 1, w - 2, h - 2, r, 2, Shade(base, 0.6f));
            PaintLabel(px, label, w * 0.5f, h * 0.5f, w * 0.85f, h * 0.8f, Color(1, 1, 1, 0.95f));
            break;
        case PlaceholderShape::Tile:
            PaintTile(px, base, w, h);
            break;
        case PlaceholderShape::Block:
            PaintBlock(px, base, w, h, label);
            break;
        case PlaceholderShape::Icon:
            px.FillRoundedRect(2, 2, w - 4, h - 4, r, Shade(base, 0.9f));
            px.FillVerticalGradient(5, 5, w - 10, (h - 10) * 0.5f, Lighten(base, 0.25f), base);
            px.StrokeRoundedRect(2, 2, w - 4, h - 4, r, std::max(2.0f, w * 0.04f), kBrass);
            PaintLabel(px, label, w * 0.5f, h * 0.5f, w * 0.8f, h * 0.8f, Color(1, 1, 1, 0.95f));
            break;
        // The middle is left unpainted so that the frame can lie over another picture.
        case PlaceholderShape::Frame:
            px.StrokeRoundedRect(1, 1, w - 2, h - 2, r, std::max(3.0f, w * 0.06f), base);
            break;
        case PlaceholderShape::Figure: {
            float cx = w * 0.5f;
            px.FillPolygon({{cx - w * 0.22f, h * 0.95f},
                            {cx - w * 0.16f, h * 0.45f},
                            {cx + w * 0.16f, h * 0.45f},
                            {cx + w * 0.22f, h * 0.95f}},
                           base);
            px.FillCircle(cx, h * 0.30f, std::min(w, h) * 0.16f, Lighten(base, 0.35f));
            px.FillRect(cx - w * 0.18f, h * 0.10f, w * 0.36f, h * 0.06f, kInk);  // a top hat's brim
            // The crown ends at 0.12 of the height and the brim starts at 0.10, so no gap shows
            // between them.
            px.FillRect(cx - w * 0.11f, h * 0.02f, w * 0.22f, h * 0.10f, kInk);
            break;
        }
        // The trunk goes first because the crown must cover its upper end.
        case PlaceholderShape::Tree:
            px.FillRect(w * 0.45f, h * 0.55f, w * 0.1f, h * 0.4f, Color::FromHex(0x6B4A2B));
            px.FillCircle(w * 0.5f, h * 0.38f, std::min(w, h) * 0.34f, base);
            px.FillCircle(w * 0.42f, h * 0.30f, std::min(w, h) * 0.16f, Lighten(base, 0.18f));
            break;
        case PlaceholderShape::Circle:
            px.FillCircle(w * 0.5f, h * 0.5f, std::min(w, h) * 0.5f - 1, base);
            PaintLabel(px, label, w * 0.5f, h * 0.5f, w * 0.7f, h * 0.7f, Color(1, 1, 1, 0.95f));
            break;
        case PlaceholderShape::Panel:
            px.FillRoundedRect(0, 0, w, h, std::min(w, h) * 0.2f, Shade(base, 0.55f));
            px.FillRoundedRect(3, 3, w - 6, h - 6, std::min(w, h) * 0.18f, base);
            px.StrokeRoundedRect(3, 3, w - 6, h - 6, std::min(w, h) * 0.18f, 2, kBrass);
            break;
        case PlaceholderShape::Button:
            // The dark slab reaches the bottom while the face stops 4 pixels above it; that strip
            // makes the button look raised.
            px.FillRoundedRect(0, 2, w, h - 2, std::min(w, h) * 0.3f, Shade(base, 0.6f));
            px.FillRoundedRect(0, 0, w, h - 4, std::min(w, h) * 0.3f, base);
            px.FillVerticalGradient(4, 3, w - 8, (h - 8) * 0.45f, Lighten(base, 0.3f), base);
            break;
        case PlaceholderShape::Bar:
            px.FillRoundedRect(0, 0, w, h, std::min(w, h) * 0.5f, base);
            break;
        case PlaceholderShape::Diamond:
            px.FillPolygon({{w * 0.5f, 1}, {w - 1, h * 0.4f}, {w * 0.5f, h - 1}, {1, h * 0.4f}}, base);
            px.FillPolygon({{w * 0.5f, 1}, {w - 1, h * 0.4f}, {w * 0.5f, h * 0.4f}}, Lighten(base, 0.35f));
            break;
        case PlaceholderShape::Arrow:
            px.FillPolygon({{1, h * 0.35f},
                            {w * 0.6f, h * 0.35f},
                            {w * 0.6f, 1},
                            {w - 1, h * 0.5f},
                            {w * 0.6f, h - 1},
                            {w * 0.6f, h * 0.65f},
                            {1, h * 0.65f}},
                           base);
            break;
        // Both side faces are half of th high and meet at the bottom centre. For h = 100 the outer
        // ends span 50 to 72.5 and the middle 76.5 to 99. The top face shares their upper edges.
        case PlaceholderShape::Wall: {
            float th = h * 0.45f;
            px.FillPolygon(
                {{1, h * 0.5f}, {w * 0.5f, h - th * 0.5f - 1}, {w * 0.5f, h - 1}, {1, h * 0.5f + th * 0.5f}},
                Shade(base, 0.8f));
            px.FillPolygon({{w * 0.5f, h - th * 0.5f - 1},
                            {w - 1, h * 0.5f},
                            {w - 1, h * 0.5f + th * 0.5f},
                            {w * 0.5f, h - 1}},
                           base);
            px.FillPolygon({{1, h * 0.5f},
                            {w * 0.5f, h * 0.5f - th * 0.3f},
                            {w - 1, h * 0.5f},
                            {w * 0.5f, h - th * 0.5f - 1}},
                           Lighten(base, 0.2f));
            break;
        }
    }
    return px;
}

}  // namespace engine
