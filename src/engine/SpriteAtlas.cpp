/*
 * Packs images into shared pages by shelves: they go left to right in a row, and the next row
 * starts below the tallest image of the last. Only the newest page takes more images, so gaps in
 * earlier pages stay empty. Each sprite keeps its page's texture and its own pixel rectangle
 * within it.
 */
#include "engine/SpriteAtlas.h"

namespace engine {

SpritePtr SpriteAtlas::Add(const std::string& name, const PixelBuffer& image, Vector2 pivot, Border border,
                           float ppu) {
    constexpr int kPad = 2;
    int w = image.width(), h = image.height();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->pivot = pivot;
    sprite->border = border;
    sprite->pixelsPerUnit = ppu;
    // Big images get a texture of their own.
    if (w + kPad * 2 > pageSize_ / 2 || h + kPad * 2 > pageSize_ / 2) {
        sprite->texture = Texture::FromPixels(image);
        sprite->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
        return sprite;
    }
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    // More than a test: when the width runs out it moves the page on to a new shelf, then checks
    // the height. With 2048 pixel pages, an image 100 wide at shelfX 1950 would need 2052, so it
    // starts again at x 2.
    auto fits = [&](Page& p) {
        if (p.shelfX + w + kPad > pageSize_) {
            p.shelfY += p.shelfHeight + kPad;
            p.shelfX = kPad;
            p.shelfHeight = 0;
        }
        return p.shelfY + h + kPad <= pageSize_;
    };
    if (!page || !fits(*page)) {
        Page fresh;
        fresh.texture = Texture::FromPixels(PixelBuffer(pageSize_, pageSize_));
        fresh.shelfX = kPad;
        fresh.shelfY = kPad;
        pages_.push_back(std::move(fresh));
        page = &pages_.back();
    }
    PixelBuffer& px = page->texture->pixels();
    for (int y = 0; y < h; ++y)
        std::copy_n(image.data() + y * image.pitch(), w * 4,
                    px.data() + (page->shelfY + y) * px.pitch() + page->shelfX * 4);
    page->texture->MarkDirty();
    sprite->texture = page->texture;
    sprite->rect = Rect(static_cast<float>(page->shelfX), static_cast<float>(page->shelfY),
                        static_cast<float>(w), static_cast<float>(h));
    page->shelfX += w + kPad;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return sprite;
}

}  // namespace engine
