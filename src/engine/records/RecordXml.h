/*
 * Turns a record into an XML document and back by walking it with its own Visit. RecordXml::Write
 * and Read are the entry points; WriteElement and ReadElement choose by type at compile time, and
 * for a record they hand a member writer or reader to Visit, whose members come back to the same
 * two functions. TypeName names list entries in both directions, so changing a name there makes
 * lists in existing texts read as empty. During a read XmlContext carries the place and the first
 * error, while false results stop the walk.
 */
#pragma once
// Plain records to and from XML by member name, with the same Visit as the
// JSON (fields and writable properties, in declaration order; read-only
// properties are not written). The layout is the standard serialisation of
// plain records:
//
//   <?xml version="1.0" encoding="utf-8"?><MapData xmlns:xsi=... xmlns:xsd=...>
//     <map><ArrayOfTileInfo><TileInfo><spriteName>grass</spriteName><flip>0</flip></TileInfo>...
//     <areaData><ArrayOfInt><int>0</int><int>1</int></ArrayOfInt>...</areaData>
//     <buildings>100210,40,12</buildings></MapData>
//
// (written without indentation). Each member is an element named after it;
// a list holds one element per entry named after the entry's type: "int",
// "string", "float", "boolean", a record's RecordName, "ArrayOf" + that
// name capitalised for a list of lists ("ArrayOfInt", "ArrayOfArrayOfInt").
// An empty optional or pointer member is not written and stays empty when
// read; an empty entry inside a list is written with xsi:nil="true". The
// reader ignores elements it does not know and any white space between
// elements; a number that does not parse is an error naming the member.
//
// A record used as the root or as a list entry names its element:
//   struct TileInfo {
//       static constexpr const char* RecordName = "TileInfo";
//       std::string spriteName;
//       int32_t flip = 0;
//       template <class V> void Visit(V& v) { v.Field("spriteName", spriteName); v.Field("flip", flip); }
//   };
//   std::string xml = RecordXml::Write(mapData);
//   RecordResult<MapData> back = RecordXml::Read<MapData>(xml);
#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/records/RecordPath.h"
#include "engine/records/RecordResult.h"
#include "engine/records/RecordTraits.h"

