// Rolling numbers, the odometer, spaced-out digits and the soft mask.
#include <gtest/gtest.h>

#include "core/ui/ArtNumText.h"
#include "core/ui/JumpingNumberText.h"
#include "core/ui/JumpingNumbers.h"
#include "core/ui/PanelTestSupport.h"
#include "core/ui/Rotate.h"
#include "core/ui/SmoothMask.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_HeadInfo.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Works on counters built by hand rather than on prefabs. Checks elsewhere in the tests treat 60
// frames as one second.
class AnimatedNumbersTest : public testsupport::PanelTest {
protected:
    // A counter of `positions` digits, units at the right.
    JumpingNumberText* MakeCounter(int positions) {
        // Holds the components' awakening back until this function returns. The counter looks for
        // its texts when it awakens, so the two lists below must be filled by then; without the
        // batch it would find them empty and count as unusable.
        AwakeBatch batch;
        RectTransform* row = MakeNode(ui->gameObject(), "Counter", Place::Center(60.0f * positions, 80));
        auto* counter = row->gameObject()->AddComponent<JumpingNumberText>();
        for (int i = 0; i < positions; ++i) {
            // Index 0 is the units digit and sits furthest right. With three positions the centres
            // are 60, 0 and -60.
            float x = 30.0f * (positions - 1) - 60.0f * i;
            counter->_numbers.emplace_back(
                MakeText(row->gameObject(), "Digit" + std::to_string(i), Place::Center(60, 80, x), "0", 48));
            // Each spare lies exactly over its digit and shares its index, so both lists must keep
            // the same length and order.
            counter->_unactiveNumbers.emplace_back(
                MakeText(row->gameObject(), "Spare" + std::to_string(i), Place::Center(60, 80, x), "0", 48));
        }
        return counter;
    }
    // The list runs from the units up, so it is read backwards to give the number as a reader sees
    // it. The test `i-- > 0` lets the unsigned index reach 0 without wrapping, and an empty list
    // gives an empty string.
    static std::string Shown(const JumpingNumberText* c) {
        std::string s;
        for (size_t i = c->_numbers.size(); i-- > 0;) s += c->_numbers[i]->text();
        return s;
    }
    // Every value the counter shows until its count ends.
    std::vector<int> Count(JumpingNumberText* c, int from, int to) {
        // The first entry is read right after Change, before a frame has run, so it already holds
        // the first step and not `from`. Values that stay the same over several frames are entered
        // once. The limit of 600 frames stops the loop if a count never ends.
        std::vector<int> seen;
        c->Change(from, to);
        seen.push_back(c->_curNumber);
        for (int f = 0; f < 600 && c->_isJumping; ++f) {
            Frames(1);
            if (c->_curNumber != seen.back()) seen.push_back(c->_curNumber);
        }
        return seen;
    }
};

TEST_F(AnimatedNumbersTest, ACountTakesStepsSizedForOneAndAHalfSeconds) {
    JumpingNumberText* c = MakeCounter(3);
    // Steps of 4 from 0 give 4, 8 and so on up to 100, which is 25 values; the start value 0 is
    // not among them.
    std::vector<int> up = Count(c, 0, 100);
    ASSERT_EQ(up.size(), 25u);
    for (size_t i = 0; i < up.size(); ++i) EXPECT_EQ(up[i], 4 * static_cast<int>(i + 1));
    EXPECT_EQ(c->_speed, 4);
    // The count ends when the value arrives, while the digits may still be rolling. These frames
    // let them come to rest before the texts are read.
    Frames(10);
    EXPECT_EQ(Shown(c), "100");

    // The same distance downwards uses steps of 3, so it takes 34 values and not 25: the step size
    // depends on the direction.
    std::vector<int> down = Count(c, 100, 0);
    ASSERT_EQ(down.size(), 34u);
    EXPECT_EQ(c->_speed, -3);
    EXPECT_EQ(down.front(), 97);
    // After 33 steps the value is 100 - 99 = 1. A full step more would give -2, so the last one
    // has to stop at the target 0.
    EXPECT_EQ(down[32], 1);
    EXPECT_EQ(down.back(), 0);
    Frames(10);
    EXPECT_EQ(Shown(c), "000");
    // The digits on show sit on their line once the rolls are over.
    for (auto& t : c->_numbers) EXPECT_FLOAT_EQ(RollingDigit::Of(t.Get())->offset(), 0);
}

