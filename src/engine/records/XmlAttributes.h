#pragma once
// Attributes of XML elements with the defaults the game's XML readers want:
// a missing or empty attribute reads as 0 or the empty text.
//
//   auto id = XmlAttributes::GetInt(step, "id");     // std::optional<int32_t>
//   if (!id) return Fail("step id is not a number");
//   std::string text = XmlAttributes::GetString(step, "text");
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace engine {

class XmlAttributes {
public:
    // The attribute as a decimal 32-bit integer (surrounding white space and a
    // sign allowed); 0 when it is missing or empty; nullopt when its text is
    // not such a number.
    static std::optional<int32_t> GetInt(const pugi::xml_node& element, const char* name);
    // The same for a decimal number with an optional fraction and exponent.
    static std::optional<float> GetFloat(const pugi::xml_node& element, const char* name);
    // The attribute's text; the empty text when it is missing.
    static std::string GetString(const pugi::xml_node& element, const char* name);
    static bool Has(const pugi::xml_node& element, const char* name);
};

}  // namespace engine
