#pragma once
// Draws ImGui's triangle lists with the SDL renderer (SDL_RenderGeometryRaw
// straight from ImGui's vertex buffers), clipped per command. Texture ids are
// engine::Texture pointers.
struct ImDrawData;

namespace engine {

class GraphicsDevice;

class ImGuiRenderer {
public:
    static void RenderDrawData(const ImDrawData* data, GraphicsDevice& device);
};

}  // namespace engine
