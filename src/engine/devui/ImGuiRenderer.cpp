/*
 * Replays ImGui's finished draw data on the same SDL renderer the engine draws with. The engine's
 * pending batch goes out first, then each command is clipped and drawn in list order, so later
 * windows cover earlier ones. Renderer scale and clip are shared with the engine, so both are put
 * back at the end.
 */
#include "engine/devui/ImGuiRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>

#include "engine/GraphicsDevice.h"
#include "engine/Texture.h"

namespace engine {

void ImGuiRenderer::RenderDrawData(const ImDrawData* data, GraphicsDevice& device) {
    SDL_Renderer* renderer = device.native();
    if (!renderer || !data || data->CmdListsCount == 0) return;
    const float sx = data->FramebufferScale.x, sy = data->FramebufferScale.y;
    const int fbWidth = static_cast<int>(data->DisplaySize.x * sx);
    const int fbHeight = static_cast<int>(data->DisplaySize.y * sy);
    if (fbWidth <= 0 || fbHeight <= 0) return;

    device.Flush();  // the engine's own batch goes first
    auto previousClip = device.clip();
    // ImGui works in window points; the renderer scale turns them into drawable pixels.
    SDL_RenderSetScale(renderer, sx, sy);
    const ImVec2 origin = data->DisplayPos;

    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a real function, so it
                // must be compared and skipped, not called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            float x0 = std::max(0.0f, cmd.ClipRect.x - origin.x),
                  y0 = std::max(0.0f, cmd.ClipRect.y - origin.y);
            float x1 = std::min(data->DisplaySize.x, cmd.ClipRect.z - origin.x);
            float y1 = std::min(data->DisplaySize.y, cmd.ClipRect.w - origin.y);
            if (x1 <= x0 || y1 <= y0) continue;
            // The half added before the cast rounds the size to the nearest point: x0 10 and x1
            // 20.6 give a width of 11.
            SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 0.5f),
                          static_cast<int>(y1 - y0 + 0.5f)};
            SDL_RenderSetClipRect(renderer, &clip);

            // A command's indices count from its VtxOffset, so the vertex pointer and the vertex
            // count below both start there.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            const char* base = reinterpret_cast<const char*>(v);
            auto* texture = static_cast<Texture*>(cmd.TextureId);
            SDL_Texture* native = texture ? texture->Native() : nullptr;
            SDL_RenderGeometryRaw(
                renderer, native, reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos)),
                sizeof(ImDrawVert), reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col)),
                sizeof(ImDrawVert), reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv)),
                sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // SDL multiplies a clip rectangle by the scale in force when it is set, so the scale returns
    // to 1 first.
    SDL_RenderSetScale(renderer, 1, 1);
    device.SetClip(previousClip);
}

}  // namespace engine
