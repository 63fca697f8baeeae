// Drawing on demand: every Nth frame, the frames a screenshot asks for and the
// last one of a run; layout and hit tests do not wait for a drawn frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestSupport.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Counts the frames it is drawn in.
class CountingRenderer : public ComponentT<CountingRenderer, RendererComponent> {
public:
    const char* TypeName() const override { return "CountingRenderer"; }
    void Draw(RenderContext&) override { ++draws; }
    int draws = 0;
};

CountingRenderer* MakeCountedScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    return GameObject::Create("Counted")->AddComponent<CountingRenderer>();
}

TEST(DrawOnDemandTest, DrawsEveryNthFrameAndEveryFrameAScreenshotAsksFor) {
    struct Case {
        int every;
        int drawnOfNine;
    };
    for (const Case& c : {Case{1, 9}, Case{3, 3}, Case{4, 2}, Case{0, 0}}) {
        testsupport::HeadlessEngine engine(160, 90);
        CountingRenderer* counted = MakeCountedScene();
        Engine::SetDrawEvery(c.every);
        engine.Frames(9);
        EXPECT_EQ(counted->draws, c.drawnOfNine) << "every " << c.every;
        // A screenshot is drawn whatever the setting.
        const std::filesystem::path shot = engine.dir() / "shot.png";
        Engine::RequestScreenshot(shot.string());
        const int before = counted->draws;
        engine.Frames(1);
        EXPECT_EQ(counted->draws, before + 1) << "every " << c.every;
        EXPECT_TRUE(std::filesystem::exists(shot)) << "every " << c.every;
    }
}

TEST(DrawOnDemandTest, ARunThatDrawsNothingStillShowsItsLastFrame) {
    testsupport::TempDir dir;
    EngineOptions o = testsupport::HeadlessEngine::Options(dir.str(), 160, 90, 1);
    o.frames = 12;
    o.drawEvery = 0;
    ASSERT_TRUE(Engine::Init(o));
    CountingRenderer* counted = MakeCountedScene();
    EXPECT_EQ(Engine::drawEvery(), 0);
    EXPECT_EQ(Engine::Run(), 0);
    EXPECT_EQ(counted->draws, 1);
    Engine::Shutdown();
}

class UndrawnFramesTest : public uitest::UiTest {};

TEST_F(UndrawnFramesTest, LayoutAndHitTestsWorkWithoutADrawnFrame) {
    Engine::SetDrawEvery(0);
    ui::VerticalLayoutGroup* column =
        ui::MakeColumn(root_, "Column", ui::Place::At(ui::Anchor::TopLeft, 400, 600, 40, -40), 10);
    ui::Button* firstButton =
        ui::MakeButton(column->gameObject(), "First", ui::Place::Center(400, 80), "First");
    Frames(1);
    // A button added to the column is placed by the column's layout in the next frame,
    // drawn or not, and a tap there reaches it.
    ui::Button* second = ui::MakeButton(column->gameObject(), "Second", ui::Place::Center(400, 80), "Second");
    int clicks = 0;
    second->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    const Vector2 first = CentreOf(firstButton), placed = CentreOf(second);
    EXPECT_FLOAT_EQ(placed.x, first.x);
    // Right under the first one (its height and the spacing), not in the column's middle.
    EXPECT_NEAR(first.y - placed.y, (80 + 10) * ui::Canvas::ScaleFactor(), 0.5f);
    Tap(placed);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui::UISystem::Instance()->lastDrawnGraphics(), 0) << "nothing was drawn";
}

}  // namespace
