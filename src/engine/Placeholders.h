#pragma once
// Generated art for every sprite the game asks for that does not ship as a
// file. The game registers rules (a name pattern -> shape, size, colour);
// other names get a labelled card in a colour from a stable hash of the name.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "engine/Texture.h"

namespace engine {

enum class PlaceholderShape {
    Card,     // rounded card with a label: the default
    Tile,     // flat isometric diamond (2:1)
    Block,    // isometric building block with a roof
    Icon,     // square icon with initials inside a frame
    Frame,    // a quality frame: the border only
    Figure,   // a little person
    Tree,     // trunk and round crown
    Circle,   // disc
    Panel,    // window panel with a border (drawn sliced)
    Button,   // raised button (drawn sliced)
    Bar,      // flat bar (drawn sliced): fills and gauges
    Diamond,  // a gem
    Arrow,    // pointing right
    Wall,     // a wall segment on the isometric grid
};

struct PlaceholderStyle {
    PlaceholderShape shape = PlaceholderShape::Card;
    int width = 96, height = 96;
    Color color{0, 0, 0, 0};  // alpha 0: colour from the name's hash
    Vector2 pivot{0.5f, 0.5f};
    std::string label;  // empty: made from the name; "-": none
    Border border;      // for sliced shapes; zero picks a sensible one
    float pixelsPerUnit = 100;
    // Set: paints the picture itself (the game's own drawn art) into the empty
    // buffer, with the style's colour or the name's; the shape is then ignored.
    std::function<void(PixelBuffer& px, Color base)> painter;
};

// Shorthand for the common fields.
inline PlaceholderStyle MakeStyle(PlaceholderShape shape, int width, int height, Color color = {0, 0, 0, 0},
                                  Vector2 pivot = {0.5f, 0.5f}, std::string label = "") {
    PlaceholderStyle s;
    s.shape = shape;
    s.width = width;
    s.height = height;
    s.color = color;
    s.pivot = pivot;
    s.label = std::move(label);
    return s;
}

class Placeholders {
public:
    // Names matching `pattern` ("*" any run, "?" one character, matched against the
    // whole name) get `style`. Rules are tried in the order they were added.
    static void AddRule(const std::string& pattern, PlaceholderStyle style);
    static void ClearRules();
    static PlaceholderStyle StyleFor(const std::string& name);
    // True when a rule matches the name (the game made art for it on purpose).
    static bool HasRule(const std::string& name);
    static PixelBuffer Paint(const std::string& name, const PlaceholderStyle& style);
    // A stable, pleasant colour for a name.
    static Color ColorFor(const std::string& name);
    // Short label from a name: "icon_1001" -> "I1001", "build_BankHouse" -> "BH", "Bank" -> "Ba".
    static std::string LabelFor(const std::string& name);
    static bool Matches(const std::string& pattern, const std::string& name);

private:
    struct Rule {
        std::string pattern;
        PlaceholderStyle style;
    };
    static std::vector<Rule>& Rules();
};

}  // namespace engine
