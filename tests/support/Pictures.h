#pragma once
// Pictures of the world for the tests of the cached map layers: the window read
// back, the same view drawn whole on a larger image (nothing of it cut at the
// window's edges, where the software renderer samples a cut stretched picture a
// little differently), and two pictures of one view compared.
//
//   testsupport::WholeView whole(*camera);            // a second camera, drawing everything each frame
//   engine::RenderSystem::RenderCameras(*engine::Engine::device());
//   auto d = testsupport::ComparePictures(testsupport::ReadWindow(), whole.Read(), 4);
//   EXPECT_EQ(d.beyondTolerance, 0) << d;
#include <ostream>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PixelBuffer.h"

namespace testsupport {

struct PictureDifference {
    int pixels = 0;           // compared
    int differing = 0;        // in any colour channel
    int beyondTolerance = 0;  // by more than the tolerance in a channel
    // Differing pixels whose colour (within the tolerance) is nowhere within a pixel
    // of them in the other picture: not a sub-pixel shift or a resampled edge.
    int unexplained = 0;
    int maxChannel = 0;  // the largest difference of a channel, 0..255
};
std::ostream& operator<<(std::ostream& out, const PictureDifference& d);

// Colour channels only; the pictures must be of one size.
PictureDifference ComparePictures(const engine::PixelBuffer& a, const engine::PixelBuffer& b, int tolerance);

// What the window shows now.
engine::PixelBuffer ReadWindow();

// A camera beside `view`, at its zoom and position, drawing into an image `margin`
// pixels larger on every side; cameras that draw into images draw every renderer
// each frame. Read gives the part the window shows. Removed with the object.
class WholeView {
public:
    explicit WholeView(const engine::Camera& view, int margin = 700);
    ~WholeView();
    WholeView(const WholeView&) = delete;
    WholeView& operator=(const WholeView&) = delete;
    // Follows the view camera's place and zoom (before the cameras draw).
    void Follow();
    engine::PixelBuffer Read() const;

private:
    const engine::Camera& view_;
    int margin_;
    engine::Handle<engine::GameObject> object_;
    engine::Camera* camera_ = nullptr;
};

}  // namespace testsupport
