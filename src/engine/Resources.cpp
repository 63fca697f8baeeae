/*
 * Finds sprites and texts by name under one assets root. LoadSprite answers from its cache first,
 * then from a PNG on disk, and paints a placeholder when neither yields a sprite. File sprites and
 * painted ones go into the same atlas and take their pivot and scale from the same style rules.
 * Names are checked before they are joined to the root, and the root, cache, atlas and declared
 * names share one static state.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Placeholders.h"

namespace engine {

Resources::State& Resources::S() {
    // Built on the first call, so static initialisers elsewhere can call in without depending on
    // the order in which files are initialised.
    static State s{QUORVANE_DEFAULT_ASSETS_DIR, {}, SpriteAtlas(2048), {}};
    return s;
}

void Resources::SetAssetsRoot(const std::string& dir) { S().root = dir; }
const std::string& Resources::AssetsRoot() { return S().root; }
SpriteAtlas& Resources::Atlas() { return S().atlas; }

// Looks at the text only, not the disk. Whole parts are compared, so "a/../b" is refused while
// "a..b" passes.
bool Resources::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    std::stringstream ss(name);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> Resources::ResolveFile(const std::string& path) {
    if (!IsSafeName(path)) return std::nullopt;
    namespace fs = std::filesystem;
    // The bare path comes first, so an exact file name wins. For "intro" with both intro.txt and
    // intro.json present, the text file is returned.
    for (const char* ext : {"", ".txt", ".json", ".xml", ".png"}) {
        fs::path p = fs::path(S().root) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

SpritePtr Resources::LoadSpriteFile(const std::string& name) {
    if (!IsSafeName(name)) return nullptr;
    std::filesystem::path p = std::filesystem::path(S().root) / (name + ".png");
    std::error_code ec;
    // With an error_code a failed query gives false instead of throwing, so it counts as a missing
    // file.
    if (!std::filesystem::is_regular_file(p, ec)) return nullptr;
    PixelBuffer px;
    if (!PixelBuffer::LoadImageFile(p.string(), px)) {
        Log::Warning("resources: cannot read image " + p.string());
        return nullptr;
    }
    PlaceholderStyle style = Placeholders::StyleFor(name);  // pivot and border follow the rules too
    return S().atlas.Add(name, px, style.pivot, style.border, style.pixelsPerUnit);
}

SpritePtr Resources::LoadSprite(const std::string& name) {
    State& s = S();
    auto it = s.sprites.find(name);
    if (it != s.sprites.end()) return it->second;
    SpritePtr sprite = LoadSpriteFile(name);
    // An unsafe name, a missing file and an unreadable image all arrive here as null and get a
    // placeholder.
    if (!sprite) {
        PlaceholderStyle style = Placeholders::StyleFor(name);
        PixelBuffer px = Placeholders::Paint(name, style);
        Border border = style.border;
        if (border.IsZero() &&
            (style.shape == PlaceholderShape::Panel || style.shape == PlaceholderShape::Button ||
             style.shape == PlaceholderShape::Bar)) {
            // Takes 30% of the shorter side, so a 200 by 100 style gets 30 on each edge and keeps
            // a middle part to stretch.
            float b = std::min(style.width, style.height) * 0.3f;
            border = {b, b, b, b};
        }
        sprite = s.atlas.Add(name, px, style.pivot, border, style.pixelsPerUnit);
    }
    // Placeholders are cached as well, so a file added later is not seen until ClearCache.
    s.sprites[name] = sprite;
    return sprite;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = ResolveFile(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    // An empty file yields an empty string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

void Resources::DeclareSprite(const std::string& path) {
    if (IsSafeName(path)) S().declared.insert(path);
}

std::vector<std::string> Resources::ListSprites(const std::string& folder) {
    std::string prefix = folder;
    // The closing slash keeps "Sprites/wall" from matching "Sprites/walls/a".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // A set merges names that are both declared and shipped, and gives the sorted order.
    std::set<std::string> names;
    for (const std::string& d : S().declared)
        if (d.compare(0, prefix.size(), prefix) == 0 && d.find('/', prefix.size()) == std::string::npos)
            names.insert(d);
    if (IsSafeName(folder)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        // A folder that does not exist sets ec and gives an empty range, leaving just the declared
        // names.
        for (const auto& entry : fs::directory_iterator(fs::path(S().root) / folder, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".png")
                names.insert(prefix + entry.path().stem().string());
    }
    return {names.begin(), names.end()};
}

size_t Resources::CachedSpriteCount() { return S().sprites.size(); }

// The root and the declared names survive, so listings still show declared sprites afterwards.
void Resources::ClearCache() {
    S().sprites.clear();
    S().atlas.Clear();
}

}  // namespace engine
