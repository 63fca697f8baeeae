#pragma once
// Packaged resources by name: sprites from assets/ when a file ships,
// otherwise generated placeholder art; texts from assets/. Everything is cached.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/SpriteAtlas.h"
#include "engine/Texture.h"

namespace engine {

class Resources {
public:
    static void SetAssetsRoot(const std::string& dir);
    static const std::string& AssetsRoot();
    // A name is usable as a resource path when it stays inside assets/.
    static bool IsSafeName(const std::string& name);

    // The sprite of that name: "<assets>/<name>.png" when it exists, else placeholder art.
    static SpritePtr LoadSprite(const std::string& name);
    // Only a shipped file; null when there is none.
    static SpritePtr LoadSpriteFile(const std::string& name);
    // Names a sprite the game packages as placeholder art ("Sprites/walls/map_b_wall_1_L_1"),
    // so folder listings know it although no file ships.
    static void DeclareSprite(const std::string& path);
    // Every packaged sprite directly in a folder, as full paths in name order: the
    // ".png" files shipped there and the declared sprites.
    static std::vector<std::string> ListSprites(const std::string& folder);
    // A text resource: "<assets>/<path>" as it is, or with ".txt", ".json" or ".xml"; nullopt when absent.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::string> ResolveFile(const std::string& path);
    static size_t CachedSpriteCount();
    static void ClearCache();
    static SpriteAtlas& Atlas();

private:
    struct State {
        std::string root;
        std::map<std::string, SpritePtr> sprites;
        SpriteAtlas atlas;
        std::set<std::string> declared;
    };
    static State& S();
};

}  // namespace engine
