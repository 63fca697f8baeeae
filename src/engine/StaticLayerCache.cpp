#include "engine/StaticLayerCache.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GraphicsDevice.h"
#include "engine/RenderSystem.h"
#include "engine/Settings.h"
#include "engine/Texture.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr int kSmallChunk = 256, kLargeChunk = 512;
// Room around a chunk in the drawing image, so the pieces that cross the chunk's edges
// are drawn whole: a cut stretched picture samples its texels differently.
constexpr int kMargin = 640;
constexpr int64_t kBudgetBytes = 32 << 20;
// Beyond this many areas asked for between two drawn frames (an area opening), everything is
// drawn again.
constexpr size_t kMaxAsked = 256;

struct ChunkKey {
    int i = 0, j = 0;
    bool operator==(const ChunkKey&) const = default;
};
struct ChunkKeyHash {
    size_t operator()(const ChunkKey& k) const {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(k.i)) << 32) ^
                                     static_cast<uint32_t>(k.j));
    }
};

struct Chunk {
    TexturePtr texture;
    bool dirty = true;
    uint64_t lastUsed = 0;
};

// The chunks of one camera: pictures at one zoom, for one layer mask and background.
struct CameraCache {
    const Camera* camera = nullptr;
    float ppu = 0;           // the zoom the chunks were drawn at (pixels per world unit)
    int side = kSmallChunk;  // their size in pixels
    float lastPpu = 0;       // the zoom of the last drawn frame, to tell a zoom in progress
    int64_t lastFrame = -1;  // that frame's number
    uint32_t mask = 0;
    Color background;
    std::unordered_map<ChunkKey, Chunk, ChunkKeyHash> chunks;
};

// A renderer in draw order, with what the cache knows of where it draws.
struct Entry {
    RenderSystem::SortKey key;
    RendererComponent* renderer = nullptr;
    Rect bounds;
    bool bounded = false;
    int objectLayer = 0;
    bool Touches(const Rect& area) const { return !bounded || bounds.Overlaps(area); }
};

struct CacheState {
    bool on = false;
    uint64_t frame = 0;
    std::vector<Rect> dirty;  // world areas whose chunks are stale
    bool dirtyAll = false;
    std::vector<Rect> asked;  // Invalidate calls since the last drawn frame
    bool membershipChanged = true;
    std::vector<Entry> statics;  // the shown static renderers, in draw order
    std::vector<CameraCache> cameras;
    std::vector<TexturePtr> spare;
    TexturePtr scratch;
    StaticLayerCache::FrameStats stats;
};

