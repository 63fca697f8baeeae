#pragma once
// Rich-text markup of UI texts: <color=#RRGGBB>, <color=#RRGGBBAA> (or a
// colour name) and <size=N>, nested. A tag that is not one of these, or that
// is not closed in order, is shown as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// UTF-8 to code points (a broken sequence gives U+FFFD) and back.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

struct StyledChar {
    char32_t cp = 0;
    float size = 0;  // 0: the text's own size; otherwise reference units
    bool hasColor = false;
    Color color;
};

// A stretch of visible text in one colour; the bytes as they stand in the source.
struct ColouredRun {
    std::string_view text;
    bool hasColor = false;
    Color color;
};

class RichText {
public:
    // The characters to show with their style. With `markup` false every
    // character is shown as it is.
    static std::vector<StyledChar> Parse(std::string_view text, bool markup = true);
    // The visible text: the markup taken out, unknown tags kept.
    static std::string StripTags(std::string_view text);
    // The visible text in runs of one colour (sizes left out), for plain-text outputs
    // such as a terminal.
    static std::vector<ColouredRun> ColourRuns(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow,
    // cyan, magenta, grey, orange); false when it is none of these.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine::ui
