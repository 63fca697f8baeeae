#pragma once
// Cached map layers. What the static renderers draw (RendererComponent::SetStatic:
// ground, roads, trees, walls, buildings) is drawn once into square chunks of the
// world's pixel grid at the camera's zoom, kept in textures between frames, and
// copied to the view each frame; only the chunks in sight are copied. A chunk is
// drawn again when a static renderer over it changes (moves, shows, hides, takes
// another sprite or colour), when the game says its area changed (Invalidate), or
// when the zoom moves beyond what a stretched copy stands in for. Panning only copies.
//
// The picture is the one drawing everything each frame gives: a chunk holds the
// camera's background and every static renderer over it in draw order, each piece
// drawn whole (never cut at the chunk's edge), and the camera stands on whole pixels.
// A moving renderer that sorts above every static one is drawn over the chunks; one
// that sorts between static ones is drawn with them into its chunks, for that frame
// only. The setting "render.cacheMap" (on by default) switches the cache; off, every
// renderer is drawn each frame as before.
//
//   renderer->SetStatic(true);                 // when the map object is made
//   StaticLayerCache::Invalidate(cellArea);    // a change the renderers cannot show
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Camera;
class GraphicsDevice;
class RendererComponent;

class StaticLayerCache {
public:
    // The side of a chunk in pixels at a zoom: larger close in, where one building is as
    // big as a small chunk and drawing it whole for each chunk it crosses would cost more.
    static int ChunkPixels(float pixelsPerUnit);
    // Chunks kept per camera (the view and what was seen last around it): about 32 MB.
    static int ChunkBudget(int chunkPixels);
    // While the zoom keeps changing, chunks of another zoom up to this ratio are stretched.
    static constexpr float kStretchAllowance = 1.25f;

    // The chunks showing `worldArea` are drawn again, and all of every static renderer
    // standing in it (its object's place inside the area: a building taller than its cell).
    static void Invalidate(const Rect& worldArea);
    static void InvalidateAll();
    // The setting "render.cacheMap".
    static bool enabled();

    struct FrameStats {
        int chunksShown = 0;     // copied to a view
        int chunksDrawn = 0;     // drawn again into the cache
        int chunksDirect = 0;    // drawn for this frame only: a moving renderer sorts between static ones
        int chunksKept = 0;      // held by the cache
        bool stretched = false;  // a changing zoom shown from chunks of the last one
    };
    static const FrameStats& lastFrame();

    // ---- engine use
    // Whether this camera's frame goes through the cache (window cameras that clear to
    // an opaque colour, while the cache is on).
    static bool Draws(const Camera& camera);
    // Once a drawn frame, before the cameras: finds what changed among the static renderers.
    static void BeginFrame();
    // The camera's frame: chunks, then the moving renderers. Gives the renderers drawn.
    static int DrawCamera(GraphicsDevice& device, const Camera& camera);
    // A static renderer is going away or stops being static.
    static void NoteGone(const RendererComponent& renderer);
    // Drops every chunk (the engine shuts down).
    static void Reset();
};

}  // namespace engine