CacheState& St() {
    static CacheState s;
    return s;
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The world rectangle of chunk (i, j) of side C at `ppu`: its pixels x in [i C, (i + 1) C)
// and y in [j C, (j + 1) C) of the grid (x * ppu, -y * ppu).
Rect ChunkArea(float ppu, int chunkSide, int i, int j) {
    float side = chunkSide / ppu;
    return {i * side, -(j + 1) * side, side, side};
}

void MarkDirty(const RendererComponent::CacheState& st, CacheState& s) {
    if (st.bounded)
        s.dirty.push_back(st.bounds);
    else
        s.dirtyAll = true;
}

void Spare(TexturePtr texture) {
    CacheState& s = St();
    if (texture && s.spare.size() < static_cast<size_t>(StaticLayerCache::ChunkBudget(texture->width())))
        s.spare.push_back(std::move(texture));
}

void DropChunks(CameraCache& cc) {
    for (auto& [key, chunk] : cc.chunks) Spare(std::move(chunk.texture));
    cc.chunks.clear();
}

void ApplyDirty(CameraCache& cc, const CacheState& s) {
    if (cc.chunks.empty() || cc.ppu <= 0) return;
    if (s.dirtyAll) {
        for (auto& [key, chunk] : cc.chunks) chunk.dirty = true;
        return;
    }
    const float pad = 2 / cc.ppu;  // pictures reach a pixel past their bounds where they are rounded
    for (const Rect& world : s.dirty) {
        Rect r = Grown(world, pad);
        const float c = static_cast<float>(cc.side);
        int i0 = static_cast<int>(std::floor(r.x * cc.ppu / c)),
            i1 = static_cast<int>(std::floor(r.xMax() * cc.ppu / c));
        int j0 = static_cast<int>(std::floor(-r.yMax() * cc.ppu / c)),
            j1 = static_cast<int>(std::floor(-r.y * cc.ppu / c));
        int64_t span = (static_cast<int64_t>(i1) - i0 + 1) * (static_cast<int64_t>(j1) - j0 + 1);
        if (span > static_cast<int64_t>(cc.chunks.size())) {
            for (auto& [key, chunk] : cc.chunks)
                if (key.i >= i0 && key.i <= i1 && key.j >= j0 && key.j <= j1) chunk.dirty = true;
        } else {
            for (int i = i0; i <= i1; ++i)
                for (int j = j0; j <= j1; ++j)
                    if (auto it = cc.chunks.find({i, j}); it != cc.chunks.end()) it->second.dirty = true;
        }
    }
}

// Compares a static renderer with what the cache last saw of it; a change dirties
// where it was and where it is now. True when it changed.
bool Scan(RendererComponent& r, CacheState& s, RendererComponent::CacheState& st) {
    if (!r.isActiveAndEnabled()) {
        if (st.known && !st.shown) return false;
        if (st.known && st.shown) MarkDirty(st, s);
        st.known = true;
        st.shown = false;
        return true;
    }
    const Affine2D& m = r.gameObject()->WorldMatrix();
    uint64_t stamp = r.DrawStamp();
    int layer = r.sortingLayerOrder(), order = r.sortingOrder, objectLayer = r.gameObject()->layer();
    float z = r.SortZ();
    if (st.known && st.shown && st.matrix == m && st.stamp == stamp && st.layer == layer &&
        st.order == order && st.z == z && st.objectLayer == objectLayer)
        return false;
    if (st.known && st.shown) MarkDirty(st, s);
    st.known = st.shown = true;
    st.matrix = m;
    st.stamp = stamp;
    st.layer = layer;
    st.order = order;
    st.objectLayer = objectLayer;
    st.z = z;
    st.bounded = r.WorldBounds(st.bounds);
    MarkDirty(st, s);
    return true;
}

TexturePtr TakeSpare(int side) {
    CacheState& s = St();
    while (!s.spare.empty()) {
        TexturePtr t = std::move(s.spare.back());
        s.spare.pop_back();
        if (t->width() == side) return t;
    }
    return Texture::CreateWindowLikeTarget(side, side);
}

// Draws chunk (i, j) of the camera's world at `ppu` into the middle of the scratch
// image: the background, then the static renderers over it and `extra` (moving ones,
// in draw order) merged in draw order. Gives the renderers drawn.
int DrawChunk(GraphicsDevice& device, const Camera& camera, float ppu, int side, int i, int j,
              const std::vector<Entry>& extra) {
    CacheState& s = St();
    if (!s.scratch)
        s.scratch = Texture::CreateWindowLikeTarget(kLargeChunk + 2 * kMargin, kLargeChunk + 2 * kMargin);
    device.SetRenderTarget(s.scratch);
    device.FillOpaque(Rect(kMargin, kMargin, static_cast<float>(side), static_cast<float>(side)),
                      camera.backgroundColor);
    const Rect area = Grown(ChunkArea(ppu, side, i, j), 1 / ppu);
    RenderContext ctx(device, camera, ppu,
                      {static_cast<float>(kMargin - i * side), static_cast<float>(kMargin - j * side)}, area);
    const uint32_t mask = camera.cullingMask;
    int drawn = 0;
    size_t e = 0;
    for (const Entry& st : s.statics) {
        if (!(mask & (1u << st.objectLayer))) continue;
        if (!st.Touches(area)) continue;
        for (; e < extra.size() && extra[e].key < st.key; ++e) {
            extra[e].renderer->Draw(ctx);
            ++drawn;
        }
        st.renderer->Draw(ctx);
        ++drawn;
    }
    for (; e < extra.size(); ++e) {
        extra[e].renderer->Draw(ctx);
        ++drawn;
    }
    device.Flush();
    return drawn;
}

}  // namespace

