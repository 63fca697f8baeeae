/*
 * Turns UTF-8 text with colour and size markup into styled code points, tag-free text or runs of
 * one colour. Parse with markup on, StripTags and ColourRuns all start from Tokenize, which cuts
 * the source into byte ranges and marks the tags that have a partner. Paired tags only change the
 * current style and give no output; everything else is copied as visible text. Pairing is settled
 * before a style stack is touched, so the code that walks the tokens can pop without testing for
 * empty.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Each pass of the loop consumes at least one byte and adds one code point, so the byte count
    // is enough room.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Each continuation byte must look like 10xxxxxx and adds six bits: E2 82 AC starts as 2,
        // becomes 0x82, then 0x20AC.
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only the lead byte is skipped, so decoding picks up again at the very next byte. E2 82
        // 41 gives U+FFFD for E2, another for the stray 82, and then a normal 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The value's range picks the length, and the bits are cut into groups of six from the bottom.
// U+00E9 takes two bytes: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The casts matter: tolower is undefined for a negative char, which a byte of 0x80 or more may be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    float size = 0;
};

// Reads the tag whose text (without the angle brackets) is `body`.
Tag ReadTag(std::string_view body) {
    // Kind stays None unless the whole body is valid, and the caller then leaves the brackets and
    // body in the text. A known tag name with a bad value is therefore shown as typed.
    Tag t;
    if (EqualsNoCase(body, "/color")) {
        t.kind = TagKind::CloseColor;
    } else if (EqualsNoCase(body, "/size")) {
        t.kind = TagKind::CloseSize;
    } else if (body.size() > 6 && EqualsNoCase(body.substr(0, 6), "color=")) {
        if (RichText::ParseColor(body.substr(6), t.color)) t.kind = TagKind::OpenColor;
    } else if (body.size() > 5 && EqualsNoCase(body.substr(0, 5), "size=")) {
        std::string_view v = body.substr(5);
        float n = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must use up the whole value and lie above 0 and up to 1000, so "20" passes
        // while "20px", "0" and "1001" do not.
        if (ec == std::errc() && ptr == v.data() + v.size() && n > 0 && n <= 1000) {
            t.kind = TagKind::OpenSize;
            t.size = n;
        }
    }
    return t;
}

struct Token {
    size_t begin, end;  // byte range in the source
    Tag tag;            // kind None: plain text
    // Set by the second pass of Tokenize; a tag token that stays false is treated as text by the
    // consumers.
    bool paired = false;
};

// Splits the source into text and tags and pairs each closing tag with the open
// tag of its kind on top of the stack; whatever stays unpaired is plain text.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    size_t i = 0, textStart = 0;
    // Emits the plain text gathered since the last tag; an empty stretch, as between two adjacent
    // tags, makes no token.
    auto flushText = [&](size_t upto) {
        if (upto > textStart) tokens.push_back({textStart, upto, Tag{}, false});
    };
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                Tag t = ReadTag(s.substr(i + 1, close - i - 1));
                if (t.kind != TagKind::None) {
                    flushText(i);
                    tokens.push_back({i, close + 1, t, false});
                    i = close + 1;
                    textStart = i;
                    continue;
                }
            }
        }
        // An unrecognised '<' moves the scan by one byte only, not past its '>', so a real tag
        // that starts inside the rejected stretch is still found.
        ++i;
    }
    flushText(s.size());
    // Holds the indices of open tags still waiting for a partner, innermost last.
    std::vector<size_t> stack;
    for (size_t k = 0; k < tokens.size(); ++k) {
        TagKind kind = tokens[k].tag.kind;
        if (kind == TagKind::OpenColor || kind == TagKind::OpenSize) {
            stack.push_back(k);
        } else if (kind == TagKind::CloseColor || kind == TagKind::CloseSize) {
            TagKind want = kind == TagKind::CloseColor ? TagKind::OpenColor : TagKind::OpenSize;
            // A closing tag that does not fit the top is left unpaired and pops nothing. For the
            // order color, size, /color, /size the /color finds size on top and stays text, /size
            // pairs, and the opening color is never closed, so it is text too.
            if (!stack.empty() && tokens[stack.back()].tag.kind == want) {
                tokens[stack.back()].paired = true;
                tokens[k].paired = true;
                stack.pop_back();
            }
        }
    }
    return tokens;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so the six-digit form is opaque: #FF8000 gives 255, 128, 0, 255.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size(); k += 2) {
            int hi = HexDigit(hex[k]), lo = HexDigit(hex[k + 1]);
            // Returning before the assignment leaves the caller's colour untouched when a digit is
            // bad.
            if (hi < 0 || lo < 0) return false;
            bytes[k / 2] = hi * 16 + lo;
        }
        out = Color::FromRGBA(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                              static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
        return true;
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named kNames[] = {{"red", 0xFF0000},   {"green", 0x008000},   {"blue", 0x0000FF},
                                   {"white", 0xFFFFFF}, {"black", 0x000000},   {"yellow", 0xFFFF00},
                                   {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"grey", 0x808080},
                                   {"gray", 0x808080},  {"orange", 0xFFA500},  {"lime", 0x00FF00}};
    for (const Named& n : kNames)
        if (EqualsNoCase(v, n.name)) {
            out = Color::FromHex(n.rgb);
            return true;
        }
    return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view text, bool markup) {
    std::vector<StyledChar> out;
    if (!markup) {
        for (char32_t cp : DecodeUtf8(text)) {
            StyledChar c;
            c.cp = cp;
            out.push_back(c);
        }
        return out;
    }
    std::vector<Token> tokens = Tokenize(text);
    // The top of each stack is the style in force, so an inner tag wins and closing it brings back
    // the outer one. Colour and size nest independently.
    std::vector<Color> colors;
    std::vector<float> sizes;
    for (const Token& t : tokens) {
        if (t.paired) {
            switch (t.tag.kind) {
                case TagKind::OpenColor:
                    colors.push_back(t.tag.color);
                    break;
                case TagKind::CloseColor:
                    // Tokenize pairs a closing tag only with an earlier open one of the same kind,
                    // so the stack holds an entry here.
                    colors.pop_back();
                    break;
                case TagKind::OpenSize:
                    sizes.push_back(t.tag.size);
                    break;
                case TagKind::CloseSize:
                    sizes.pop_back();
                    break;
                case TagKind::None:
                    break;
            }
            continue;
        }
        // Unpaired tags arrive here as well and take the style of the text around them.
        for (char32_t cp : DecodeUtf8(text.substr(t.begin, t.end - t.begin))) {
            StyledChar c;
            c.cp = cp;
            if (!colors.empty()) {
                c.hasColor = true;
                c.color = colors.back();
            }
            if (!sizes.empty()) c.size = sizes.back();
            out.push_back(c);
        }
    }
    return out;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // Bytes are copied without decoding, so a broken UTF-8 sequence passes through unchanged.
    for (const Token& t : Tokenize(text))
        if (!t.paired) out.append(text.substr(t.begin, t.end - t.begin));
    return out;
}

std::vector<ColouredRun> RichText::ColourRuns(std::string_view text) {
    std::vector<ColouredRun> out;
    std::vector<Color> colors;
    for (const Token& t : Tokenize(text)) {
        if (t.paired) {
            if (t.tag.kind == TagKind::OpenColor) colors.push_back(t.tag.color);
            if (t.tag.kind == TagKind::CloseColor) colors.pop_back();
            continue;
        }
        // The run is a view into the caller's text and must not outlive it. Paired size tags also
        // end a token, so neighbouring runs can have the same colour.
        ColouredRun run{text.substr(t.begin, t.end - t.begin), !colors.empty(), Color()};
        if (run.hasColor) run.color = colors.back();
        out.push_back(run);
    }
    return out;
}

}  // namespace engine::ui
