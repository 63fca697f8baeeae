#pragma once
// Packs many small images into a few large textures, so sprites that share a
// page are drawn together in one call.
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace engine {

class SpriteAtlas {
public:
    explicit SpriteAtlas(int pageSize = 2048) : pageSize_(pageSize) {}
    // Copies the image into a page and gives a sprite of it.
    SpritePtr Add(const std::string& name, const PixelBuffer& image, Vector2 pivot = {0.5f, 0.5f},
                  Border border = {}, float pixelsPerUnit = 100);
    size_t pageCount() const { return pages_.size(); }
    const TexturePtr& page(size_t i) const { return pages_[i].texture; }
    void Clear() { pages_.clear(); }

private:
    struct Page {
        TexturePtr texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    int pageSize_;
    std::vector<Page> pages_;
};

}  // namespace engine
