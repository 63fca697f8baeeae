/*
 * Appends a record to one string as compact JSON, choosing the form of each value from its type at
 * compile time. WriteJsonValue opens an object and hands a JsonMemberWriter to the record's Visit,
 * whose members come back to WriteJsonValue, so nested records and lists need no code of their
 * own.
 */
#pragma once
// The save writer's walk over a record (used through RecordJson::Write).
// Every record is written in two passes over its Visit: first the
// properties, then the fields, each in declaration order.
#include <string>
#include <type_traits>

#include "engine/records/JsonText.h"
#include "engine/records/RecordTraits.h"

namespace engine {
namespace recorddetail {

template <class T>
void WriteJsonValue(std::string& out, const T& value, const char* member);

// One instance serves one pass and ignores the calls meant for the other. The comma flag belongs
// to the enclosing object and is held by reference.
class JsonMemberWriter {
public:
    JsonMemberWriter(std::string& out, bool properties, bool& first)
        : out_(out), properties_(properties), first_(first) {}

    template <class M>
    void Field(const char* name, M& value) {
        if (!properties_) Member(name, value);
    }
    template <class G>
    void Property(const char* name, G&& get) {
        if (properties_) Member(name, get());
    }
    template <class G, class S>
    void Property(const char* name, G&& get, S&&) {
        if (properties_) Member(name, get());
    }

private:
    template <class M>
    void Member(const char* name, const M& value) {
        // The flag carries over from the property pass, so the first field after a property still
        // gets its comma.
        if (!first_) out_ += ',';
        first_ = false;
        JsonText::String(out_, name);
        out_ += ':';
        WriteJsonValue(out_, value, name);
    }

    std::string& out_;
    bool properties_;
    bool& first_;
};

template <class T>
void WriteJsonValue(std::string& out, const T& value, const char* member) {
    if constexpr (std::is_same_v<T, bool>) {
        JsonText::Bool(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored as numbers: an enumerator can be renamed freely, but renumbering
        // changes what existing saves mean.
        JsonText::Int(out, static_cast<int64_t>(value));
    } else if constexpr (RecordInteger<T>) {
        if constexpr (std::is_signed_v<T>)
            JsonText::Int(out, static_cast<int64_t>(value));
        else
            JsonText::UInt(out, static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        JsonText::Float(out, value, member);
    } else if constexpr (std::is_same_v<T, double>) {
        JsonText::Double(out, value, member);
    } else if constexpr (std::is_same_v<T, std::string>) {
        JsonText::String(out, value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        // An empty optional or pointer still has its key, with null as the value, which the reader
        // turns back into an empty one.
        if (value)
            WriteJsonValue(out, *value, member);
        else
            JsonText::Null(out);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            // Entries have no name of their own, so they pass on that of the list's member.
            WriteJsonValue(out, element, member);
        }
        out += ']';
    } else if constexpr (Record<T>) {
        // Visit is declared non-const so that one function serves reading and
        // writing; the writer only reads through it.
        T& record = const_cast<T&>(value);
        out += '{';
        bool first = true;
        JsonMemberWriter properties(out, true, first);
        record.Visit(properties);
        JsonMemberWriter fields(out, false, first);
        record.Visit(fields);
        out += '}';
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be written as record JSON");
    }
}

}  // namespace recorddetail
}  // namespace engine
