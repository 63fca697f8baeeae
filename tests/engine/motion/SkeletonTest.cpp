/*
 * Checks a slot-based figure: its child objects, its animations, its callbacks and its skins.
 * Figure builds fresh data for each skeleton, and the fixture creates one from it and logs its
 * three general callbacks in firing order. Tests then step frames of 1/60 s and compare slot poses
 * and log lines with values worked out from that data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/motion/Skeleton.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

std::shared_ptr<ArmatureData> Figure() {
    auto d = std::make_shared<ArmatureData>("figure");
    // These are the rest poses: an offset, plus 10 degrees for the arm. Animation keys are added
    // to them and do not replace them.
    d->AddSlot({"body", "part_body", {0, 0.5f}}).AddSlot({"arm", "part_arm", {0.3f, 0.8f}, 10});
    // Half a second long and played twice by default. The "end" event sits exactly at the clip's
    // length, so it is the one that would get lost if time wrapped round before events were fired.
    d->AddAnimation(SkeletonAnimation("attack", 0.5f, 2)
                        .Slot("arm", {{0, {}, 0}, {0.25f, {0.1f, 0}, 90, 0.5f}, {0.5f, {}, 0}})
                        .Event(0.25f, "hit")
                        .Event(0.5f, "end"));
    d->AddAnimation(SkeletonAnimation("idle", 1).Slot("body", {{0, {0, 0}}, {0.5f, {0, 0.1f}}, {1, {0, 0}}}));
    d->defaultAnimation = "idle";
    return d;
}

class SkeletonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fig = Skeleton::Create(Figure());
        fig->onFrameEvent = [this](const std::string& a, const std::string& e) {
            log.push_back(a + ":" + e);
        };
        fig->onLoopComplete = [this](const std::string& a) { log.push_back("loop " + a); };
        fig->onComplete = [this](const std::string& a) { log.push_back("complete " + a); };
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    Skeleton* fig = nullptr;
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, SlotsAreChildObjectsWithSprites) {
    ASSERT_EQ(fig->gameObject()->childCount(), 2);
    GameObject* arm = fig->SlotObject("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->name(), "arm");
    EXPECT_EQ(arm->localPosition(), Vector3(0.3f, 0.8f, 0));
    EXPECT_EQ(arm->localEulerAngles().z, 10);
    auto* r = arm->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite->name, "part_arm");
    fig->SetSortingOrder(4);
    EXPECT_EQ(fig->SlotObject("body")->GetComponent<SpriteRenderer>()->sortingOrder, 4);
    // Slots count up from the given order as they were added: body gets 4 and arm 5.
    EXPECT_EQ(r->sortingOrder, 5);
}

TEST_F(SkeletonTest, TheDefaultAnimationLoopsWhenNothingElsePlays) {
    Frames(75);
    EXPECT_EQ(fig->currentAnimation(), "idle");
    EXPECT_TRUE(fig->IsPlaying());
    EXPECT_EQ(Count("loop idle"), 1);
    EXPECT_EQ(Count("complete idle"), 0);
    // 75 frames are 1.25 s. At 0.25 s into the loop the offset is halfway to 0.1, so y is 0.5 +
    // 0.05.
    EXPECT_NEAR(fig->SlotObject("body")->localPosition().y, 0.55f, 1e-4) << "a quarter into its second loop";
}

TEST_F(SkeletonTest, AnAnimationPlayedTwiceFiresItsEndEventTwice) {
    int done = 0;
    ASSERT_TRUE(fig->Play("attack", Skeleton::kFromData, [&] { ++done; }));  // the data says twice
    Frames(15);
    GameObject* arm = fig->SlotObject("arm");
    // Frame 15 hits the middle key at 0.25 s: 10 + 90 degrees here, and 0.3 + 0.1 for x below.
    EXPECT_NEAR(arm->localEulerAngles().z, 100, 1e-3);
    EXPECT_NEAR(arm->localPosition().x, 0.4f, 1e-4);
    EXPECT_NEAR(arm->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-4);
    Frames(45);
    // The 60 frames so far are exactly two plays of 0.5 s. Each play fires its events and its loop
    // callback, while completion comes once, after the last.
    EXPECT_EQ(Count("attack:end"), 2);
    EXPECT_EQ(Count("attack:hit"), 2);
    EXPECT_EQ(Count("loop attack"), 2);
    EXPECT_EQ(Count("complete attack"), 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fig->IsComplete());
    Frames(60);
    // The default animation does not take over after a finished play, so a caller who wants idle
    // back has to start it.
    EXPECT_EQ(fig->currentAnimation(), "attack") << "a finished play holds its last frame";
    EXPECT_EQ(Count("complete attack"), 1);

    // Played again, it ends again; the end comes before the completion.
    log.clear();
    fig->Play("attack", 1);
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"attack:hit", "attack:end", "loop attack", "complete attack"}));
}

TEST_F(SkeletonTest, ACompletionCallbackCanChainTheNextAnimation) {
    // Play is called again from inside the completion callback, so finishing attack must not
    // overwrite the state that this new play sets up.
    fig->Play("attack", 1, [this] { fig->Play("idle", Skeleton::kLoop); });
    // Attack ends on frame 30; the extra frame shows that idle really runs on.
    Frames(31);
    EXPECT_EQ(fig->currentAnimation(), "idle");
    EXPECT_TRUE(fig->IsPlaying());
    EXPECT_EQ(Count("complete attack"), 1) << "the general callback hears of it too";
    EXPECT_FALSE(fig->Play("missing"));
    EXPECT_EQ(fig->currentAnimation(), "idle");
}

TEST_F(SkeletonTest, SkinsSwapPerSlotAndFactoriesDrawTheSlots) {
    EXPECT_TRUE(fig->SetSlotSprite("arm", "part_arm_iron"));
    EXPECT_EQ(fig->SlotObject("arm")->GetComponent<SpriteRenderer>()->sprite->name, "part_arm_iron");
    EXPECT_FALSE(fig->SetSlotSprite("tail", "part_tail"));
    ArmatureData hat("hat01");
    hat.AddSlot({"body", "body_gold"}).AddSlot({"feather", "x"});
    // Only body exists in both. The feather has no slot in this figure, so it is skipped and left
    // out of the returned count.
    EXPECT_EQ(fig->ApplySkin(hat), 1);
    EXPECT_EQ(fig->SlotObject("body")->GetComponent<SpriteRenderer>()->sprite->name, "body_gold");
    EXPECT_TRUE(fig->SetSlotSprite("arm", std::string()));
    EXPECT_EQ(fig->Slot("arm")->GetSprite(), nullptr) << "an empty name leaves the slot empty";

    int made = 0;
    Skeleton* ui =
        Skeleton::Create(Figure(), nullptr, [&](GameObject* slot, const SlotData&) -> SpriteTarget* {
            ++made;
            auto* r = slot->AddComponent<SpriteRenderer>();
            r->color = Color(1, 0, 0, 1);
            return r;
        });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(ui->Slot("arm")->GetSprite()->name, "part_arm");
}

TEST_F(SkeletonTest, AFigureCopiesWithItsSlots) {
    GameObject* copy = GameObject::Instantiate(fig->gameObject());
    auto* s = copy->GetComponent<Skeleton>();
    ASSERT_NE(s, nullptr);
    // The copied skeleton must point at the copied children. If it kept the original's slots, the
    // sprite swap below would change fig's arm as well.
    EXPECT_EQ(s->SlotObject("arm")->parent(), copy) << "the copy drives its own slots";
    s->SetSlotSprite("arm", "part_arm_iron");
    EXPECT_EQ(fig->SlotObject("arm")->GetComponent<SpriteRenderer>()->sprite->name, "part_arm");
}

}  // namespace