TEST_F(AnimatedNumbersTest, ACountToTheSameNumberEndsAtOnce) {
    JumpingNumberText* c = MakeCounter(2);
    int done = 0;
    // No frame runs between this call and the checks, so the action has to be called inside Change
    // itself, and just once.
    c->Change(5, 5, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(c->_isJumping);
    EXPECT_EQ(c->_curNumber, 5);
    EXPECT_EQ(c->number(), 5);
}

TEST_F(AnimatedNumbersTest, RepeatingTheRunningCountOnlyChangesItsAction) {
    JumpingNumberText* c = MakeCounter(3);
    int first = 0, second = 0;
    c->Change(0, 90, [&] { ++first; });
    Frames(7);
    int shown = c->_curNumber;
    // The same pair of numbers while the count is running must not start it again: the value on
    // show stays, and the new action takes the place of the old one, which is then never called.
    c->Change(0, 90, [&] { ++second; });
    EXPECT_EQ(c->_curNumber, shown);
    for (int f = 0; f < 200 && c->_isJumping; ++f) Frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimatedNumbersTest, FourPositionsShowLeadingZeros) {
    JumpingNumberText* c = MakeCounter(4);
    // Every position gets a character, so 42 on four positions is padded with zeros on the left.
    c->SetNumber(42, false);
    EXPECT_EQ(Shown(c), "0042");
    // The sign takes a position of its own: index 1 of -7, one place left of the units, holds the
    // minus.
    EXPECT_EQ(JumpingNumberText::DigitAt(-7, 1), '-');
}

TEST_F(AnimatedNumbersTest, ACounterWithoutTextsSaysSo) {
    // The capture has to exist before the component is added. There is no AwakeBatch here, so the
    // counter looks for its texts, and complains, within AddComponent.
    testsupport::LogCapture log;
    RectTransform* row = MakeNode(ui->gameObject(), "Empty");
    auto* c = row->gameObject()->AddComponent<JumpingNumberText>();
    EXPECT_TRUE(log.Contains("[JumpingNumberTextComponent] 还未设置Text组件!"));
    EXPECT_FALSE(c->usable());
    // An unusable counter ignores the request, so no count is left running that could never show
    // anything.
    c->Change(0, 10);
    EXPECT_FALSE(c->_isJumping);
}

TEST_F(AnimatedNumbersTest, ARollingDigitIsCutAtItsLine) {
    Text* t = MakeText(ui->gameObject(), "Digit", Place::Center(60, 80), "8", 48);
    RollingDigit* d = RollingDigit::Of(t);
    ASSERT_EQ(t->glyphs().size(), 1u);
    // In a glyph's quad, v[1] is a corner on the top edge and v[0] one on the bottom edge. The box
    // is 80 high and centred, so its line reaches from -40 to 40.
    float top = t->glyphs()[0].v[1].position.y;
    // A negative offset moves the digit down. The quad stays, but what would hang below -40 is cut
    // off.
    d->SetOffset(-30);
    ASSERT_EQ(t->glyphs().size(), 1u);
    EXPECT_LT(t->glyphs()[0].v[1].position.y, top);
    EXPECT_GE(t->glyphs()[0].v[0].position.y, -40.0f);  // clipped at the bottom of the line
    // 200 units is more than the height of the line, so nothing of the digit is left in it and its
    // quad is dropped altogether.
    d->SetOffset(-200);
    EXPECT_TRUE(t->glyphs().empty());
}

TEST_F(AnimatedNumbersTest, ArtTextSpreadsItsCharactersByTheWholeLineSpacing) {
    Text* plain =
        MakeText(ui->gameObject(), "Plain", Place::Center(400, 80), "123", 40, Color::White(), Anchor::Left);
    Text* art =
        MakeText(ui->gameObject(), "Art", Place::Center(400, 80), "123", 40, Color::White(), Anchor::Left);
    // Both texts get the same spacing, so the differences measured below come from the component
    // alone.
    plain->lineSpacing = art->lineSpacing = 3.7f;
    art->gameObject()->AddComponent<ArtNumText>();
    // The text was made before the component was added, so its vertices are marked to be built
    // again.
    art->SetVerticesDirty();
    ASSERT_EQ(plain->glyphs().size(), 3u);
    ASSERT_EQ(art->glyphs().size(), 3u);
    // Only the whole part of 3.7 counts, and the shift adds up from the first character on: 3, 6
    // and 9 units.
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(art->glyphs()[k].v[0].position.x - plain->glyphs()[k].v[0].position.x,
                        3.0f * (k + 1));
}

// Adds an eight-strip odometer and the head panel whose arrow it shows while it turns. Strips and
// expected values are listed from the units up, the reverse of how the number is written.
class OdometerTest : public AnimatedNumbersTest {
protected:
    // The base must run first because it makes `ui`. The batch then lasts to the end of this
    // function, so the odometer awakens with its digit height and strips already set.
    void SetUp() override {
        AnimatedNumbersTest::SetUp();
        AwakeBatch batch;
        RectTransform* head = MakeNode(ui->gameObject(), "Head");
        info = head->gameObject()->AddComponent<UI_HeadInfo>();
        info->ProsperityChangeArrow = MakeButton(head->gameObject(), "Arrow", Place::Center(40, 40), "");
        RectTransform* box = MakeNode(ui->gameObject(), "Odometer", Place::Center(400, 40));
        odometer = box->gameObject()->AddComponent<JumpingNumbers>();
        odometer->numberHeight = 0.4f;  // four units a digit
        // Strip 0 holds the units at x = 150, and each further strip lies 40 to the left, down to
        // -130 for strip 7.
        for (int i = 0; i < 8; ++i)
            odometer->nums0.emplace_back(MakeImage(box->gameObject(), "Strip" + std::to_string(i),
                                                   Place::Center(40, 800, 150.0f - 40 * i), "ui_bar")
                                             ->gameObject());
    }
    // Each strip's height above the start, in digits.
    std::vector<int> Steps() const {
        // Heights are measured from the odometer's own start position. Rounding takes up small
        // float errors left by the movement, so a strip must be within half a digit of its place.
        std::vector<int> s;
        for (auto& h : odometer->nums0)
            s.push_back(static_cast<int>(std::lround((h->localPosition().y - odometer->startPos.y) / 4)));
        return s;
    }
    // Waits up to 40 seconds for the arrow to go, then five more, so that strips still moving can
    // stop and any later drift would show in the result.
    void Settle() {
        for (int f = 0; f < 60 * 40 && info->ProsperityChangeArrow->gameObject()->activeSelf(); ++f)
            Frames(1);
        Frames(60 * 5);
    }
    UI_HeadInfo* info = nullptr;
    JumpingNumbers* odometer = nullptr;
};

TEST_F(OdometerTest, CountingUpUnchangedDigitsTurnAFullTurnBelowTheTop) {
    EXPECT_FLOAT_EQ(odometer->oneNumHeight, 4);
    odometer->Change(11111111, 11111112);
    EXPECT_TRUE(info->ProsperityChangeArrow->gameObject()->activeSelf());
    EXPECT_TRUE(info->ProsperityChangeArrow->interactable);
    // Counting up starts each strip at its own digit.
    EXPECT_EQ(Steps(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    Settle();
    EXPECT_FALSE(info->ProsperityChangeArrow->gameObject()->activeSelf());
    // The units go from 1 to 2. The six strips between go from 1 to 11, ten digits on and so the
    // same digit again, while the top one does not move.
    EXPECT_EQ(Steps(), (std::vector<int>{2, 11, 11, 11, 11, 11, 11, 1}));
}

TEST_F(OdometerTest, CountingDownUnchangedDigitsStayAndTheArrowIsNotTappable) {
    odometer->Change(11111112, 11111111);
    EXPECT_TRUE(info->ProsperityChangeArrow->gameObject()->activeSelf());
    EXPECT_FALSE(info->ProsperityChangeArrow->interactable);
    // Counting down starts each strip ten digits higher, at 12 for the 2 and at 11 for each 1,
    // which leaves room to turn back. Only the units then move, from 12 to 11.
    EXPECT_EQ(Steps(), (std::vector<int>{12, 11, 11, 11, 11, 11, 11, 11}));
    Settle();
    EXPECT_FALSE(info->ProsperityChangeArrow->gameObject()->activeSelf());
    EXPECT_EQ(Steps(), (std::vector<int>{11, 11, 11, 11, 11, 11, 11, 11}));
}

TEST_F(AnimatedNumbersTest, RotateSpinsAHundredDegreesASecond) {
    RectTransform* coin = MakeNode(ui->gameObject(), "Coin");
    coin->gameObject()->AddComponent<Rotate>();
    Frames(60);
    // Sixty frames make one second. The tolerance of 2 degrees is a little more than one frame's
    // turn of about 1.7.
    EXPECT_NEAR(coin->gameObject()->eulerAngles().y, 100, 2);
}

TEST_F(AnimatedNumbersTest, TheSoftMaskFadesGraphicsAcrossItsBand) {
    RectTransform* m = nullptr;
    SmoothMask* mask = nullptr;
    Image *inside = nullptr, *band = nullptr, *beyond = nullptr;
    {
        AwakeBatch batch;  // the mask looks for its graphics once they are all there
        m = MakeNode(ui->gameObject(), "Mask", Place::Center(400, 400));
        mask = m->gameObject()->AddComponent<SmoothMask>();
        mask->m_OffsetRect = {20, 20, 20, 20};
        mask->m_SmoothRect = {50, 50, 50, 50};
        inside = MakeImage(m->gameObject(), "Inside", Place::Center(20, 20), Color::White());
        // The mask's top is at 200. The offset of 20 brings the edge in to 180, and the fade of 50
        // runs from there down to 130. The centre at 155 lies halfway: (180 - 155) / 50 = 0.5.
        band = MakeImage(m->gameObject(), "Band", Place::Center(20, 20, 0, 155), Color::White());
        // At x = -190 the centre is still inside the mask's rectangle but beyond the offset edge
        // at -180, so it fades out fully.
        beyond = MakeImage(m->gameObject(), "Beyond", Place::Center(20, 20, -190, 0), Color::White());
    }
    Frames(1);
    EXPECT_FLOAT_EQ(inside->maskAlpha, 1);
    EXPECT_NEAR(band->maskAlpha, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(beyond->maskAlpha, 0);
    ASSERT_EQ(mask->childParams.size(), 3u);
    // The mask's top edge in the middle child's own space: 200 above its centre, 20 units tall.
    EXPECT_NEAR(mask->childParams[0]._MaskRect[0], 10.5f, 1e-3);
    // Counted in child heights from the child's bottom edge: the offset edge is 180 / 20 + 0.5 =
    // 9.5, and the inner end of the fade below is 130 / 20 + 0.5 = 7.
    EXPECT_NEAR(mask->childParams[0]._OffsetRect[0], 9.5f, 1e-3);
    EXPECT_NEAR(mask->childParams[0]._SmoothRect[0], 7.0f, 1e-3);
    // Switching the mask off must give its graphics their full alpha back, or they would stay
    // faded with no mask to update them.
    m->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(beyond->maskAlpha, 1);
}

}  // namespace
