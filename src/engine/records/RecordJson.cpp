/*
 * Parses text into an ordered JSON tree and words the errors, turning exceptions into failed
 * results. ReadInto and ReadAs both get their tree from Parse, so its depth limit covers every
 * read that starts from text.
 */
#include "engine/records/RecordJson.h"

namespace engine {

RecordResult<nlohmann::ordered_json> RecordJson::Parse(std::string_view text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
    // Measured by a flat scan, before any tree exists: 256 levels pass, 257 fail.
    if (JsonText::NestingDepth(text) > JsonText::kMaxNesting)
        return RecordResult<nlohmann::ordered_json>::Fail(
            "not a record: nested more than " + std::to_string(JsonText::kMaxNesting) + " levels deep");
    try {
        return RecordResult<nlohmann::ordered_json>::Ok(
            nlohmann::ordered_json::parse(text.begin(), text.end()));
    } catch (const nlohmann::ordered_json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 4: ..." without the tag.
        std::string what = e.what();
        if (!what.empty() && what[0] == '[') {
            size_t close = what.find("] ");
            if (close != std::string::npos) what.erase(0, close + 2);
        }
        return RecordResult<nlohmann::ordered_json>::Fail("not valid JSON: " + what);
    } catch (const std::exception& e) {
        return RecordResult<nlohmann::ordered_json>::Fail(std::string("cannot read the JSON: ") + e.what());
    }
}

std::string RecordJson::Expected(const char* what, const nlohmann::ordered_json& found) {
    return std::string("expected ") + what + ", found " + found.type_name();
}

}  // namespace engine
