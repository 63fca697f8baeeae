#pragma once
// A scene dump the headless game wrote, read back by path: each object's text,
// whether it is active and its screen rectangle. A dump that is missing or
// broken reads as an empty scene, so the checks on it fail by name.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class SceneDump {
public:
    explicit SceneDump(const std::filesystem::path& file);

    std::map<std::string, std::string> texts;         // every object's text, shown or not
    std::map<std::string, bool> active;               // by path
    std::map<std::string, std::vector<float>> rects;  // x, y, w, h on the screen
    std::vector<std::string> paths;                   // in the dump's order

    bool Has(const std::string& path) const { return active.count(path) > 0; }
    bool Shows(const std::string& path) const { return Has(path) && active.at(path); }
    // The object's text; "<none>" without one.
    std::string Text(const std::string& path) const;
    // Whether any shown object's text starts with `start`.
    bool AnyTextStartsWith(const std::string& start) const;
    // The centre of an object's screen rectangle; far off screen without one.
    std::pair<float, float> Centre(const std::string& path) const;
};

}  // namespace testsupport
