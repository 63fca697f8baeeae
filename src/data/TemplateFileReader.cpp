/*
 * Fetches the text of data files and builds the error messages that the reading templates in the
 * header return.
 */
#include "data/TemplateFileReader.h"

#include "data/FileTools.h"

using engine::RecordResult;
using engine::RecordStatus;

RecordResult<std::string> TemplateFileReader::ReadText(const std::string& fileName) {
    auto text = FileTools::GetFile(fileName);
    if (!text) return RecordResult<std::string>::Fail(fileName + ": the data file is missing");
    return RecordResult<std::string>::Ok(std::move(*text));
}

RecordStatus TemplateFileReader::FileError(const std::string& fileName, const std::string& error) {
    return RecordStatus::Fail(fileName + ": " + error);
}

RecordStatus TemplateFileReader::RecordError(const std::string& fileName, const std::string& record,
                                             const std::string& error) {
    return RecordStatus::Fail(fileName + ", record " + record + ": " + error);
}

// A record refused by the strict read may still be valid JSON, so it is parsed again just to find
// its key: {"id":105,"nmae":"x"} gives 105. Text that does not parse, or a key that is neither an
// integer nor a string, falls back to the label.
std::string TemplateFileReader::NameUnread(const engine::KeyedEntry& entry, const char* keyName) {
    auto tree = engine::RecordJson::Parse(entry.text);
    if (tree && tree->is_object()) {
        auto it = tree->find(keyName);
        if (it != tree->end() && it->is_number_integer()) return std::to_string(it->get<int64_t>());
        if (it != tree->end() && it->is_string()) return it->get<std::string>();
    }
    return "\"" + entry.label + "\"";
}
