#include "engine/GraphicsDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"

namespace engine {

GraphicsDevice* GraphicsDevice::current_ = nullptr;

GraphicsDevice::~GraphicsDevice() { Shutdown(); }

bool GraphicsDevice::Init(const Options& o) {
    Shutdown();
    if (o.headless) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("graphics: SDL video init failed: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!o.headless) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!window_) {
        Log::Error(std::string("graphics: cannot open a window: ") + SDL_GetError());
        return false;
    }
    Uint32 rflags = o.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (!o.headless && o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    rflags |= SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_ && !o.headless) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("graphics: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    float ddpi = 0;
    if (!o.headless && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        dpi_ = ddpi;
    else
        dpi_ = 160;
    static uint64_t nextGeneration = 1;
    generation_ = nextGeneration++;
    current_ = this;
    RefreshSize();
    return true;
}

void GraphicsDevice::Shutdown() {
    if (current_ == this) {
        Flush();
        current_ = nullptr;
    }
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

void GraphicsDevice::RefreshSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

int GraphicsDevice::targetWidth() const { return target_ ? target_->width() : width_; }
int GraphicsDevice::targetHeight() const { return target_ ? target_->height() : height_; }

void GraphicsDevice::Clear(Color c) {
    Flush();
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(renderer_);
}

void GraphicsDevice::SetRenderTarget(const TexturePtr& target) {
    Flush();
    target_ = target;
    SDL_SetRenderTarget(renderer_, target ? target->Native() : nullptr);
    SetClip(std::nullopt);
}

void GraphicsDevice::SetClip(std::optional<Rect> clip) {
    Flush();
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y),
               std::max(0, static_cast<int>(clip->width)), std::max(0, static_cast<int>(clip->height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void GraphicsDevice::FillRect(Rect r, Color c) {
    Vector2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    Vector2 uvs[4] = {};
    DrawQuad(nullptr, corners, uvs, c);
}

namespace {
SDL_Rect WholePixels(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::floor(r.xMax())), y1 = static_cast<int>(std::floor(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void GraphicsDevice::FillOpaque(Rect r, Color c) {
    if (!renderer_) return;
    Flush();
    SDL_Rect rect = WholePixels(r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void GraphicsDevice::CopyTexture(Texture& texture, Rect source, Rect dest, bool blend) {
    if (!renderer_) return;
    Flush();
    SDL_Texture* tex = texture.Native();
    if (!tex) return;
    SDL_Rect src = WholePixels(source), dst = WholePixels(dest);
    SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tex, &src, &dst);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void GraphicsDevice::DrawQuad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    if (!renderer_) return;
    if (batchOpen_ && texture != batchTexture_) Flush();
    batchTexture_ = texture;
    batchOpen_ = true;
    int base = static_cast<int>(batchVertices_.size());
    for (int i = 0; i < 4; ++i) batchVertices_.push_back({corners[i], color, uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(base + i);
    if (batchVertices_.size() > 60000) Flush();
}

void GraphicsDevice::DrawTriangles(Texture* texture, const DeviceVertex* v, int count, const int* idx,
                                   int ni) {
    if (!renderer_ || count <= 0) return;
    if (batchOpen_ && texture != batchTexture_) Flush();
    batchTexture_ = texture;
    batchOpen_ = true;
    int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), v, v + count);
    if (idx && ni > 0) {
        for (int i = 0; i < ni; ++i) batchIndices_.push_back(base + idx[i]);
    } else {
        for (int i = 0; i < count; ++i) batchIndices_.push_back(base + i);
    }
}

namespace {

// The software renderer fills a textured triangle in 32-bit integers: once its
// doubled area (in half pixels) times its largest texel coordinate passes 2^31
// the sums wrap, and it draws garbage or reads outside the texture (a full-
// screen picture, or a big one far into an atlas page). Such triangles are cut
// into four at their edges' midpoints until they are safe; the texture mapping
// is linear, so the pieces draw the same picture.
bool TooBigForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float tw, float th) {
    double area2 = std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                            static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 1;
    for (const SDL_Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::abs(static_cast<double>(v->tex_coord.x) * tw) + 1,
                          std::abs(static_cast<double>(v->tex_coord.y) * th) + 1});
    return area2 * 4 * texel > 1073741824.0;  // half the limit, for rounding
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    return m;
}

void AddSplit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
              float tw, float th, int depth) {
    if (depth >= 8 || !TooBigForSoftware(a, b, c, tw, th)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    AddSplit(out, a, ab, ca, tw, th, depth + 1);
    AddSplit(out, ab, b, bc, tw, th, depth + 1);
    AddSplit(out, ca, bc, c, tw, th, depth + 1);
    AddSplit(out, ab, bc, ca, tw, th, depth + 1);
}

// Whether two triangles are what the software renderer takes for one upright rectangle
// and copies as a picture: they share two corners, the top-left and the bottom-right
// ones (with any other diagonal it fills two triangles), in one colour, with texture
// columns within the texture. Such a pair never overflows, whatever its size.
bool CopiedAsRectangle(const std::vector<SDL_Vertex>& v, const int* a, const int* b) {
    int shared[2], nShared = 0, other[2], nOther = 0;
    for (int i = 0; i < 3; ++i) {
        bool inB = a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
        if (inB && nShared < 2)
            shared[nShared++] = a[i];
        else if (!inB && nOther < 2)
            other[nOther++] = a[i];
    }
    for (int j = 0; j < 3; ++j)
        if (b[j] != a[0] && b[j] != a[1] && b[j] != a[2] && nOther < 2) other[nOther++] = b[j];
    if (nShared != 2 || nOther != 2) return false;
    const SDL_FPoint &p = v[shared[0]].position, &q = v[shared[1]].position;
    const SDL_FPoint& tl = p.x < q.x ? p : q;
    const SDL_FPoint& br = p.x < q.x ? q : p;
    if (!(tl.x < br.x && tl.y < br.y)) return false;  // the shared diagonal runs top-left to bottom-right
    const SDL_FPoint &r = v[other[0]].position, &t = v[other[1]].position;
    bool upright = (r.x == br.x && r.y == tl.y && t.x == tl.x && t.y == br.y) ||
                   (r.x == tl.x && r.y == br.y && t.x == br.x && t.y == tl.y);
    if (!upright) return false;
    const SDL_Color& c0 = v[shared[0]].color;
    for (int k : {shared[0], shared[1], other[0], other[1]}) {
        const SDL_Vertex& c = v[k];
        if (c.color.r != c0.r || c.color.g != c0.g || c.color.b != c0.b || c.color.a != c0.a) return false;
        if (c.tex_coord.x < 0 || c.tex_coord.x > 1) return false;
    }
    return true;
}

// Whether the renderer's copy of two triangles as an upright rectangle would show their
// picture: it takes the picture from the texture coordinates of the top-left and the
// bottom-right corner alone, so the other two must take their column from one of those
// and their row from the other. A quarter-turned picture on an upright quad does not.
bool CopyShowsThePicture(const std::vector<SDL_Vertex>& v, const int* a, const int* b) {
    int corner[4], n = 0, shared = 0;
    for (int i = 0; i < 3; ++i) corner[n++] = a[i];
    for (int j = 0; j < 3; ++j) {
        if (b[j] == a[0] || b[j] == a[1] || b[j] == a[2])
            ++shared;
        else if (n < 4)
            corner[n++] = b[j];
    }
    if (shared != 2 || n != 4) return true;  // not a quad the renderer would take for one
    float x0 = v[corner[0]].position.x, x1 = x0, y0 = v[corner[0]].position.y, y1 = y0;
    for (int k : corner) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
    }
    const SDL_Vertex *tl = nullptr, *br = nullptr;
    for (int k : corner) {
        const SDL_FPoint& p = v[k].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return true;  // not upright: never copied
        if (p.x == x0 && p.y == y0) tl = &v[k];
        if (p.x == x1 && p.y == y1) br = &v[k];
    }
    if (!tl || !br) return true;
    for (int k : corner) {
        const SDL_Vertex& c = v[k];
        if (c.tex_coord.x != (c.position.x == x0 ? tl : br)->tex_coord.x ||
            c.tex_coord.y != (c.position.y == y0 ? tl : br)->tex_coord.y)
            return false;
    }
    return true;
}

}  // namespace

void GraphicsDevice::Flush() {
    if (!batchOpen_ || batchVertices_.empty() || !renderer_) {
        batchVertices_.clear();
        batchIndices_.clear();
        batchOpen_ = false;
        return;
    }
    SDL_Texture* tex = batchTexture_ ? batchTexture_->Native() : nullptr;
    std::vector<SDL_Vertex> sv(batchVertices_.size());
    for (size_t i = 0; i < batchVertices_.size(); ++i) {
        const DeviceVertex& d = batchVertices_[i];
        sv[i].position = {d.position.x, d.position.y};
        sv[i].color = {d.color.R8(), d.color.G8(), d.color.B8(), d.color.A8()};
        sv[i].tex_coord = {d.uv.x, d.uv.y};
    }
    bool drawn = false;
    if (software_ && tex) {
        // The renderer looks for rectangles among each two triangles in a row that share two
        // corners; where its copy would not show their picture, the second gets corners of its own.
        for (size_t t = 1; t < batchIndices_.size() / 3; ++t) {
            int* k = &batchIndices_[t * 3];
            if (CopyShowsThePicture(sv, &batchIndices_[(t - 1) * 3], k)) continue;
            for (int i = 0; i < 3; ++i) {
                sv.push_back(sv[k[i]]);
                k[i] = static_cast<int>(sv.size()) - 1;
            }
        }
        float tw = static_cast<float>(batchTexture_->width()),
              th = static_cast<float>(batchTexture_->height());
        // Only the triangles the renderer fills as triangles and that are too big are cut,
        // each piece with corners of its own after the batch's vertices; the rest keep theirs,
        // so the renderer still takes each upright quad for a rectangle and copies it (fast,
        // and never overflowing). Whether a sprite is cut then never depends on what else
        // shares its batch (a cached chunk holds fewer sprites than the whole view).
        const size_t triangles = batchIndices_.size() / 3;
        std::vector<char> copied(triangles, 0);
        // The pairs as the renderer walks them: a pair taken for a rectangle starts afresh.
        for (size_t t = 1, prev = 0, open = 1; t < triangles; ++t) {
            if (open && CopiedAsRectangle(sv, &batchIndices_[prev * 3], &batchIndices_[t * 3])) {
                copied[prev] = copied[t] = 1;
                open = 0;
                continue;
            }
            prev = t;
            open = 1;
        }
        bool split = false;
        for (size_t t = 0; t < triangles && !split; ++t)
            split = !copied[t] && TooBigForSoftware(sv[batchIndices_[t * 3]], sv[batchIndices_[t * 3 + 1]],
                                                    sv[batchIndices_[t * 3 + 2]], tw, th);
        if (split) {
            std::vector<SDL_Vertex> pieces;
            std::vector<int> order;
            order.reserve(batchIndices_.size());
            for (size_t t = 0; t < triangles; ++t) {
                const int* k = &batchIndices_[t * 3];
                if (copied[t] || !TooBigForSoftware(sv[k[0]], sv[k[1]], sv[k[2]], tw, th)) {
                    order.insert(order.end(), {k[0], k[1], k[2]});
                    continue;
                }
                pieces.clear();
                AddSplit(pieces, sv[k[0]], sv[k[1]], sv[k[2]], tw, th, 0);
                for (const SDL_Vertex& v : pieces) {
                    order.push_back(static_cast<int>(sv.size()));
                    sv.push_back(v);
                }
            }
            SDL_RenderGeometry(renderer_, tex, sv.data(), static_cast<int>(sv.size()), order.data(),
                               static_cast<int>(order.size()));
            drawn = true;
        }
    }
    if (!drawn && !(batchTexture_ && !tex))
        SDL_RenderGeometry(renderer_, tex, sv.data(), static_cast<int>(sv.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
    batchOpen_ = false;
    batchTexture_ = nullptr;
}

bool GraphicsDevice::ReadPixels(PixelBuffer& out) {
    if (!renderer_) return false;
    Flush();
    int w = targetWidth(), h = targetHeight();
    out = PixelBuffer(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0) {
        Log::Error(std::string("graphics: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool GraphicsDevice::SaveScreenshot(const std::string& path) {
    PixelBuffer px;
    if (!ReadPixels(px)) return false;
    // The window has no alpha to speak of: write it opaque.
    for (int y = 0; y < px.height(); ++y)
        for (int x = 0; x < px.width(); ++x) px.data()[(y * px.width() + x) * 4 + 3] = 255;
    if (!px.SavePNG(path)) {
        Log::Error("graphics: cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    Log::Info("screenshot: " + path);
    return true;
}

void GraphicsDevice::Present() {
    Flush();
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
