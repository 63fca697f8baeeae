#pragma once
// What the record readers and writers know about member types. A record is
// any class with a `template <class V> void Visit(V& v)` that names its
// members (see RecordJson.h for the full example).
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
namespace recorddetail {

// Visits nothing; only used to ask whether a type declares its members.
struct ProbeVisitor {
    template <class T>
    void Field(const char*, T&) {}
    template <class G>
    void Property(const char*, G&&) {}
    template <class G, class S>
    void Property(const char*, G&&, S&&) {}
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

}  // namespace recorddetail

// A class that lists its members through Visit.
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, recorddetail::ProbeVisitor& v) {
    t.Visit(v);
};

// Integers other than bool (and other than the character types).
template <class T>
concept RecordInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

}  // namespace engine