namespace engine {

// Kept apart from Record because a record used just as a member needs no name: its element bears
// the member's.
template <class T>
concept NamedRecord = Record<T> && requires {
    { T::RecordName } -> std::convertible_to<const char*>;
};

namespace xmldetail {

// Each push needs its Pop, also after a failure. The error is stored as finished text, so it
// outlasts the Pops.
class XmlContext {
public:
    // The path keeps the pointer, not a copy, so the name must stay alive until the Pop.
    void PushMember(const char* name) { path_.PushMember(name); }
    void PushIndex(size_t index) { path_.PushIndex(index); }
    void Pop() { path_.Pop(); }
    bool Fail(const std::string& what);
    const std::string& error() const { return error_; }

private:
    std::string error_;
    recorddetail::RecordPath path_;
};

// Scalar texts.
void FormatInt(std::string& out, int64_t v);
void FormatUInt(std::string& out, uint64_t v);
void FormatFloat(std::string& out, float v);
void FormatDouble(std::string& out, double v);
// After a false result out may already have changed: 12abc stores 12 and then fails. Callers
// therefore parse into a local and copy it on success.
bool ParseInt(std::string_view text, int64_t& out);
bool ParseUInt(std::string_view text, uint64_t& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseBool(std::string_view text, bool& out);
bool IsNil(const pugi::xml_node& node);
void SetNil(pugi::xml_node& node);
std::string Capitalized(std::string name);

// The element name for list entries of type T. Enums, optionals and pointers take the name of what
// they hold, so a list of optional int32_t has int entries, just like a list of int32_t.
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_enum_v<T>) {
        return TypeName<std::underlying_type_t<T>>();
    } else if constexpr (RecordInteger<T>) {
        constexpr bool s = std::is_signed_v<T>;
        // The size decides, not the C++ type, so long and long long share a name wherever both
        // have 8 bytes.
        if constexpr (sizeof(T) == 1) return s ? "byte" : "unsignedByte";
        if constexpr (sizeof(T) == 2) return s ? "short" : "unsignedShort";
        if constexpr (sizeof(T) == 4) return s ? "int" : "unsignedInt";
        if constexpr (sizeof(T) == 8) return s ? "long" : "unsignedLong";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (recorddetail::IsOptional<T>::value) {
        return TypeName<typename T::value_type>();
    } else if constexpr (recorddetail::IsSharedPtr<T>::value || recorddetail::IsUniquePtr<T>::value) {
        return TypeName<typename T::element_type>();
    } else if constexpr (recorddetail::IsVector<T>::value) {
        return "ArrayOf" + Capitalized(TypeName<typename T::value_type>());
    } else if constexpr (NamedRecord<T>) {
        return T::RecordName;
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated for a
        // type.
        static_assert(sizeof(T) == 0, "a record in a list needs a static RecordName");
    }
}

// Declared ahead because XmlMemberWriter and WriteElement call each other.
template <class T>
void WriteElement(pugi::xml_node node, const T& value);

// Appends one child per member in a single pass, so the elements follow the order of the Visit
// calls. The parent is a light handle to a node owned by the document, which must outlive the
// writer.
class XmlMemberWriter {
public:
    explicit XmlMemberWriter(pugi::xml_node parent) : parent_(parent) {}
    template <class M>
    void Field(const char* name, M& value) {
        Member(name, value);
    }
    template <class G>
    void Property(const char*, G&&) {}  // read-only: not part of the XML form
    template <class G, class S>
    void Property(const char* name, G&& get, S&&) {
        Member(name, get());
    }

private:
    template <class M>
    void Member(const char* name, const M& value) {
        if constexpr (recorddetail::IsOptional<M>::value || recorddetail::IsSharedPtr<M>::value ||
                      recorddetail::IsUniquePtr<M>::value) {
            // The reader leaves an absent member at its default, so an empty member comes back
            // empty only if its default is empty.
            if (!value) return;  // an empty member is left out
        }
        WriteElement(parent_.append_child(name), value);
    }
    pugi::xml_node parent_;
};

// Fills an element that its caller has already created and named, which is why members, list
// entries and the root can share it.
template <class T>
void WriteElement(pugi::xml_node node, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        node.append_child(pugi::node_pcdata).set_value(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T> || RecordInteger<T> || std::is_floating_point_v<T>) {
        std::string text;
        // Unsigned integers have a formatter of their own, since a uint64_t above
        // 9223372036854775807 would turn negative in FormatInt.
        if constexpr (std::is_enum_v<T>)
            FormatInt(text, static_cast<int64_t>(value));
        else if constexpr (std::is_floating_point_v<T>)
            std::is_same_v<T, float> ? FormatFloat(text, static_cast<float>(value))
                                     : FormatDouble(text, static_cast<double>(value));
        else if constexpr (std::is_signed_v<T>)
            FormatInt(text, static_cast<int64_t>(value));
        else
            FormatUInt(text, static_cast<uint64_t>(value));
        node.append_child(pugi::node_pcdata).set_value(text.c_str());
    } else if constexpr (std::is_same_v<T, std::string>) {
        // An empty string leaves the element without a text node, which reads back as an empty
        // string. pugixml escapes characters such as the ampersand when saving, so the value goes
        // in as it is.
        if (!value.empty()) node.append_child(pugi::node_pcdata).set_value(value.c_str());
    } else if constexpr (recorddetail::IsOptional<T>::value || recorddetail::IsSharedPtr<T>::value ||
                         recorddetail::IsUniquePtr<T>::value) {
        // Member drops empty members, but a list entry has to stay so that those after it keep
        // their index: the list 1, empty, 3 gives three int elements, the second marked nil.
        if (value)
            WriteElement(node, *value);
        else
            SetNil(node);
    } else if constexpr (recorddetail::IsVector<T>::value) {
        // The name comes from the type alone, so an empty list needs no special case: its element
        // simply has no children.
        std::string entryName = TypeName<typename T::value_type>();
        for (const auto& entry : value) WriteElement(node.append_child(entryName.c_str()), entry);
    } else if constexpr (Record<T>) {
        XmlMemberWriter writer(node);
        const_cast<T&>(value).Visit(writer);  // the writer only reads through Visit
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be written as XML");
    }
}

template <class T>
bool ReadElement(const pugi::xml_node& node, T& out, XmlContext& ctx);

// Looks members up by name, so the order of the elements in the text does not matter, and of
// several children with one name the first counts. An absent child leaves the value untouched.
// Visit cannot be broken off from here, so after a failure the remaining calls return at once.
class XmlMemberReader {
public:
    XmlMemberReader(pugi::xml_node element, XmlContext& ctx) : element_(element), ctx_(ctx) {}
    bool failed() const { return failed_; }
    template <class M>
    void Field(const char* name, M& value) {
        if (failed_) return;
        if (pugi::xml_node child = element_.child(name)) Assign(name, child, value);
    }
    // An element that bears the name of a read-only property is passed over like an unknown one.
    template <class G>
    void Property(const char*, G&&) {}
    // The setter runs in the middle of the walk, so it sees the fields visited before it as read
    // and the later ones still at their defaults.
    template <class G, class S>
    void Property(const char* name, G&& get, S&& set) {
        if (failed_) return;
        pugi::xml_node child = element_.child(name);
        if (!child) return;
        // Starts from the current value because a nil number or boolean leaves its target alone;
        // the setter then gets back what the getter gave. decay_t makes this a copy even if the
        // getter returns a reference.
        std::decay_t<decltype(get())> value = get();
        if (Assign(name, child, value)) set(std::move(value));
    }

private:
    template <class M>
    bool Assign(const char* name, const pugi::xml_node& child, M& value) {
        ctx_.PushMember(name);
        bool ok = ReadElement(child, value, ctx_);
        // Popped on failure too, so the path stays balanced; the error already contains the
        // member's place.
        ctx_.Pop();
        // Plain assignment cannot wipe out an earlier failure, as Field and Property return before
        // this once failed_ is set.
        failed_ = !ok;
        return ok;
    }
    pugi::xml_node element_;
    XmlContext& ctx_;
    bool failed_ = false;
};

// On failure out keeps its old value and ctx holds the message. Lists, records and pointed-to
// objects are built aside and moved in at the end, so a half-read value never reaches the caller.
template <class T>
bool ReadElement(const pugi::xml_node& node, T& out, XmlContext& ctx) {
    // A view into the document, valid as long as the document lives. Without a text node it is
    // empty, which a string accepts and a number or boolean refuses unless marked nil.
    std::string_view text = node.child_value();
    if constexpr (std::is_same_v<T, bool>) {
        // A plain scalar has no empty state, so nil leaves it alone: a member keeps its default,
        // and a new list entry stays at false or zero.
        if (IsNil(node)) return true;
        if (!ParseBool(text, out)) return ctx.Fail("\"" + std::string(text) + "\" is not true or false");
        return true;
    } else if constexpr (std::is_enum_v<T> || RecordInteger<T>) {
        if (IsNil(node)) return true;
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
        using Limits = std::numeric_limits<Int>;
        if constexpr (std::is_signed_v<Int>) {
            int64_t v = 0;
            // Parsing in 64 bits and checking the target's range afterwards catches overflow: 200
            // for an int8_t parses, exceeds 127 and becomes an error instead of -56.
            if (!ParseInt(text, v) || v < static_cast<int64_t>(Limits::min()) ||
                v > static_cast<int64_t>(Limits::max()))
                return ctx.Fail("\"" + std::string(text) + "\" is not a whole number in range");
            // For an enum the range is that of its underlying type, so a number without an
            // enumerator gets through and code that switches on the value must expect it.
            out = static_cast<T>(v);
        } else {
            uint64_t v = 0;
            if (!ParseUInt(text, v) || v > static_cast<uint64_t>(Limits::max()))
                return ctx.Fail("\"" + std::string(text) + "\" is not a whole number in range");
            out = static_cast<T>(v);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (IsNil(node)) return true;
        double v = 0;
        if (!ParseDouble(text, v)) return ctx.Fail("\"" + std::string(text) + "\" is not a number");
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // The text is taken untrimmed. Nil needs no branch, since a nil element without text gives
        // the empty string.
        out.assign(text.data(), text.size());
        return true;
    } else if constexpr (recorddetail::IsOptional<T>::value) {
        // Only nil empties an optional. An element that is there but has no text goes on to the
        // inner type: an optional string then holds an empty text, while an optional integer is an
        // error.
        if (IsNil(node)) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadElement(node, value, ctx)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (recorddetail::IsSharedPtr<T>::value || recorddetail::IsUniquePtr<T>::value) {
        using Element = typename T::element_type;
        if (IsNil(node)) {
            out.reset();
            return true;
        }
        // A new object is made instead of filling the old one, so other owners of a shared pointer
        // see no change and members absent from the text get the defaults of Element.
        T fresh;
        if constexpr (recorddetail::IsSharedPtr<T>::value)
            fresh = std::make_shared<Element>();
        else
            fresh = std::make_unique<Element>();
        if (!ReadElement(node, *fresh, ctx)) return false;
        out = std::move(fresh);
        return true;
    } else if constexpr (recorddetail::IsVector<T>::value) {
        // Must be the same name the writer uses. Children with other names are skipped and do not
        // count in the index.
        std::string entryName = TypeName<typename T::value_type>();
        T items;
        size_t index = 0;
        for (pugi::xml_node child = node.child(entryName.c_str()); child;
             child = child.next_sibling(entryName.c_str())) {
            items.emplace_back();
            // Nested lists stack their indexes: a bad flip in the fourth tile of the first inner
            // list of map is reported at map[0][3].flip.
            ctx.PushIndex(index++);
            bool ok = ReadElement(child, items.back(), ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        // Replaces the old list rather than adding to it, so an element without matching children
        // empties a list that had default entries.
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        // Begins with the defaults of T, not with what out held, so values the enclosing record
        // had preset in it are lost once its element is present. Nil gives a record of pure
        // defaults.
        T fresh{};
        if (!IsNil(node)) {
            XmlMemberReader reader(node, ctx);
            fresh.Visit(reader);
            if (reader.failed()) return false;
        }
        out = std::move(fresh);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be read from XML");
    }
}

std::string SaveDocument(const pugi::xml_document& doc);
// Loads the text; on failure returns false with the parser's message.
bool LoadDocument(pugi::xml_document& doc, std::string_view text, std::string& error);
// Expects an empty document and returns its root for the caller to fill.
pugi::xml_node PrepareRoot(pugi::xml_document& doc, const char* rootName);

}  // namespace xmldetail

// Has no state: each call works on a document of its own, and parsed values are copied out before
// that document is destroyed.
class RecordXml {
public:
    template <NamedRecord T>
    static std::string Write(const T& record) {
        pugi::xml_document doc;
        // The returned root is a handle into doc, so filling it changes the document that is saved
        // next.
        xmldetail::WriteElement(xmldetail::PrepareRoot(doc, T::RecordName), record);
        return xmldetail::SaveDocument(doc);
    }

    // The record of the root element, which must bear the record's name.
    template <NamedRecord T>
    static RecordResult<T> Read(std::string_view text) {
        // Bad content is reported through return values; the catch turns exceptions such as a
        // failed allocation, or one thrown by a record's setter, into a failed result too. Only
        // types derived from std::exception are caught.
        try {
            pugi::xml_document doc;
            std::string error;
            if (!xmldetail::LoadDocument(doc, text, error)) return RecordResult<T>::Fail(error);
            pugi::xml_node root = doc.document_element();
            // The name is compared as plain text, case and any namespace prefix included.
            if (std::string_view(root.name()) != T::RecordName)
                return RecordResult<T>::Fail("the root element is <" + std::string(root.name()) + ">, not <" +
                                             T::RecordName + ">");
            T record{};
            xmldetail::XmlContext ctx;
            // A failure returns just the error text, and the partly used record is dropped.
            if (!xmldetail::ReadElement(root, record, ctx)) return RecordResult<T>::Fail(ctx.error());
            return RecordResult<T>::Ok(std::move(record));
        } catch (const std::exception& e) {
            return RecordResult<T>::Fail(std::string("cannot read the XML: ") + e.what());
        }
    }
};

}  // namespace engine
