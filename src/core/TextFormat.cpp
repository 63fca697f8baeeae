/*
 * Turns numbers into text and fills numbered placeholders in a format string.
 */
#include "core/TextFormat.h"

#include <cctype>
#include <cstdio>

namespace textformat {

std::string ToText(double d) {
    char buffer[32];
    // Keeps at most 15 significant digits, so 0.1 + 0.2 gives "0.3".
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

std::string Fill(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                index = index * 10 + static_cast<size_t>(format[j++] - '0');
            // With one argument "{0}" is replaced, while "{1}", "{}" and "{a}" are copied
            // unchanged. Inserted text is not scanned again.
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += format[i++];
    }
    return out;
}

}  // namespace textformat
