/*
 * Decodes pictures from a file or from memory into a pixel buffer and hands that to a new texture;
 * a failed decode is logged and gives null.
 */
#include "engine/platform/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

TexturePtr ImageDecoder::LoadFile(const std::string& path) {
    PixelBuffer px;
    if (!PixelBuffer::LoadImageFile(path, px) || px.empty()) {
        Log::Warning("image: cannot read " + path);
        return nullptr;
    }
    return Texture::FromPixels(std::move(px));
}

TexturePtr ImageDecoder::LoadBytes(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream itself, also on failure, so it is not freed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    // Whatever format was decoded, the copy below can then count on four bytes per pixel in R, G,
    // B, A order.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("image: the bytes are not a picture");
        return nullptr;
    }
    PixelBuffer px(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may include padding and differ from
    // the buffer's.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    px.data() + y * px.pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Texture::FromPixels(std::move(px));
}

bool ImageDecoder::IsImageFileName(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

}  // namespace engine
