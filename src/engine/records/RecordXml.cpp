/*
 * Holds the part of the XML form that does not depend on the record type: scalar texts, the nil
 * mark and the pugixml calls. The parse functions trim white space and succeed only when the whole
 * remaining text is used; on failure they return false and the caller words the error. A save runs
 * PrepareRoot, then the element writers, then SaveDocument, and a read begins with LoadDocument.
 */
#include "engine/records/RecordXml.h"

#include <cctype>
#include <sstream>

namespace engine {
namespace xmldetail {
namespace {

// The root binds the xsi prefix to this name; without it the xsi:nil attributes would use an
// undeclared prefix, which namespace-aware parsers refuse.
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// pugixml may deliver the saved text in several chunks, so write appends instead of assigning.
class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

// Must run while the failing member is still pushed, because the path is turned into text here.
// Later errors leave the first one in place.
bool XmlContext::Fail(const std::string& what) {
    if (error_.empty()) error_ = path_.Error(what);
    return false;
}

void FormatInt(std::string& out, int64_t v) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void FormatUInt(std::string& out, uint64_t v) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

namespace {
// The XML schema's float forms: shortest round-trip digits, "NaN", "INF", "-INF", an upper-case exponent.
template <class F>
void FormatReal(std::string& out, F v) {
    if (std::isnan(v)) {
        out += "NaN";
    } else if (std::isinf(v)) {
        out += v > 0 ? "INF" : "-INF";
    } else {
        // The shortest form of a double needs at most 24 characters, as in
        // -2.2250738585072014E-308.
        char buf[40];
        char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        for (char* p = buf; p != end; ++p)
            if (*p == 'e') *p = 'E';
        out.append(buf, end);
    }
}
}  // namespace

// Keeping the float type matters: 0.1f is written as 0.1, but widened to double first it would
// become 0.10000000149011612.
void FormatFloat(std::string& out, float v) { FormatReal(out, v); }
void FormatDouble(std::string& out, double v) { FormatReal(out, v); }

bool ParseInt(std::string_view text, int64_t& out) {
    text = Trim(text);
    // from_chars takes no leading plus sign, so one is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // The pointer test refuses trailing characters: for 12abc from_chars succeeds but stops after
    // the 2.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseUInt(std::string_view text, uint64_t& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out) {
    text = Trim(text);
    if (text == "INF") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-INF") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    // from_chars would take "inf" and "nan" in any case; only the forms above are XML.
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // 1e999 fails as well, since from_chars reports it as out of range.
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// pugixml does not resolve namespaces, so the attribute is found by its literal name, with the
// prefix that PrepareRoot declares.
bool IsNil(const pugi::xml_node& node) {
    pugi::xml_attribute nil = node.attribute("xsi:nil");
    return nil && std::string_view(nil.value()) == "true";
}

void SetNil(pugi::xml_node& node) { node.append_attribute("xsi:nil").set_value("true"); }

std::string Capitalized(std::string name) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The declaration has to be appended before the root, as XML allows it only at the very start.
pugi::xml_node PrepareRoot(pugi::xml_document& doc, const char* rootName) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = doc.append_child(rootName);
    root.append_attribute("xmlns:xsi").set_value(kXsi);
    root.append_attribute("xmlns:xsd").set_value(kXsd);
    return root;
}

std::string SaveDocument(const pugi::xml_document& doc) {
    StringWriter writer;
    // Raw format adds no indentation or line breaks. The document has its own declaration node, so
    // pugixml does not add a second one.
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    // A member of a local is not moved implicitly on return, so std::move avoids a copy.
    return std::move(writer.text);
}

// The parse flag for single white space keeps a text such as two blanks when it is the element's
// only child, so blank strings survive, while white space between elements is dropped.
bool LoadDocument(pugi::xml_document& doc, std::string_view text, std::string& error) {
    // External entities and DTDs are never fetched: pugixml does not do that at all.
    pugi::xml_parse_result r = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!r) {
        error = std::string("not valid XML: ") + r.description() + " at offset " + std::to_string(r.offset);
        return false;
    }
    if (!doc.document_element()) {
        error = "not valid XML: no root element";
        return false;
    }
    return true;
}

}  // namespace xmldetail
}  // namespace engine
