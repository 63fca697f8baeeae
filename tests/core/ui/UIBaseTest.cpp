// The panel base's helpers: time texts, quality frames, stars, texts, images, the sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/AudioManager.h"
#include "core/ui/PanelTestSupport.h"
#include "core/ui/UIBase.h"
#include "core/ui/UI_PermanentBase.h"
#include "engine/Resources.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UIBaseTest = testsupport::PanelTest;

TEST_F(UIBaseTest, TimeTexts) {
    // The unit letters come from the small English language file that the fixture writes, so a
    // change there changes these expectations.
    struct Case {
        int seconds;
        const char *time, *time2, *hourAndMin;
    };
    // The first form leaves out parts that are zero, so 3600 gives "1h", except that 0 gives "0m
    // 0s". The second keeps the smaller unit, as in "1h 0m". Both drop the seconds once there are
    // hours. The third never shows seconds: 125 is cut to "2m", and less than a minute gives an
    // empty text.
    const Case cases[] = {
        {0, "0m 0s", "0s", ""},          {59, "59s", "59s", ""},
        {60, "1m", "1m 0s", "1m"},       {3599, "59m59s", "59m 59s", "59m"},
        {3600, "1h", "1h 0m", "1h"},     {3661, "1h1m", "1h 1m", "1h1m"},
        {7322, "2h2m", "2h 2m", "2h2m"}, {125, "2m5s", "2m 5s", "2m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIBase::GetTime(c.seconds), c.time) << c.seconds;
        EXPECT_EQ(UIBase::GetTime2(c.seconds), c.time2) << c.seconds;
        EXPECT_EQ(UIBase::GetTimeWithHourAndMin(c.seconds), c.hourAndMin) << c.seconds;
    }
}

TEST_F(UIBaseTest, TheDateTextIsLocalTime) {
    const char* old = std::getenv("TZ");
    // The value is copied before setenv, which may make the pointer from getenv invalid.
    // Afterwards the pointer only tells whether the variable was set at all.
    std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(UIBase::GetTime3(0), "1970-01-01 00:00:00");
    EXPECT_EQ(UIBase::GetTime3(1700000000), "2023-11-14 22:13:20");
    // The checks above are EXPECT and not ASSERT, so this part runs even when they fail and later
    // tests get their time zone back.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(UIBaseTest, QualityFramesAndStars) {
    RectTransform* frame = MakeNode(ui->gameObject(), "Frame");
    RectTransform* stars = MakeNode(ui->gameObject(), "Stars");
    for (int i = 0; i < 6; ++i) MakeNode(frame->gameObject(), "Q" + std::to_string(i + 1));
    for (int i = 0; i < 5; ++i) MakeNode(stars->gameObject(), "S" + std::to_string(i));
    // Writes one character per child in sibling order, '1' for active, so a whole row can be
    // compared at once.
    auto shown = [](RectTransform* r) {
        std::string s;
        for (int i = 0; i < r->gameObject()->childCount(); ++i)
            s += r->gameObject()->GetChild(i)->activeSelf() ? '1' : '0';
        return s;
    };
    // Quality counts from 1, so 3 shows the child at index 2 and hides the others. Zero matches no
    // child and hides them all.
    UIBase::SetQuality(frame->gameObject(), 3);
    EXPECT_EQ(shown(frame), "001000");
    UIBase::SetQuality(frame->gameObject(), 0);
    EXPECT_EQ(shown(frame), "000000");
    UIBase::SetQuality(frame->gameObject(), 6);
    EXPECT_EQ(shown(frame), "000001");
    UIBase::SetStars(stars->gameObject(), 0);
    EXPECT_EQ(shown(stars), "00000");
    UIBase::SetStars(stars->gameObject(), 3);
    EXPECT_EQ(shown(stars), "11100");
    // Stars fill up from the left, and a number above the five children simply shows all of them.
    UIBase::SetStars(stars->gameObject(), 9);
    EXPECT_EQ(shown(stars), "11111");
}

TEST_F(UIBaseTest, TextsTakeLineBreaksAndQualityColours) {
    Text* t = MakeText(ui->gameObject(), "T", Place::Center(200, 40), "");
    Outline* outline = AddOutline(t, Color::Black());
    // The text holds a backslash and the letter n, as a language file would, and SetText turns the
    // two into a real line break.
    UIBase::SetText(t, "a\\nb");
    EXPECT_EQ(t->text(), "a\nb");
    // A quality of -1 means no colour: no tags are added and the outline keeps its own.
    UIBase::SetText(t, "plain", -1);
    EXPECT_EQ(t->text(), "plain");
    EXPECT_EQ(outline->effectColor, Color::Black());
    UIBase::SetText(t, "Epic", 3);
    EXPECT_EQ(t->text(), "<color=#00eaff>Epic</color>");
    EXPECT_EQ(outline->effectColor, Color::FromHex(0x008bec));
    UIBase::SetText(t->gameObject(), 42);
    EXPECT_EQ(t->text(), "42");
    RectTransform* parent = MakeNode(ui->gameObject(), "Parent");
    RectTransform* mid = MakeNode(parent->gameObject(), "Mid");
    Text* deep = MakeText(mid->gameObject(), "Deep", Place::Center(100, 40), "");
    // The two numbers are child indices taken one after the other: child 0 of Parent is Mid, and
    // child 0 of Mid is Deep.
    UIBase::SetText(parent->gameObject(), 0, 0, "found");
    EXPECT_EQ(deep->text(), "found");
}

TEST_F(UIBaseTest, ScrollTextMakesDoubledBreaksSingleInOnePass) {
    ScrollRect* view = MakeScrollList(ui->gameObject(), "View", Place::Center(300, 200));
    Text* t = MakeText(view->content->gameObject(), "Body", Place::Center(280, 400), "");
    // Written breaks become real ones first, giving three between a and b and two between b and c.
    // One pass then makes each pair single: three become two, two become one. Repeating it until
    // no pair was left would join a and b with a single break.
    UIBase::SetScrollViewText(view, t, "a\\n\\n\\nb\n\nc");
    EXPECT_EQ(t->text(), "a\n\nb\nc");
}

TEST_F(UIBaseTest, ImagesAndButtons) {
    Image* img = MakeImage(ui->gameObject(), "Img", Place::Center(50, 50), "ui_coin");
    UIBase::SetImage(img, Resources::LoadSprite("ui_diamond"));
    EXPECT_EQ(img->sprite, Resources::LoadSprite("ui_diamond"));
    UIBase::SetImage(img->gameObject(), nullptr);  // the object form only sets
    EXPECT_TRUE(img->gameObject()->activeSelf());
    UIBase::SetImage(RectTransform::Of(img->gameObject()), Resources::LoadSprite("ui_coin"));
    EXPECT_EQ(img->sprite, Resources::LoadSprite("ui_coin"));
    UIBase::SetImage(RectTransform::Of(img->gameObject()), nullptr);  // the transform form hides
    EXPECT_FALSE(img->gameObject()->activeSelf());
    // Hiding leaves the old sprite in place.
    EXPECT_EQ(img->sprite, Resources::LoadSprite("ui_coin"));

    Button* b = MakeButton(ui->gameObject(), "B", Place::Center(100, 50), "B");
    int first = 0, second = 0;
    b->onClick.AddListener([&] { ++first; });
    // SetButton replaces the listeners already there, so a panel can set its action again without
    // the old one running too.
    UIBase::SetButton(b, [&] { ++second; });
    b->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Has nothing of its own, so the sounds heard in the test come from the base class.
class SoundPanel : public UIBase {};

TEST_F(UIBaseTest, ShowingAndHidingAPanelPlaysItsSounds) {
    GameObject* o = GameObject::Create("SoundPanel", ui->gameObject());
    o->AddComponent<SoundPanel>();
    // The channel keeps the clip it was last given, so its name shows which sound was asked for
    // without any audio being heard.
    AudioSource* b = AudioManager::EffectChannelB();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->clip(), nullptr);
    EXPECT_EQ(b->clip()->name(), AudioManager::OPENUI);
    o->SetActive(false);
    EXPECT_EQ(b->clip()->name(), AudioManager::CLOSEUI);
}

TEST_F(UIBaseTest, APermanentPanelShowsAndHidesThroughItsGroup) {
    RectTransform* r = MakeNode(ui->gameObject(), "Resident");
    // The group is added before the panel, which looks for it on its own object.
    CanvasGroup* group = AddCanvasGroup(r->gameObject());
    auto* panel = r->gameObject()->AddComponent<UI_PermanentBase>();
    EXPECT_EQ(panel->canvasGroup.Get(), group);
    // Puts another object behind the panel in the sibling order. Without it the panel would be
    // last already, and the final check could not show that OnUIEnable moves it there.
    MakeNode(ui->gameObject(), "After");
    panel->OnUIDisable();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    panel->OnUIEnable();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(r->gameObject()->GetSiblingIndex(), ui->gameObject()->childCount() - 1);
}

}  // namespace
