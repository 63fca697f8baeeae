/*
 * Keeps the place, the first error and the repair notes of one JSON read. The readers pass on the
 * bool these methods return: false ends the walk, while true lets it go on with the member's old
 * value.
 */
#include "engine/records/RecordJsonReader.h"

#include "engine/Log.h"

namespace engine {
namespace recorddetail {

std::string ReadContext::Path() const { return path_.Text(); }

bool ReadContext::Fail(const std::string& what) {
    if (error_.empty()) error_ = path_.Error(what);
    return false;
}

bool ReadContext::Mismatch(const char* expected, const Json& found) {
    std::string what = std::string("expected ") + expected + ", found " + found.type_name();
    if (found.is_primitive() && !found.is_string()) what += " " + found.dump();
    // An empty path means the root itself is of the wrong kind, so no member default could stand
    // in.
    if (strict_ || path_.empty()) return Fail(what);
    // A kept default also returns true, so callers compare this count before and after to tell it
    // from a value really read.
    ++mismatches_;
    if (repairs_)
        repairs_->push_back(Path() + ": " + what + ", read as the default");
    else
        Log::Warning("records: member \"" + Path() + "\": " + what + "; it keeps its default");
    return true;
}

void ReadContext::IgnoredMember(const std::string& name) {
    if (!repairs_) return;
    std::string path = Path();
    repairs_->push_back((path.empty() ? name : path + "." + name) +
                        ": a member the record does not have, ignored");
}

void ReadContext::NullForPlain() {
    if (repairs_ && !strict_) repairs_->push_back(Path() + ": null, read as empty");
}

bool ReadContext::UnknownMember(const std::string& name) {
    std::string path = Path();
    if (error_.empty()) error_ = "unknown member \"" + (path.empty() ? name : path + "." + name) + "\"";
    return false;
}

bool ReadContext::ReadOnly() { return Fail("a read-only value cannot be set"); }

}  // namespace recorddetail
}  // namespace engine
