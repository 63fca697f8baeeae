/*
 * Appends JSON tokens to the caller's string and scans JSON text without parsing it. Numbers are
 * formatted in a local buffer by std::to_chars, which ignores the locale, and floating ones then
 * pass through FinishNumber. String copies plain ASCII in runs and turns the rest into short
 * escapes or, through Unit, hex ones. The two scanners track quotes alike and expect the text to
 * begin outside a string.
 */
#include "engine/records/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void Unit(std::string& out, uint32_t unit) {
    char buf[6] = {'\\',
                   'u',
                   kHex[(unit >> 12) & 0xF],
                   kHex[(unit >> 8) & 0xF],
                   kHex[(unit >> 4) & 0xF],
                   kHex[unit & 0xF]};
    out.append(buf, 6);
}

// Upper-case exponent and the ".0" of whole values, as the save wants them.
void FinishNumber(std::string& out, char* begin, char* end) {
    bool pointOrExponent = false;
    for (char* p = begin; p != end; ++p) {
        // Rewritten before the test below, which therefore looks for the upper-case letter only.
        if (*p == 'e') *p = 'E';
        if (*p == '.' || *p == 'E') pointOrExponent = true;
    }
    out.append(begin, end);
    // "2" becomes "2.0" and "-0" becomes "-0.0", while "1E+20" stays as it is.
    if (!pointOrExponent) out += ".0";
}

void NotFinite(std::string& out, const char* member) {
    Log::Error(std::string("records: a number that is not finite was written as 0.0") +
               (member ? std::string(" (member \"") + member + "\")" : std::string()));
    out += "0.0";
}

// Length of the UTF-8 sequence at s[i] and its code point; 0 when the bytes are not valid UTF-8.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
    auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t min;
    // Lead bytes C0 and C1 could only begin overlong forms, and those above F4 would pass the last
    // code point, so both fall through to 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the loop inside the
    // view.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // min catches overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogate values are not
    // characters in UTF-8 either.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

void JsonText::Int(std::string& out, int64_t value) {
    // The longest 64-bit values take 20 characters, so the conversion cannot run out of room and
    // its error code needs no check.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void JsonText::UInt(std::string& out, uint64_t value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void JsonText::Float(std::string& out, float value, const char* member) {
    if (!std::isfinite(value)) return NotFinite(out, member);
    char buf[40];
    // The general format drops trailing zeros, so 2.0f arrives as "2" and relies on FinishNumber
    // for its ".0".
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 15);
    FinishNumber(out, buf, r.ptr);
}

void JsonText::Double(std::string& out, double value, const char* member) {
    if (!std::isfinite(value)) return NotFinite(out, member);
    char buf[40];
    // Without a precision, to_chars picks the fewest digits that read back exactly, 17 at most,
    // which the buffer holds.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    FinishNumber(out, buf, r.ptr);
}

void JsonText::String(std::string& out, std::string_view s) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c <= 126) {
            // Plain runs are the common case: copy them in one piece.
            size_t j = i;
            while (j < s.size()) {
                auto d = static_cast<unsigned char>(s[j]);
                if (d < 32 || d > 126 || d == '"' || d == '\\') break;
                ++j;
            }
            if (j > i) {
                out.append(s.data() + i, j - i);
                i = j;
                continue;
            }
            // An empty run means the character is itself a quote or a backslash, so it needs a
            // backslash in front.
            out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            default:
                break;
        }
        if (c < 0x80) {  // other control characters and DEL
            Unit(out, c);
            ++i;
            continue;
        }
        uint32_t cp = 0;
        size_t len = DecodeUtf8(s, i, cp);
        if (len == 0) {
            Unit(out, 0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits the 20 remaining bits in two: 0x1F600 leaves 0xF600, whose upper part 0x3D
            // gives D83D and lower part 0x200 gives DE00.
            cp -= 0x10000;
            Unit(out, 0xD800 + (cp >> 10));
            Unit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            Unit(out, cp);
        }
        i += len;
    }
    out += '"';
}

// A quote as `c` is never found, because the quote test comes first.
size_t JsonText::FindOutsideStrings(std::string_view text, char c) {
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            if (ch == '\\')
                ++i;  // the escaped character cannot end the string
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Counts brackets without matching their kinds, leaving malformed text to the parser. [{"a":[]}]
// gives 3.
size_t JsonText::NestingDepth(std::string_view text) {
    bool inString = false;
    size_t depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (inString) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((ch == '}' || ch == ']') && depth > 0) {
            // A stray closing bracket at depth 0 is skipped, as the unsigned count would wrap
            // round.
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
