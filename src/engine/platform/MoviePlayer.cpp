/*
 * Shows a timed black card in place of a movie and reports its end through a posted callback. Play
 * puts a MovieCard into the overlay list, which then drives its updates, input and drawing. Time
 * running out, a tap, Escape, Skip and a second Play all meet in End, so the callback is posted
 * from one place only.
 */
#include "engine/platform/MoviePlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/platform/Overlay.h"
#include "engine/platform/PlatformCallbacks.h"

namespace engine {
namespace {

double Now() { return Time::realtimeSinceStartupAsDouble(); }

// Times itself by real time from its construction. A negative duration counts as 0, which ends the
// card at its first Update.
class MovieCard : public Overlay {
public:
    MovieCard(std::string name, double seconds, std::function<void()> onFinished)
        : name_(std::move(name)),
          seconds_(std::max(0.0, seconds)),
          start_(Now()),
          onFinished_(std::move(onFinished)) {}
    const char* Name() const override { return "movie"; }
    const std::string& movie() const { return name_; }

    void Update() override {
        // The tiny tolerance lets a time that rounding left just under the limit count as reached.
        if (Now() - start_ >= seconds_ - 1e-9) End();
    }
    void OnInput(const InputEvent& e) override {
        // A tap anywhere skips: act on the release, so the press does not linger under the card.
        if (e.type == InputEventType::PointerUp || (e.type == InputEventType::KeyDown && e.key == "escape"))
            End();
    }
    void End() {
        // A second End, such as a tap after the time ran out, must not post the callback again.
        if (finished()) return;
        Finish();
        // Posted rather than called, so the game's code does not run in the middle of the
        // overlay's update or input handling.
        if (onFinished_) PlatformCallbacks::Post(std::move(onFinished_));
        onFinished_ = nullptr;
    }

    void Render(GraphicsDevice& device) override {
        float W = static_cast<float>(device.width()), H = static_cast<float>(device.height());
        device.FillRect(Rect(0, 0, W, H), Color::Black());
        // The drawings depend on the screen height alone, so a change of width only moves them:
        // their positions are worked out anew in each frame.
        if (!title_ || paintedH_ != Screen::height()) Paint();
        float u = overlaydraw::Unit();
        if (icon_) overlaydraw::DrawTexture(device, icon_, (W - icon_->width()) / 2, H * 0.5f - 150 * u);
        if (title_) overlaydraw::DrawTexture(device, title_, (W - title_->width()) / 2, H * 0.5f + 10 * u);
        if (hint_) overlaydraw::DrawTexture(device, hint_, (W - hint_->width()) / 2, H - 120 * u);
        // A thin progress line along the bottom edge.
        double done = seconds_ > 0 ? std::clamp((Now() - start_) / seconds_, 0.0, 1.0) : 1.0;
        // The bar keeps at least two pixels, so it stays visible on small screens.
        float bh = std::max(2.0f, 6 * u);
        device.FillRect(Rect(0, H - bh, W, bh), Color(1, 1, 1, 0.08f));
        device.FillRect(Rect(0, H - bh, std::round(W * static_cast<float>(done)), bh), Color(1, 1, 1, 0.35f));
    }

private:
    void Paint() {
        float u = overlaydraw::Unit();
        paintedH_ = Screen::height();
        // A play mark in a thin ring.
        int size = std::max(16, static_cast<int>(std::lround(120 * u)));
        PixelBuffer px(size, size);
        float c = size / 2.0f, r = size / 2.0f - 2;
        px.FillCircle(c, c, r, Color(1, 1, 1, 0.55f));
        // A black disc over the lighter one leaves the ring. At a height of 1080 the outer radius
        // is 58 and the inner 54, so the ring is 4 pixels wide.
        px.FillCircle(c, c, r - std::max(1.5f, 4 * u), Color::Black());
        float t = r * 0.42f;
        px.FillPolygon({{c - t * 0.7f, c - t}, {c + t, c}, {c - t * 0.7f, c + t}}, Color(1, 1, 1, 0.75f));
        icon_ = Texture::FromPixels(std::move(px));
        title_ = overlaydraw::Text(name_, std::max(10, static_cast<int>(std::lround(44 * u))),
                                   Color(0.9f, 0.9f, 0.9f, 1));
        hint_ = overlaydraw::Text("Tap to skip", std::max(8, static_cast<int>(std::lround(28 * u))),
                                  Color(0.6f, 0.6f, 0.6f, 1));
    }

    std::string name_;
    double seconds_;
    double start_;
    std::function<void()> onFinished_;
    int paintedH_ = 0;
    TexturePtr icon_, title_, hint_;
};

// A weak pointer, because the overlay list owns the card: once the list drops it, nothing here
// keeps it alive.
std::weak_ptr<MovieCard>& Current() {
    static std::weak_ptr<MovieCard> card;
    return card;
}

std::shared_ptr<MovieCard> Playing() {
    auto card = Current().lock();
    // A finished card may stay in the list until the next overlay update, so being alive is not
    // enough to count as playing.
    return card && !card->finished() ? card : nullptr;
}

}  // namespace

void MoviePlayer::Play(const std::string& name, std::function<void()> onFinished) {
    // Ended before the new card exists, so the old callback is posted ahead of anything the new
    // movie posts.
    if (auto old = Playing()) old->End();
    auto card =
        std::make_shared<MovieCard>(name, Settings::GetDouble("movieSeconds", 3.0), std::move(onFinished));
    Current() = card;
    Overlays::Show(card);
}

bool MoviePlayer::isPlaying() { return Playing() != nullptr; }

std::string MoviePlayer::current() {
    auto card = Playing();
    return card ? card->movie() : "";
}

void MoviePlayer::Skip() {
    if (auto card = Playing()) card->End();
}

}  // namespace engine
