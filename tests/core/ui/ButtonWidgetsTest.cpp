// Press feedback and the two-label toggle.
#include <gtest/gtest.h>

#include "core/ui/ButtonScale.h"
#include "core/ui/MyToggle.h"
#include "core/ui/PanelTestSupport.h"
#include "engine/Engine.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

using ButtonWidgetsTest = testsupport::PanelTest;

// The press goes through the engine's event dispatch at the button's place on screen, so hit
// testing is covered as well as the scaling.
TEST_F(ButtonWidgetsTest, APressedButtonShrinksAndGrowsBackAlsoAfterBeingHidden) {
    Button* b = MakeButton(ui->gameObject(), "Press", Place::Center(200, 80, 0, -300), "Press");
    auto* scale = b->gameObject()->AddComponent<ButtonScale>();
    EXPECT_FLOAT_EQ(scale->buttonScale, 0.94f);
    Frames(1);
    Rect r;
    ASSERT_TRUE(RectTransform::Of(b->gameObject())->ScreenRect(r));
    Vector2 at = r.center();
    // The second round repeats the press after the button was hidden and shown again, which proves
    // that hiding leaves the feedback working. The round number in each message tells which of the
    // two failed.
    for (int round = 0; round < 2; ++round) {
        Engine::DispatchEvent(InputEvent(InputEventType::PointerDown, at, 1));
        // A quarter of a second is enough for the scale to arrive, so the check is on the end
        // value and not on the way there.
        Frames(15);
        EXPECT_NEAR(b->gameObject()->localScale().x, 0.94f, 1e-3) << round;
        Engine::DispatchEvent(InputEvent(InputEventType::PointerUp, at, 1));
        Frames(15);
        EXPECT_NEAR(b->gameObject()->localScale().x, 1, 1e-3) << round;
        b->gameObject()->SetActive(false);
        Frames(1);
        b->gameObject()->SetActive(true);
        Frames(1);
    }
}

TEST_F(ButtonWidgetsTest, TheToggleSwapsItsLabelsAndHidesImagesByAlphaOnly) {
    MyToggle* my = nullptr;
    Toggle* toggle = nullptr;
    Image* img = nullptr;
    GameObject *on = nullptr, *off = nullptr;
    {
        // Labels and images are handed over after the component is added, so its awakening waits
        // until the block ends.
        AwakeBatch batch;
        toggle = MakeToggle(ui->gameObject(), "Switch", Place::Center(300, 60), "");
        on = MakeText(toggle->gameObject(), "On", Place::Center(100, 40), "ON")->gameObject();
        off = MakeText(toggle->gameObject(), "Off", Place::Center(100, 40), "OFF")->gameObject();
        img = MakeImage(toggle->gameObject(), "Shade", Place::Center(40, 40), Color(0.2f, 0.4f, 0.6f, 1));
        my = toggle->gameObject()->AddComponent<MyToggle>();
        // The order matters: the first label is shown while the toggle is on, the second while it
        // is off.
        my->texts = {on, off};
        my->needHideImgs = {img};
    }
    EXPECT_EQ(my->toggle.Get(), toggle);
    EXPECT_TRUE(on->activeSelf());  // nothing applied when made
    EXPECT_TRUE(off->activeSelf());
    // The labels follow a change of the toggle. Until the first one both stay visible, as checked
    // above.
    toggle->SetIsOn(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Only alpha goes to 0. Red, green and blue keep their values, so switching off can bring the
    // same colour back.
    EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 0));
    toggle->SetIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
