#pragma once
// The answer of a record reader: the record, or the text of what was wrong.
//
//   auto r = RecordJson::Read<GameData>(text);
//   if (!r) { Log::Error("save: " + r.error()); ... }
//   GameData city = std::move(*r);
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Success or an error text, for operations that give nothing else back.
class RecordStatus {
public:
    RecordStatus() = default;
    static RecordStatus Ok() { return RecordStatus(); }
    static RecordStatus Fail(std::string error) {
        RecordStatus s;
        s.failed_ = true;
        s.error_ = std::move(error);
        return s;
    }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

template <class T>
class RecordResult {
public:
    static RecordResult Ok(T value) {
        RecordResult r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static RecordResult Fail(std::string error) {
        RecordResult r;
        r.error_ = std::move(error);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Empty when ok().
    const std::string& error() const { return error_; }
    RecordStatus status() const { return ok() ? RecordStatus::Ok() : RecordStatus::Fail(error_); }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    RecordResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace engine
