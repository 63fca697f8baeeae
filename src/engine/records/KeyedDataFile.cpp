/*
 * Collects the members of one flat JSON object as label and text pairs, without building a tree.
 * ReadEntries runs the SAX parser, which calls the reader for each token: a key is held until its
 * string arrives, then both are stored. A handler that returns false ends the parse and leaves its
 * reason in `error`, which becomes the failed result. The record texts themselves are not parsed
 * here.
 */
#include "engine/records/KeyedDataFile.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Takes the outer object's members as they come; any value but a string stops it.
class OuterObjectReader : public nlohmann::json_sax<Json> {
public:
    std::vector<KeyedEntry> entries;
    std::string error;

    bool null() override { return NotText("null"); }
    bool boolean(bool) override { return NotText("a boolean"); }
    bool number_integer(number_integer_t) override { return NotText("a number"); }
    bool number_unsigned(number_unsigned_t) override { return NotText("a number"); }
    bool number_float(number_float_t, const string_t&) override { return NotText("a number"); }
    bool binary(binary_t&) override { return NotText("binary data"); }
    bool string(string_t& value) override {
        if (depth_ != 1) return NotText("a text");
        // The parser has already removed the escapes, so the stored text is plain JSON. label_ may
        // be moved from because key() sets it again before the next value.
        entries.push_back(KeyedEntry{std::move(label_), std::move(value)});
        return true;
    }
    bool start_object(std::size_t) override {
        // Refusing inner objects and arrays at once keeps the reader at one level, however deeply
        // the text nests.
        if (depth_ != 0) return NotText("an object");
        depth_ = 1;
        return true;
    }
    bool key(string_t& name) override {
        label_ = std::move(name);
        return true;
    }
    bool end_object() override {
        depth_ = 2;  // done; the parser itself refuses anything after it
        return true;
    }
    bool start_array(std::size_t) override { return NotText("an array"); }
    // Not reached in a parse, since start_array has already stopped it.
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        if (!what.empty() && what[0] == '[') {
            size_t close = what.find("] ");
            if (close != std::string::npos) what.erase(0, close + 2);
        }
        error = "not valid JSON: " + what;
        return false;
    }

private:
    bool NotText(const char* found) {
        // Before the outer object opens there is no label to name, so the message speaks of the
        // whole file.
        if (depth_ == 0)
            error = std::string("the file must be one JSON object, found ") + found;
        else
            error = "member \"" + label_ + "\" must be a text holding one record, found " + found;
        return false;
    }
    // 0 before the outer object, 1 inside it, 2 after its end.
    int depth_ = 0;
    std::string label_;
};

}  // namespace

RecordResult<std::vector<KeyedEntry>> KeyedDataFile::ReadEntries(std::string_view text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
    OuterObjectReader reader;
    try {
        bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
        if (!ok) {
            // Makes sure a failure carries a message.
            if (reader.error.empty()) reader.error = "not valid JSON";
            return RecordResult<std::vector<KeyedEntry>>::Fail(reader.error);
        }
    } catch (const std::exception& e) {
        return RecordResult<std::vector<KeyedEntry>>::Fail(std::string("cannot read the file: ") + e.what());
    }
    return RecordResult<std::vector<KeyedEntry>>::Ok(std::move(reader.entries));
}

}  // namespace engine
