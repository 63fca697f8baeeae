#pragma once
// The advert stand-in's full-screen card: a dark card with a title, a little
// steam-works artwork, a countdown and a close mark. When the countdown ends
// the reward is earned and the close mark lights up; a tap on it (or Escape)
// closes the card. In the "leaves early" form the close mark is live at once
// and the card closes by itself before the countdown ends, with no reward.
#include <memory>
#include <string>

#include "engine/platform/Overlay.h"

namespace engine {

class RewardedAd;

class AdvertCard : public Overlay {
public:
    struct Timing {
        double countdown = 3;      // seconds until the reward
        bool leavesEarly = false;  // closes by itself at 40 % of the countdown, no reward
        double autoClose = -1;     // seconds after the reward until it closes by itself (-1: never)
    };
    AdvertCard(std::shared_ptr<RewardedAd> ad, Timing timing);
    const char* Name() const override { return "advert"; }
    void Update() override;
    void OnInput(const InputEvent& e) override;
    void Render(GraphicsDevice& device) override;

    bool rewarded() const { return rewarded_; }
    bool canClose() const { return rewarded_ || timing_.leavesEarly; }
    double remaining() const;
    // The close mark in screen pixels (y up), a little larger than drawn, for taps.
    Rect CloseMarkRect() const;
    // Closes now when allowed; false otherwise.
    bool TryClose();
    // Takes the card away without telling anyone (the advert was destroyed).
    void Dismiss();

private:
    struct Layout {
        float x = 0, y = 0, width = 0, height = 0;  // device pixels
        float scale = 1;                            // card pixels per design unit (1180 wide)
    };
    Layout ComputeLayout() const;
    void Close();
    void PaintCard(const Layout& l);

    std::shared_ptr<RewardedAd> ad_;
    Timing timing_;
    double start_ = 0;
    double rewardedAt_ = 0;
    bool rewarded_ = false;
    // Cached drawings, remade when the screen size or the text changes.
    int paintedW_ = 0, paintedH_ = 0;
    TexturePtr card_, closeDim_, closeLit_;
    std::string statusText_;
    TexturePtr status_;
};

}  // namespace engine
