#pragma once
// The readers' walk over a record (used through RecordJson::Read and
// ReadStrict). The JSON is parsed by nlohmann-json into an ordered tree; the
// record's Visit then takes its members from it by name.
//
// Save mode (lenient): members missing from the text keep their defaults,
// members the record lacks are ignored, read-only properties are dropped,
// null resets a text, list or record, a value of the wrong kind keeps the
// default and leaves a warning in the log. A reader that collects repairs
// gets, instead of the warnings, a line for each value it defaulted and each
// member it ignored (null for a plain text, list or record included, which
// the game never writes).
// Data mode (strict): a member the record lacks, a read-only property or a
// value of the wrong kind is an error naming the member.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/records/RecordPath.h"
#include "engine/records/RecordTraits.h"

namespace engine {
namespace recorddetail {

using Json = nlohmann::ordered_json;

class ReadContext {
public:
    explicit ReadContext(bool strict) : strict_(strict) {}
    bool strict() const { return strict_; }
    const std::string& error() const { return error_; }

    void PushMember(const char* name) { path_.PushMember(name); }
    void PushIndex(size_t index) { path_.PushIndex(index); }
    void Pop() { path_.Pop(); }

    // Records an error at the current member; always false.
    bool Fail(const std::string& what);
    // A value of another kind than the member's. Strict, or at the top of the
    // text: an error (false). Otherwise a warning, the member keeps its value (true).
    bool Mismatch(const char* expected, const Json& found);
    bool UnknownMember(const std::string& name);
    bool ReadOnly();
    // Save mode: a member the record lacks, ignored; noted when repairs are collected.
    void IgnoredMember(const std::string& name);
    // Save mode: null where the game never writes one (a plain text, list or record), read as empty.
    void NullForPlain();
    // How many values were kept back as the wrong kind so far (save mode).
    size_t mismatches() const { return mismatches_; }
    // Save mode: collect what the read had to default or drop here, one "member: what" a
    // line, instead of logging a warning for each.
    void CollectRepairs(std::vector<std::string>* repairs) { repairs_ = repairs; }
    bool collectsRepairs() const { return repairs_ != nullptr; }
    // "heroes[2].level", or "" at the top.
    std::string Path() const;

private:
    bool strict_;
    size_t mismatches_ = 0;
    std::vector<std::string>* repairs_ = nullptr;
    std::string error_;
    RecordPath path_;
};

template <class T>
bool ReadJsonValue(const Json& node, T& out, ReadContext& ctx);

// Assigns the members of one JSON object to a record, in one of the two passes.
class JsonMemberReader {
public:
    JsonMemberReader(const Json::object_t& object, ReadContext& ctx, bool properties, size_t& cursor,
                     size_t& matched)
        : object_(object), ctx_(ctx), properties_(properties), cursor_(cursor), matched_(matched) {}
    bool failed() const { return failed_; }

    template <class M>
    void Field(const char* name, M& value) {
        if (properties_ || failed_) return;
        if (const Json* node = Find(name)) Assign(name, *node, value);
    }
    // Read-only: the value is dropped (strict mode refuses it).
    template <class G>
    void Property(const char* name, G&&) {
        if (!properties_ || failed_) return;
        if (Find(name) && ctx_.strict()) {
            ctx_.PushMember(name);
            failed_ = !ctx_.ReadOnly();
            ctx_.Pop();
        }
    }
    template <class G, class S>
    void Property(const char* name, G&& get, S&& set) {
        if (!properties_ || failed_) return;
        const Json* node = Find(name);
        if (!node) return;
        std::decay_t<decltype(get())> value = get();
        size_t before = ctx_.mismatches();
        if (Assign(name, *node, value) && ctx_.mismatches() == before) set(std::move(value));
    }

private:
    // Members usually come in declaration order: try the next one first.
    const Json* Find(const char* name) {
        auto begin = object_.begin();
        size_t n = object_.size();
        if (cursor_ < n && begin[static_cast<ptrdiff_t>(cursor_)].first == name) {
            ++matched_;
            return &begin[static_cast<ptrdiff_t>(cursor_++)].second;
        }
        for (size_t i = 0; i < n; ++i) {
            if (begin[static_cast<ptrdiff_t>(i)].first == name) {
                ++matched_;
                cursor_ = i + 1;
                return &begin[static_cast<ptrdiff_t>(i)].second;
            }
        }
        return nullptr;
    }
    template <class M>
    bool Assign(const char* name, const Json& node, M& value) {
        ctx_.PushMember(name);
        bool ok = ReadJsonValue(node, value, ctx_);
        ctx_.Pop();
        if (!ok) failed_ = true;
        return ok;
    }

