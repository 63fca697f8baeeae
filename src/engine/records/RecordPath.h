#pragma once
// Where a record reader stands in its input, for error texts: "heroes[2].level".
#include <string>
#include <vector>

namespace engine::recorddetail {

class RecordPath {
public:
    void PushMember(const char* name) { segments_.push_back(Segment{name, 0}); }
    void PushIndex(size_t index) { segments_.push_back(Segment{nullptr, index}); }
    void Pop() { segments_.pop_back(); }
    bool empty() const { return segments_.empty(); }
    // "" at the top.
    std::string Text() const {
        std::string path;
        for (const Segment& s : segments_) {
            if (s.name) {
                if (!path.empty()) path += '.';
                path += s.name;
            } else {
                path += '[' + std::to_string(s.index) + ']';
            }
        }
        return path;
    }
    // The error text for a failure at this place.
    std::string Error(const std::string& what) const {
        std::string path = Text();
        return path.empty() ? what : "member \"" + path + "\": " + what;
    }

private:
    struct Segment {
        const char* name;
        size_t index;
    };
    std::vector<Segment> segments_;
};

}  // namespace engine::recorddetail
