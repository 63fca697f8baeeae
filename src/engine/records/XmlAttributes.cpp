/*
 * Reads typed values out of pugixml elements. The number getters keep the cases apart: absent or
 * blank text gives 0, while text that fails to parse gives nullopt. Only Has tells an absent
 * attribute from a written 0.
 */
#include "engine/records/XmlAttributes.h"

#include <cmath>
#include <limits>

#include "engine/records/RecordXml.h"

namespace engine {
namespace {

bool Blank(const char* text) {
    // Empty text never enters the loop, so it counts as blank.
    for (const char* p = text; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    return true;
}

}  // namespace

std::optional<int32_t> XmlAttributes::GetInt(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a || Blank(a.value())) return 0;
    int64_t v = 0;
    // Parsing into 64 bits first lets the range test see an oversized value: 3000000000 fits v but
    // exceeds 2147483647, so it gives nullopt instead of wrapping.
    if (!xmldetail::ParseInt(a.value(), v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

std::optional<float> XmlAttributes::GetFloat(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a || Blank(a.value())) return 0.0f;
    double v = 0;
    if (!xmldetail::ParseDouble(a.value(), v) || !std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

std::string XmlAttributes::GetString(const pugi::xml_node& element, const char* name) {
    pugi::xml_attribute a = element.attribute(name);
    return a ? std::string(a.value()) : std::string();
}

bool XmlAttributes::Has(const pugi::xml_node& element, const char* name) {
    return static_cast<bool>(element.attribute(name));
}

}  // namespace engine