    const Json::object_t& object_;
    ReadContext& ctx_;
    bool properties_;
    size_t& cursor_;
    size_t& matched_;
    bool failed_ = false;
};

// Answers whether a record declares a member of that name.
class MemberNameFinder {
public:
    explicit MemberNameFinder(const std::string& name) : name_(name) {}
    bool found() const { return found_; }
    template <class M>
    void Field(const char* name, M&) {
        found_ = found_ || name_ == name;
    }
    template <class G>
    void Property(const char* name, G&&) {
        found_ = found_ || name_ == name;
    }
    template <class G, class S>
    void Property(const char* name, G&&, S&&) {
        found_ = found_ || name_ == name;
    }

private:
    const std::string& name_;
    bool found_ = false;
};

template <class T>
bool ReadRecordMembers(const Json& node, T& record, ReadContext& ctx) {
    const auto& object = node.get_ref<const Json::object_t&>();
    size_t cursor = 0, matched = 0;
    JsonMemberReader properties(object, ctx, true, cursor, matched);
    record.Visit(properties);
    if (properties.failed()) return false;
    JsonMemberReader fields(object, ctx, false, cursor, matched);
    record.Visit(fields);
    if (fields.failed()) return false;
    if (matched < object.size() && (ctx.strict() || ctx.collectsRepairs())) {
        for (const auto& [key, value] : object) {
            MemberNameFinder finder(key);
            record.Visit(finder);
            if (finder.found()) continue;
            if (ctx.strict()) return ctx.UnknownMember(key);
            ctx.IgnoredMember(key);
        }
    }
    return true;
}

template <class T>
bool ReadInteger(const Json& node, T& out, ReadContext& ctx) {
    using Limits = std::numeric_limits<T>;
    if (node.is_number_unsigned()) {
        auto v = node.get<uint64_t>();
        if (v <= static_cast<uint64_t>(Limits::max())) {
            out = static_cast<T>(v);
            return true;
        }
    } else if (node.is_number_integer()) {
        auto v = node.get<int64_t>();
        if (v >= static_cast<int64_t>(Limits::min()) &&
            (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max()))) {
            out = static_cast<T>(v);
            return true;
        }
    } else if (node.is_number_float()) {
        // 3.0 is a whole number too; 2.5 and out-of-range values are not.
        double d = node.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(Limits::min()) &&
            d <= static_cast<double>(Limits::max()) && d < 18446744073709551616.0) {
            out = static_cast<T>(d);
            return true;
        }
    }
    return ctx.Mismatch("a whole number in range", node);
}

template <class T>
bool ReadJsonValue(const Json& node, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) return ctx.Mismatch("true or false", node);
        out = node.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        size_t before = ctx.mismatches();
        if (!ReadInteger(node, raw, ctx)) return false;
        if (ctx.mismatches() == before) out = static_cast<T>(raw);
        return true;
    } else if constexpr (RecordInteger<T>) {
        return ReadInteger(node, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!node.is_number()) return ctx.Mismatch("a number", node);
        double d = node.get<double>();
        if (std::is_same_v<T, float> && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            return ctx.Mismatch("a number in the range of a float", node);
        out = static_cast<T>(d);  // to the nearest single-precision value
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.is_null()) {
            ctx.NullForPlain();
            out.clear();
            return true;
        }
        if (!node.is_string()) return ctx.Mismatch("a text", node);
        out = node.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (node.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        size_t before = ctx.mismatches();
        if (!ReadJsonValue(node, value, ctx)) return false;
        if (ctx.mismatches() == before) out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using Element = typename T::element_type;
        if (node.is_null()) {
            out.reset();
            return true;
        }
        if (!node.is_object()) return ctx.Mismatch("an object", node);
        T fresh;
        if constexpr (IsSharedPtr<T>::value)
            fresh = std::make_shared<Element>();
        else
            fresh = std::make_unique<Element>();
        if (!ReadRecordMembers(node, *fresh, ctx)) return false;
        out = std::move(fresh);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (node.is_null()) {
            ctx.NullForPlain();
            out.clear();
            return true;
        }
        if (!node.is_array()) return ctx.Mismatch("an array", node);
        T items;
        items.reserve(node.size());
        size_t index = 0;
        for (const Json& element : node) {
            items.emplace_back();
            ctx.PushIndex(index++);
            bool ok = ReadJsonValue(element, items.back(), ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        if (node.is_null()) {
            ctx.NullForPlain();
            out = T{};
            return true;
        }
        if (!node.is_object()) return ctx.Mismatch("an object", node);
        // A nested record is made new from its own defaults, as at the top.
        T fresh{};
        if (!ReadRecordMembers(node, fresh, ctx)) return false;
        out = std::move(fresh);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be read from record JSON");
    }
}

}  // namespace recorddetail
}  // namespace engine
