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
    if (strict_ || path_.empty()) return Fail(what);
    ++mismatches_;
    Log::Warning("records: member \"" + Path() + "\": " + what + "; it keeps its default");
    return true;
}

bool ReadContext::UnknownMember(const std::string& name) {
    std::string path = Path();
    if (error_.empty()) error_ = "unknown member \"" + (path.empty() ? name : path + "." + name) + "\"";
    return false;
}

bool ReadContext::ReadOnly() { return Fail("a read-only value cannot be set"); }

}  // namespace recorddetail
}  // namespace engine