bool StaticLayerCache::enabled() { return Settings::GetBool("render.cacheMap", true); }

int StaticLayerCache::ChunkPixels(float pixelsPerUnit) {
    return pixelsPerUnit > 40 ? kLargeChunk : kSmallChunk;
}

int StaticLayerCache::ChunkBudget(int chunkPixels) {
    return static_cast<int>(kBudgetBytes / (4 * static_cast<int64_t>(chunkPixels) * chunkPixels));
}

void StaticLayerCache::Invalidate(const Rect& worldArea) {
    CacheState& s = St();
    if (!s.on) return;  // nothing is cached
    if (s.asked.size() >= kMaxAsked) {
        s.dirtyAll = true;
        s.asked.clear();
        return;
    }
    if (!s.dirtyAll) s.asked.push_back(worldArea);
}

void StaticLayerCache::InvalidateAll() { St().dirtyAll = true; }

const StaticLayerCache::FrameStats& StaticLayerCache::lastFrame() { return St().stats; }

bool StaticLayerCache::Draws(const Camera& camera) {
    return St().on && !camera.targetTexture && camera.clearFlags == Camera::ClearFlags::SolidColor &&
           camera.backgroundColor.a >= 1 && camera.pixelWidth() > 0 && camera.pixelHeight() > 0;
}

void StaticLayerCache::NoteGone(const RendererComponent& r) {
    CacheState& s = St();
    if (!s.on) return;
    if (r.cacheState_.known && r.cacheState_.shown) MarkDirty(r.cacheState_, s);
    s.membershipChanged = true;
}

void StaticLayerCache::Reset() {
    CacheState& s = St();
    s = CacheState{};
}

void StaticLayerCache::BeginFrame() {
    CacheState& s = St();
    if (!enabled()) {
        if (s.on) Reset();
        return;
    }
    if (!s.on) {
        // Everything is new to a cache just switched on.
        s.on = true;
        for (RendererComponent* r : RendererComponent::All())
            r->cacheState_ = RendererComponent::CacheState{};
        s.membershipChanged = true;
    }
    ++s.frame;
    s.stats = FrameStats{};

    bool changed = s.membershipChanged;
    for (RendererComponent* r : RendererComponent::All())
        if (r->isStatic() && Scan(*r, s, r->cacheState_)) changed = true;
    if (changed) {
        s.statics.clear();
        for (RendererComponent* r : RendererComponent::All()) {
            if (!r->isStatic() || !r->cacheState_.shown) continue;
            const auto& st = r->cacheState_;
            s.statics.push_back({{st.layer, st.order, st.z, r->GetInstanceID().index},
                                 r,
                                 st.bounds,
                                 st.bounded,
                                 st.objectLayer});
        }
        std::sort(s.statics.begin(), s.statics.end(),
                  [](const Entry& a, const Entry& b) { return a.key < b.key; });
        s.membershipChanged = false;
    }
    // What the game said changed: the area and whatever static stands in it (its object's
    // place inside the area; a building drawn taller than its cell). A renderer that only
    // covers the area (the whole ground in one batch) is not drawn again for it.
    for (const Rect& area : s.asked) {
        s.dirty.push_back(area);
        const Rect standing = Grown(area, 0.01f * std::max(area.width, area.height));
        for (const Entry& e : s.statics) {
            const Affine2D& m = e.renderer->cacheState_.matrix;
            if (!standing.Contains({m.tx, m.ty})) continue;
            if (e.bounded)
                s.dirty.push_back(e.bounds);
            else
                s.dirtyAll = true;
        }
    }
    s.asked.clear();

    // Caches of cameras that are gone; every other one learns what is stale.
    std::erase_if(s.cameras, [](const CameraCache& cc) {
        const auto& all = Camera::allCameras();
        return std::find(all.begin(), all.end(), cc.camera) == all.end();
    });
    for (CameraCache& cc : s.cameras) ApplyDirty(cc, s);
    s.dirty.clear();
    s.dirtyAll = false;
}

