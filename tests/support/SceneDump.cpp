/*
 * Reads the dump once, in the constructor, into maps keyed by path; the lookups answer from these.
 */
#include "support/SceneDump.h"

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace testsupport {

SceneDump::SceneDump(const std::filesystem::path& file) {
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(file), nullptr, false);
    // The parse is told not to throw, so broken text, or the empty text of a file that is not
    // there, arrives as a discarded value and the maps stay empty.
    if (dump.is_discarded() || !dump.contains("objects")) return;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        paths.push_back(path);
        // If two objects share a path, the map keeps the later state, while the list of paths
        // holds both.
        active[path] = o["active"];
        if (o.contains("text") && o["text"].is_string()) texts[path] = o["text"];
        if (o.contains("rect") && o["rect"].is_array()) rects[path] = o["rect"].get<std::vector<float>>();
    }
}

std::string SceneDump::Text(const std::string& path) const {
    auto t = texts.find(path);
    return t == texts.end() ? "<none>" : t->second;
}

bool SceneDump::AnyTextStartsWith(const std::string& start) const {
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    for (const auto& [path, text] : texts)
        if (text.rfind(start, 0) == 0 && Shows(path)) return true;
    return false;
}

std::pair<float, float> SceneDump::Centre(const std::string& path) const {
    auto r = rects.find(path);
    if (r == rects.end()) return {-1e6f, -1e6f};
    return {r->second[0] + r->second[2] / 2, r->second[1] + r->second[3] / 2};
}

}  // namespace testsupport
