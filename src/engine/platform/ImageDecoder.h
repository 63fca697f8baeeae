#pragma once
// Pictures from files or bytes (PNG, JPEG, BMP) decoded into textures at the
// picture's own size.
#include <string>

#include "engine/Texture.h"

namespace engine {

class ImageDecoder {
public:
    // Null (logged) when the file is missing or not a picture.
    static TexturePtr LoadFile(const std::string& path);
    static TexturePtr LoadBytes(const std::string& bytes);
    static bool IsImageFileName(const std::string& name);
};

}  // namespace engine
