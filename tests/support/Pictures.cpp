/*
 * Compares pictures pixel by pixel and reads them back from the window or from a larger image
 * around it. ComparePictures separates plain differences from those that a shift of one pixel
 * cannot explain. WholeView draws a view with a margin on every side through a second camera: call
 * Follow after the view moves or zooms, let a frame be drawn, then Read cuts out the window's
 * part.
 */
#include "support/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GraphicsDevice.h"

namespace testsupport {

using engine::PixelBuffer;

std::ostream& operator<<(std::ostream& out, const PictureDifference& d) {
    return out << d.differing << " of " << d.pixels << " pixels differ, " << d.beyondTolerance
               << " beyond the tolerance, " << d.unexplained << " unexplained, largest by " << d.maxChannel;
}

namespace {
// The largest difference of the first three channels; the fourth is ignored.
int ChannelDifference(const uint8_t* p, const uint8_t* q) {
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// Searches the pixel and its eight neighbours, leaving out those beyond the picture's edge.
bool NearbyMatch(const PixelBuffer& other, int x, int y, const uint8_t* colour, int tolerance) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= other.width() || yy >= other.height()) continue;
            if (ChannelDifference(colour, other.data() + yy * other.pitch() + xx * 4) <= tolerance)
                return true;
        }
    return false;
}
}  // namespace

PictureDifference ComparePictures(const PixelBuffer& a, const PixelBuffer& b, int tolerance) {
    PictureDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        // Pictures of different sizes count as wholly different; the minimum of 1 keeps an empty
        // one from looking equal.
        d.pixels = d.differing = d.beyondTolerance = d.unexplained = std::max(a.width() * a.height(), 1);
        d.maxChannel = 255;
        return d;
    }
    d.pixels = a.width() * a.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint8_t* p = a.data() + y * a.pitch() + x * 4;
            const uint8_t* q = b.data() + y * b.pitch() + x * 4;
            int diff = ChannelDifference(p, q);
            if (diff == 0) continue;
            ++d.differing;
            d.maxChannel = std::max(d.maxChannel, diff);
            if (diff > tolerance) ++d.beyondTolerance;
            // Both directions are needed. A thin line found only in `b` is missed by the first
            // check, since the background of `a` still lies beside the line in `b`; the second
            // finds no line colour in `a`. A pixel within the tolerance matches at its own place
            // and is never unexplained.
            if (!NearbyMatch(b, x, y, p, tolerance) || !NearbyMatch(a, x, y, q, tolerance)) ++d.unexplained;
        }
    return d;
}

PixelBuffer ReadWindow() {
    engine::GraphicsDevice* device = engine::Engine::device();
    PixelBuffer px;
    device->SetRenderTarget(nullptr);
    device->ReadPixels(px);
    return px;
}

// The view is kept by reference and must outlive this object.
WholeView::WholeView(const engine::Camera& view, int margin) : view_(view), margin_(margin) {
    engine::GameObject* o = engine::GameObject::Create("WholeViewCamera");
    object_ = o;
    camera_ = o->AddComponent<engine::Camera>();
    camera_->targetTexture =
        engine::Texture::CreateRenderTarget(view.pixelWidth() + 2 * margin, view.pixelHeight() + 2 * margin);
    camera_->cullingMask = view.cullingMask;
    camera_->backgroundColor = view.backgroundColor;
    camera_->depth = view.depth - 1;
    Follow();
}

WholeView::~WholeView() {
    if (engine::GameObject* o = object_.Get()) engine::GameObject::DestroyImmediate(o);
}

void WholeView::Follow() {
    camera_->gameObject()->SetPosition(view_.gameObject()->position());
    // The same pixels per world unit on the taller image.
    camera_->orthographicSize = view_.orthographicSize * static_cast<float>(camera_->pixelHeight()) /
                                static_cast<float>(view_.pixelHeight());
}

PixelBuffer WholeView::Read() const {
    engine::GraphicsDevice* device = engine::Engine::device();
    PixelBuffer big;
    device->SetRenderTarget(camera_->targetTexture);
    device->ReadPixels(big);
    device->SetRenderTarget(nullptr);
    // Both cameras stand on whole pixels of the world: where the window's corner is in the image.
    const engine::Vector3 p = view_.gameObject()->position();
    const float ppu = 1.0f / view_.UnitsPerPixel();
    auto corner = [&](float half, float along) { return std::round(half - along * ppu); };
    // Each corner is rounded by itself before the subtraction. At p.x = 0, a 640 pixel window with
    // a margin of 100 gives 420 - 320 = 100 columns to skip.
    int dx =
        static_cast<int>(corner(camera_->pixelWidth() * 0.5f, p.x) - corner(view_.pixelWidth() * 0.5f, p.x));
    // The sign of y is turned because image rows run downwards.
    int dy = static_cast<int>(corner(camera_->pixelHeight() * 0.5f, -p.y) -
                              corner(view_.pixelHeight() * 0.5f, -p.y));
    PixelBuffer out(view_.pixelWidth(), view_.pixelHeight());
    for (int y = 0; y < out.height(); ++y)
        std::copy_n(big.data() + (y + dy) * big.pitch() + dx * 4, out.pitch(), out.data() + y * out.pitch());
    return out;
}

}  // namespace testsupport