int StaticLayerCache::DrawCamera(GraphicsDevice& device, const Camera& camera) {
    CacheState& s = St();
    auto found = std::find_if(s.cameras.begin(), s.cameras.end(),
                              [&](const CameraCache& cc) { return cc.camera == &camera; });
    if (found == s.cameras.end()) {
        s.cameras.push_back({});
        found = s.cameras.end() - 1;
        found->camera = &camera;
    }
    CameraCache& cc = *found;
    if (cc.mask != camera.cullingMask || !(cc.background == camera.backgroundColor)) {
        DropChunks(cc);
        cc.mask = camera.cullingMask;
        cc.background = camera.backgroundColor;
    }
    const float ppu = 1.0f / camera.UnitsPerPixel();
    const int width = camera.pixelWidth(), height = camera.pixelHeight();
    const Rect view = camera.ViewRect();
    const uint32_t mask = camera.cullingMask;
    int drawn = 0;

    // The moving renderers in sight, in draw order, and the last static one in sight.
    std::vector<Entry> moving;
    for (RendererComponent* r : RendererComponent::All()) {
        if (r->isStatic() || !r->isActiveAndEnabled() || r->DrawsNothing()) continue;
        if (!(mask & (1u << r->gameObject()->layer()))) continue;
        Entry e{RenderSystem::KeyOf(*r), r, {}, false, r->gameObject()->layer()};
        e.bounded = r->WorldBounds(e.bounds);
        if (e.bounded && !e.bounds.Overlaps(view)) continue;
        moving.push_back(e);
    }
    std::sort(moving.begin(), moving.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    const Entry* top = nullptr;
    for (auto it = s.statics.rbegin(); it != s.statics.rend() && !top; ++it)
        if ((mask & (1u << it->objectLayer)) && it->Touches(view)) top = &*it;
    if (!top) {
        // Nothing static in sight: the frame is drawn as it always was.
        device.Clear(camera.backgroundColor);
        RenderContext ctx(device, camera);
        for (const Entry& e : moving) e.renderer->Draw(ctx);
        return static_cast<int>(moving.size());
    }
    // A moving renderer is drawn with a chunk's pieces only where something drawn into the
    // chunks sorts above it and overlaps it (a walker behind a wall); elsewhere it is drawn
    // over the copied chunks, the same picture (a walker in the street below the wall).
    // From the top down: what sorts above it among the statics in sight, and among the
    // moving ones already kept with the chunks.
    const float pad = 2 / ppu;  // pictures reach a pixel past their bounds where they are rounded
    auto overlaps = [&](const Entry& a, const Entry& b) {
        return !a.bounded || !b.bounded || Grown(a.bounds, pad).Overlaps(Grown(b.bounds, pad));
    };
    std::vector<char> kept(moving.size(), 0);
    for (size_t k = moving.size(); k-- > 0;) {
        const Entry& e = moving[k];
        if (top->key < e.key) continue;
        auto first = std::upper_bound(s.statics.begin(), s.statics.end(), e,
                                      [](const Entry& a, const Entry& b) { return a.key < b.key; });
        for (auto it = first; it != s.statics.end() && !kept[k]; ++it)
            kept[k] = (mask & (1u << it->objectLayer)) && it->Touches(view) && overlaps(*it, e);
        for (size_t j = k + 1; j < moving.size() && !kept[k]; ++j)
            kept[k] = kept[j] && overlaps(moving[j], e);
    }
    std::vector<Entry> above, between;
    for (size_t k = 0; k < moving.size(); ++k) (kept[k] ? between : above).push_back(moving[k]);

    // The zoom: a zoom in progress is shown stretched from the last one's chunks while
    // it stays close; a settled or distant zoom is drawn afresh.
    bool stretch = false;
    if (cc.ppu <= 0) {
        cc.ppu = ppu;
        cc.side = ChunkPixels(ppu);
    } else if (ppu != cc.ppu) {
        float ratio = ppu / cc.ppu;
        // In progress: it changed since the frame just before (a run drawing every Nth frame
        // only ever shows settled zooms).
        bool moving = ppu != cc.lastPpu && cc.lastFrame == Time::frameCount() - 1;
        stretch = moving && between.empty() && ratio <= kStretchAllowance && ratio >= 1 / kStretchAllowance;
        if (!stretch) {
            DropChunks(cc);
            cc.ppu = ppu;
            cc.side = ChunkPixels(ppu);
        }
    }
    cc.lastPpu = ppu;
    cc.lastFrame = Time::frameCount();
    s.stats.stretched = s.stats.stretched || stretch;

    // The view's pixel grid (as RenderContext places it) and the chunks over it.
    RenderContext screen(device, camera);
    const Vector2 off = screen.offset();
    const int side = cc.side;
    const double step = side * static_cast<double>(ppu) / cc.ppu;
    const int i0 = static_cast<int>(std::floor(-off.x / step)),
              i1 = static_cast<int>(std::ceil((width - off.x) / step)) - 1;
    const int j0 = static_cast<int>(std::floor(-off.y / step)),
              j1 = static_cast<int>(std::ceil((height - off.y) / step)) - 1;
    const TexturePtr target = camera.targetTexture;
    const Rect inner(kMargin, kMargin, static_cast<float>(side), static_cast<float>(side));
    const Rect whole(0, 0, static_cast<float>(side), static_cast<float>(side));
    std::vector<Entry> touching;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            float x0 = static_cast<float>(std::floor(i * step + off.x)),
                  x1 = static_cast<float>(std::floor((i + 1) * step + off.x));
            float y0 = static_cast<float>(std::floor(j * step + off.y)),
                  y1 = static_cast<float>(std::floor((j + 1) * step + off.y));
            const Rect onScreen(x0, y0, x1 - x0, y1 - y0);
            const Rect area = Grown(ChunkArea(cc.ppu, side, i, j), 1 / cc.ppu);
            touching.clear();
            for (const Entry& e : between)
                if (e.Touches(area)) touching.push_back(e);
            if (!touching.empty()) {
                // A moving renderer sorts between static ones here: this frame draws them together.
                drawn += DrawChunk(device, camera, cc.ppu, side, i, j, touching);
                device.SetRenderTarget(target);
                device.CopyTexture(*s.scratch, inner, onScreen, false);
                ++s.stats.chunksDirect;
                continue;
            }
            Chunk& chunk = cc.chunks[{i, j}];
            if (!chunk.texture || chunk.dirty) {
                drawn += DrawChunk(device, camera, cc.ppu, side, i, j, {});
                if (!chunk.texture) chunk.texture = TakeSpare(side);
                device.SetRenderTarget(chunk.texture);
                device.CopyTexture(*s.scratch, inner, whole, false);
                chunk.dirty = false;
                ++s.stats.chunksDrawn;
                device.SetRenderTarget(target);
            }
            device.CopyTexture(*chunk.texture, whole, onScreen, false);
            chunk.lastUsed = s.frame;
            ++s.stats.chunksShown;
        }

    // Forget the chunks seen longest ago beyond the budget.
    const size_t budget = static_cast<size_t>(ChunkBudget(side));
    if (cc.chunks.size() > budget) {
        std::vector<std::pair<uint64_t, ChunkKey>> old;
        for (const auto& [key, chunk] : cc.chunks)
            if (chunk.lastUsed != s.frame) old.emplace_back(chunk.lastUsed, key);
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, key] : old) {
            if (cc.chunks.size() <= budget) break;
            auto it = cc.chunks.find(key);
            Spare(std::move(it->second.texture));
            cc.chunks.erase(it);
        }
    }
    s.stats.chunksKept += static_cast<int>(cc.chunks.size());

    // What moves over the static picture.
    for (const Entry& e : above) {
        e.renderer->Draw(screen);
        ++drawn;
    }
    return drawn;
}

}  // namespace engine
