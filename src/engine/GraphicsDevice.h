#pragma once
// The window and its SDL renderer. Draws textured triangles in batches: quads
// of one texture in a row go out in one call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "engine/Texture.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// One vertex in device pixels (origin top-left, y down).
struct DeviceVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

class GraphicsDevice {
public:
    struct Options {
        std::string title = "quorvane";
        int width = 1280, height = 720;
        bool headless = false;
        bool vsync = true;
    };
    GraphicsDevice() = default;
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool Init(const Options& options);
    void Shutdown();
    static GraphicsDevice* Current() { return current_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Size of what is drawn now (the target texture while one is set).
    int targetWidth() const;
    int targetHeight() const;
    uint64_t generation() const { return generation_; }
    SDL_Renderer* native() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    float dpi() const { return dpi_; }
    // Picks up a window size change.
    void RefreshSize();

    void Clear(Color c);
    void SetRenderTarget(const TexturePtr& target);  // null: the window
    // Clip to a rectangle in device pixels (top-left origin); nullopt removes it.
    void SetClip(std::optional<Rect> clip);
    std::optional<Rect> clip() const { return clip_; }
    void FillRect(Rect devicePixels, Color c);
    // Triangles of one texture (null texture: flat colour); `indices` may be empty for a plain list.
    void DrawTriangles(Texture* texture, const DeviceVertex* vertices, int count,
                       const int* indices = nullptr, int indexCount = 0);
    // A quad: corners in order top-left, top-right, bottom-right, bottom-left.
    void DrawQuad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    // Fills a rectangle of device pixels with `c` as it is, alpha included (no blending).
    void FillOpaque(Rect devicePixels, Color c);
    // Copies a rectangle of a texture's pixels to a rectangle of the target (whole pixels),
    // stretched when the sizes differ; `blend` false copies the pixels as they are.
    void CopyTexture(Texture& texture, Rect sourcePixels, Rect devicePixels, bool blend);
    void Flush();
    int drawCallsThisFrame() const { return drawCalls_; }
    void ResetFrameStats() { drawCalls_ = 0; }

    bool ReadPixels(PixelBuffer& out);
    bool SaveScreenshot(const std::string& path);
    void Present();

private:
    static GraphicsDevice* current_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
    float dpi_ = 160;
    uint64_t generation_ = 0;
    TexturePtr target_;
    std::optional<Rect> clip_;
    Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    std::vector<DeviceVertex> batchVertices_;
    std::vector<int> batchIndices_;
    bool software_ = false;  // the software renderer: big textured triangles are split (see Flush)
    int drawCalls_ = 0;
};

}  // namespace engine
