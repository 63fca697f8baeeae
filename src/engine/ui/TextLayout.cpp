/*
 * Breaks styled characters into lines and places their glyphs, working in pixels with y running
 * down. LayoutText makes two passes: the first finds the character range of each line, the second
 * computes pen positions, line boxes and the overall size. Measures come through the GlyphSource,
 * and both passes must use the same sizes and kerning, or lines would be wider than the width they
 * were broken for.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float AtlasGlyphSource::Advance(char32_t cp, int px) {
    const GlyphAtlas::Glyph* g = GlyphAtlas::Get(cp, px);
    // A character without a glyph still takes up half its pixel size: 10 at size 20.
    return g ? g->advance : px * 0.5f;
}
float AtlasGlyphSource::Kerning(int px, char32_t a, char32_t b) { return GlyphAtlas::Kerning(px, a, b); }
GlyphAtlas::FontMetrics AtlasGlyphSource::Metrics(int px) { return GlyphAtlas::Metrics(px); }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, punctuation, kana, unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // extension planes
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

namespace {

// Marks that must not begin a line (closing punctuation) or end one (opening).
bool NoLineStart(char32_t c) {
    switch (c) {
        case 0xFF0C:  // ，
        case 0x3002:  // 。
        case 0x3001:  // 、
        case 0xFF1B:  // ；
        case 0xFF1A:  // ：
        case 0xFF1F:  // ？
        case 0xFF01:  // ！
        case 0xFF09:  // ）
        case 0x300D:  // 」
        case 0x300F:  // 』
        case 0x3011:  // 】
        case 0x300B:  // 》
        case 0x3009:  // 〉
        case 0x201D:  // ”
        case 0x2019:  // ’
        case 0x2026:  // …
        case 0xFF5E:  // ～
        case ',':
        case '.':
        case ';':
        case ':':
        case '?':
        case '!':
        case ')':
        case ']':
        case '}':
        case '%':
            return true;
        default:
            return false;
    }
}

bool NoLineEnd(char32_t c) {
    switch (c) {
        case 0xFF08:  // （
        case 0x300C:  // 「
        case 0x300E:  // 『
        case 0x3010:  // 【
        case 0x300A:  // 《
        case 0x3008:  // 〈
        case 0x201C:  // “
        case 0x2018:  // ‘
        case '(':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

// Needs i of at least 1, as it looks at the character before. The order of the tests matters:
// spaces stay with the line before them, and the punctuation rules come before the CJK rule, which
// would otherwise allow a break next to any such character.
bool CanBreakBefore(const std::vector<StyledChar>& s, size_t i) {
    char32_t prev = s[i - 1].cp, cur = s[i].cp;
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    if (NoLineStart(cur) || NoLineEnd(prev)) return false;
    return IsCjk(cur) || IsCjk(prev);
}

}  // namespace

TextLayoutResult LayoutText(const std::vector<StyledChar>& s, const TextLayoutSettings& st,
                            GlyphSource& src) {
    TextLayoutResult out;
    if (s.empty()) return out;
    // A character's own size is in reference units and is scaled here, so 20 at scale 1.5 gives
    // 30. A size of 0 means the text's size, which is already in pixels.
    auto sizeOf = [&](size_t i) {
        return s[i].size > 0 ? std::max(1, static_cast<int>(std::lround(s[i].size * st.scale)))
                             : st.pixelSize;
    };
    const bool wrap = st.wrap && st.maxWidth > 0;
    const size_t n = s.size();

    // First the line ranges, then each line's glyphs.
    struct Range {
        size_t begin, end;
    };
    std::vector<Range> ranges;
    size_t start = 0;
    while (true) {
        size_t end = n;
        bool forced = false;
        float x = 0;
        size_t lastBreak = 0;
        for (size_t i = start; i < n; ++i) {
            char32_t cp = s[i].cp;
            if (cp == '\n') {
                end = i;
                forced = true;
                break;
            }
            int px = sizeOf(i);
            // The first character of a line gets no kerning, because its neighbour is on the line
            // above.
            float adv = src.Advance(cp, px) + (i > start ? src.Kerning(px, s[i - 1].cp, cp) : 0);
            if (i > start && CanBreakBefore(s, i)) lastBreak = i;
            // Spaces never trigger a break, so they hang past the edge. The small tolerance keeps
            // a line that fits exactly from wrapping through float error.
            if (wrap && i > start && !IsSpace(cp) && x + adv > st.maxWidth + 0.01f) {
                // Breaks at the last allowed place, or inside a word too long for the line. With
                // 10 pixels per character and a width of 50, "abc defg" overflows at "e" and
                // breaks before "d". As i is beyond start, each wrapped line takes at least one
                // character and the loop moves on.
                end = lastBreak > start ? lastBreak : i;
                break;
            }
            x += adv;
        }
        ranges.push_back({start, end});
        if (forced) {
            // Skips the newline itself. For "a\n" the ranges are {0,1} and {2,2}.
            start = end + 1;
            if (start == n) {
                ranges.push_back({n, n});  // a closing "\n" leaves an empty last line
                break;
            }
            continue;
        }
        if (end >= n) break;
        start = end;
    }

    GlyphAtlas::FontMetrics base = src.Metrics(st.pixelSize);
    float y = 0;
    for (const Range& r : ranges) {
        LaidLine line;
        line.first = static_cast<int>(out.glyphs.size());
        float ascent = 0, descent = 0, skip = 0;
        float x = 0;
        for (size_t i = r.begin; i < r.end; ++i) {
            char32_t cp = s[i].cp;
            if (cp == '\n' || cp == '\r') continue;
            int px = sizeOf(i);
            float kern = i > r.begin ? src.Kerning(px, s[i - 1].cp, cp) : 0;
            x += kern;
            // The source index is kept because skipped characters make glyph positions differ from
            // character positions.
            out.glyphs.push_back({cp, px, x, static_cast<int>(i)});
            x += src.Advance(cp, px);
            // Trailing spaces advance the pen but not the width, so centred and right-aligned
            // lines line up by their visible characters.
            if (!IsSpace(cp)) line.width = x;
            GlyphAtlas::FontMetrics m = src.Metrics(px);
            ascent = std::max(ascent, m.ascent);
            // Font descent is negative below the baseline; here it is stored as a positive depth.
            descent = std::max(descent, -m.descent);
            skip = std::max(skip, m.lineSkip);
        }
        if (skip == 0) {  // an empty line keeps the text's own height
            ascent = base.ascent;
            descent = -base.descent;
            skip = base.lineSkip;
        }
        line.count = static_cast<int>(out.glyphs.size()) - line.first;
        line.top = y;
        line.height = skip * st.lineSpacing;
        // The extra room of a taller line goes above the letters.
        line.baseline = y + ascent + std::max(0.0f, skip - ascent - descent) * 0.5f;
        line.descent = descent;
        y += line.height;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    }
    out.height = y;
    return out;
}

}  // namespace engine::ui
