/*
 * Shows an advert card over the whole screen, counts down to a reward and tells the RewardedAd it
 * holds how that went. Update measures the time since construction, reports the reward once and
 * may close the card by itself; OnInput closes it through TryClose. Close reports to the ad, while
 * Dismiss ends the card without a word to it. Render paints the card into textures, reuses them
 * until the screen size changes, and draws the status text and progress bar on top. Drawing and
 * hit testing both start from ComputeLayout, so the close mark and its touch area move together.
 */
#include "engine/platform/AdvertCard.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/platform/RewardedAds.h"

namespace engine {
namespace {

// The card is designed on a grid of this size, and Layout::scale turns its units into pixels: on a
// card 590 pixels wide the scale is 0.5, so the close mark's centre at x = 1122 lands 561 pixels
// from the left edge.
constexpr float kDesignWidth = 1180, kDesignHeight = 664;
// The close mark's centre and radius in design units.
constexpr float kCloseX = kDesignWidth - 58, kCloseY = 58, kCloseR = 24;

const Color kBrass = Color::FromHex(0xC9A25A);
const Color kBrassDark = Color::FromHex(0x8C6D3A);
const Color kCream = Color::FromHex(0xF1E6CC);

double Now() { return Time::realtimeSinceStartupAsDouble(); }

// A rounded rectangle filled with a vertical gradient.
void FillRoundedGradient(PixelBuffer& px, float x, float y, float w, float h, float r, Color top,
                         Color bottom) {
    // The shape is first drawn into a mask with a one-pixel margin, whose alpha then weights the
    // gradient, so partly covered edge pixels blend softly. The -1 offsets below take that margin
    // out again.
    PixelBuffer mask(static_cast<int>(std::ceil(w)) + 2, static_cast<int>(std::ceil(h)) + 2);
    mask.FillRoundedRect(1, 1, w, h, r, Color::White());
    for (int my = 0; my < mask.height(); ++my) {
        // Row 1 of the mask is the top of the shape: with h = 101, row 1 gives 0, row 51 gives 0.5
        // and row 101 gives 1. The clamp covers the margin rows.
        Color c = Color::Lerp(top, bottom, std::clamp((my - 1) / std::max(1.0f, h - 1), 0.0f, 1.0f));
        for (int mx = 0; mx < mask.width(); ++mx) {
            float a = mask.GetPixel(mx, my).a;
            if (a > 0) px.BlendPixel(static_cast<int>(x) + mx - 1, static_cast<int>(y) + my - 1, c, a);
        }
    }
}

// A cog wheel: `teeth` square-ish teeth round a disc, with a hole in the middle.
void Cog(PixelBuffer& px, float cx, float cy, float radius, int teeth, float turn, Color c, Color hole) {
    std::vector<Vector2> pts;
    float inner = radius * 0.8f;
    for (int i = 0; i < teeth; ++i) {
        float a0 = turn + (i / static_cast<float>(teeth)) * 2 * kPi;
        float step = 2 * kPi / teeth;
        // Each tooth takes four points: up from the inner radius, along the tip, and back down by
        // 54% of the step. The remaining 46% is the gap before the next tooth, so 14 teeth make 56
        // points.
        float angles[4] = {a0, a0 + step * 0.12f, a0 + step * 0.42f, a0 + step * 0.54f};
        float radii[4] = {inner, radius, radius, inner};
        for (int k = 0; k < 4; ++k)
            pts.push_back({cx + std::cos(angles[k]) * radii[k], cy + std::sin(angles[k]) * radii[k]});
    }
    px.FillPolygon(pts, c);
    px.FillCircle(cx, cy, radius * 0.42f, Color::Lerp(c, Color::Black(), 0.25f));
    px.FillCircle(cx, cy, radius * 0.3f, hole);
    for (int i = 0; i < 4; ++i) {
        float a = turn + i * kPi / 2 + kPi / 4;
        px.FillCircle(cx + std::cos(a) * radius * 0.6f, cy + std::sin(a) * radius * 0.6f, radius * 0.08f,
                      hole);
    }
}

// A round close mark with a cross.
PixelBuffer CloseMark(float scale, bool lit) {
    float r = kCloseR * scale;
    // Leaves about two pixels of margin on each side of the disc.
    int size = static_cast<int>(std::ceil(r * 2 + 4));
    PixelBuffer px(size, size);
    float c = size / 2.0f;
    px.FillCircle(c, c, r, lit ? Color(0.1f, 0.11f, 0.13f, 0.95f) : Color(0.1f, 0.11f, 0.13f, 0.6f));
    Color ring = lit ? kBrass : Color(0.55f, 0.57f, 0.6f, 0.45f);
    px.FillCircle(c, c, r, ring);
    // A smaller disc covers the middle of the ring-coloured one, which leaves only its rim
    // showing.
    px.FillCircle(c, c, r - std::max(1.5f, 2.5f * scale), Color::FromHex(0x1E2126, lit ? 1.0f : 0.8f));
    Color cross = lit ? kCream : Color(0.7f, 0.72f, 0.75f, 0.45f);
    float arm = r * 0.42f, t = std::max(1.5f, 3.0f * scale);
    px.StrokePolygon({{c - arm, c - arm}, {c + arm, c + arm}}, t, cross, false);
    px.StrokePolygon({{c + arm, c - arm}, {c - arm, c + arm}}, t, cross, false);
    return px;
}

}  // namespace

AdvertCard::AdvertCard(std::shared_ptr<RewardedAd> ad, Timing timing)
    : ad_(std::move(ad)), timing_(timing), start_(Now()) {
    // A negative countdown counts as zero, so the card's time is up at the first Update.
    timing_.countdown = std::max(0.0, timing_.countdown);
}

double AdvertCard::remaining() const { return std::max(0.0, timing_.countdown - (Now() - start_)); }

void AdvertCard::Update() {
    double elapsed = Now() - start_;
    // A card that leaves early closes at 40% of the countdown and returns before the reward step:
    // with 10 seconds it goes after 4, and the ad hears CardClosed but never CardRewarded.
    if (timing_.leavesEarly) {
        if (elapsed >= timing_.countdown * 0.4) Close();
        return;
    }
    // The flag is set before the ad is told, so the reward is reported once. The tiny tolerance
    // absorbs floating-point rounding.
    if (!rewarded_ && elapsed >= timing_.countdown - 1e-9) {
        rewarded_ = true;
        rewardedAt_ = Now();
        if (ad_) ad_->CardRewarded();
    }
    // A negative autoClose leaves the card up until something else closes it; zero closes it in
    // the same Update that gave the reward.
    if (rewarded_ && timing_.autoClose >= 0 && Now() - rewardedAt_ >= timing_.autoClose - 1e-9) Close();
}

void AdvertCard::OnInput(const InputEvent& e) {
    if (e.type == InputEventType::PointerUp && CloseMarkRect().Contains(e.position)) TryClose();
    if (e.type == InputEventType::KeyDown && e.key == "escape") TryClose();
}

// The way out for user input, which obeys canClose; Update calls Close directly and so skips that
// test.
bool AdvertCard::TryClose() {
    if (finished() || !canClose()) return false;
    Close();
    return true;
}

void AdvertCard::Close() {
    if (finished()) return;
    Finish();
    // Moving the pointer out empties ad_ before the call, so CardClosed cannot be sent twice, and
    // the local copy keeps the ad alive until the call returns.
    if (auto ad = std::move(ad_)) ad->CardClosed();
}

// Letting go of the ad first means that no later Close or Update can report to it.
void AdvertCard::Dismiss() {
    ad_.reset();
    Finish();
}

// Fits the card by width first, then by height if it is too tall, keeping its proportions. On a
// 1000 by 500 screen where the 86% width limit applies, 860 wide would be about 484 high, above
// the limit of 430; the card becomes 764 by 430, placed at x = 118, y = 35. Rounding to whole
// pixels comes before the scale is taken, so the scale matches the final width.
AdvertCard::Layout AdvertCard::ComputeLayout() const {
    float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    Layout l;
    l.width = std::min(W * 0.86f, 1180 * overlaydraw::Unit());
    l.height = l.width * kDesignHeight / kDesignWidth;
    if (l.height > H * 0.86f) {
        l.height = H * 0.86f;
        l.width = l.height * kDesignWidth / kDesignHeight;
    }
    l.width = std::round(l.width);
    l.height = std::round(l.height);
    l.x = std::round((W - l.width) / 2);
    l.y = std::round((H - l.height) / 2);
    l.scale = l.width / kDesignWidth;
    return l;
}

Rect AdvertCard::CloseMarkRect() const {
    Layout l = ComputeLayout();
    // The touch area reaches 1.6 times the drawn radius, 38.4 design units instead of 24, to make
    // the mark easier to hit.
    float r = kCloseR * l.scale * 1.6f;
    float cx = l.x + kCloseX * l.scale, cy = l.y + kCloseY * l.scale;  // device, y down
    // The layout counts y downwards and this rectangle upwards, so y is flipped; subtracting r
    // then gives the lower edge.
    return {cx - r, Screen::height() - cy - r, 2 * r, 2 * r};
}

void AdvertCard::PaintCard(const Layout& l) {
    float s = l.scale;
    PixelBuffer px(static_cast<int>(l.width), static_cast<int>(l.height));
    // Font sizes scale with the card but never drop below 8 pixels: 30 at a scale of 0.2 would be
    // 6 and becomes 8.
    auto size = [s](float design) { return std::max(8, static_cast<int>(std::lround(design * s))); };

    FillRoundedGradient(px, 0, 0, l.width, l.height, 26 * s, Color::FromHex(0x2B3038),
                        Color::FromHex(0x191C21));
    px.StrokeRoundedRect(0.5f, 0.5f, l.width - 1, l.height - 1, 26 * s, std::max(1.5f, 3 * s), kBrass);

    // Title line: a small brass rivet, then the sponsor label.
    px.FillCircle(52 * s, 58 * s, 7 * s, kBrass);
    px.DrawText("Sponsored \xC2\xB7 steam-powered advert", 72 * s, 58 * s - size(30) * 0.62f, size(30),
                Color::FromHex(0xE3D9C2));

    // The artwork panel.
    float ax = 40 * s, ay = 104 * s, aw = 1100 * s, ah = 404 * s;
    FillRoundedGradient(px, ax, ay, aw, ah, 16 * s, Color::FromHex(0x43352A), Color::FromHex(0x23262C));
    px.StrokeRoundedRect(ax, ay, aw, ah, 16 * s, std::max(1.0f, 2 * s), kBrassDark);
    Color hole = Color::FromHex(0x2C2A2A);
    Cog(px, ax + 230 * s, ay + 228 * s, 138 * s, 14, 0.1f, kBrass, hole);
    Cog(px, ax + 392 * s, ay + 106 * s, 74 * s, 10, 0.32f, Color::FromHex(0xA9844A), hole);
    float tx = ax + 520 * s;
    px.DrawText("Brassworks & Boiler Co.", tx, ay + 122 * s, size(48), kCream);
    px.DrawText("Full steam ahead for your city.", tx, ay + 196 * s, size(32), Color::FromHex(0xCFC4AC));
    px.FillRect(tx, ay + 262 * s, 380 * s, std::max(1.0f, 2 * s), Color(kBrass.r, kBrass.g, kBrass.b, 0.6f));
    px.DrawText("Watch to the end to earn your reward.", tx, ay + 286 * s, size(26),
                Color::FromHex(0xA3A9B0));

    card_ = Texture::FromPixels(std::move(px));
    closeDim_ = Texture::FromPixels(CloseMark(s, false));
    closeLit_ = Texture::FromPixels(CloseMark(s, true));
    // Render compares these with the current screen size to decide whether to paint again.
    paintedW_ = Screen::width();
    paintedH_ = Screen::height();
}

void AdvertCard::Render(GraphicsDevice& device) {
    Layout l = ComputeLayout();
    if (!card_ || paintedW_ != Screen::width() || paintedH_ != Screen::height()) PaintCard(l);
    float s = l.scale;

    device.FillRect(Rect(0, 0, static_cast<float>(device.width()), static_cast<float>(device.height())),
                    Color(0.02f, 0.025f, 0.03f, 0.88f));
    overlaydraw::DrawTexture(device, card_, l.x, l.y);

    const TexturePtr& mark = canClose() ? closeLit_ : closeDim_;
    if (mark)
        overlaydraw::DrawTexture(device, mark, l.x + kCloseX * s - mark->width() / 2.0f,
                                 l.y + kCloseY * s - mark->height() / 2.0f);

    std::string text;
    if (rewarded_)
        text = "Reward earned \xC2\xB7 tap \xC3\x97 to close";
    else
        text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining() - 1e-6))) + " s";
    if (text != statusText_ || !status_) {
        statusText_ = text;
        status_ = overlaydraw::Text(text, std::max(8, static_cast<int>(std::lround(30 * s))),
                                    rewarded_ ? kCream : Color::FromHex(0xD6CCB4));
    }
    overlaydraw::DrawTexture(device, status_, l.x + 40 * s, l.y + 536 * s);

    // Progress of the countdown.
    float bx = l.x + 40 * s, by = l.y + 606 * s, bw = 1100 * s, bh = std::max(3.0f, 10 * s);
    // A zero countdown would divide by zero, so it counts as complete and the bar is full.
    double done = timing_.countdown > 0 ? 1.0 - remaining() / timing_.countdown : 1.0;
    device.FillRect(Rect(bx, by, bw, bh), Color::FromHex(0x3A3F47));
    device.FillRect(Rect(bx, by, std::round(bw * static_cast<float>(std::clamp(done, 0.0, 1.0))), bh),
                    rewarded_ ? kBrass : Color::FromHex(0xB38B4A));
}

}  // namespace engine
