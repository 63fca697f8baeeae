// The cached map layers: a small isometric town of static ground, roads, blocks,
// translucent masks and walls, with a car above them and a walker sorting between
// them, drawn through the cache and compared with the same view drawn whole each
// frame; what changes, what is drawn again, and the switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Placeholders.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticLayerCache.h"
#include "support/HeadlessEngine.h"
#include "support/Pictures.h"

using namespace engine;

namespace {

// Per channel: the software blender rounds a step differently by where a pixel falls in its row.
constexpr int kTolerance = 4;
constexpr int kSide = 24;  // tiles a side

// Tile (i, j) stands at ((i + j) * 1.8, (i - j) * 0.9), depth by height as the map does.
Vector3 Cell(int i, int j, float dz = 0) {
    float y = (i - j) * 0.9f;
    return {(i + j) * 1.8f, y, y * 0.7265425f + 50 + dz};
}

// A renderer the cache cannot see change: it draws a square in `colour`.
class SquareRenderer : public ComponentT<SquareRenderer, RendererComponent> {
public:
    const char* TypeName() const override { return "SquareRenderer"; }
    Color colour = Color(1, 0, 0, 1);
    bool WorldBounds(Rect& out) const override {
        Vector3 p = gameObject()->position();
        out = Rect(p.x - 1, p.y - 1, 2, 2);
        return true;
    }
    void Draw(RenderContext& ctx) override {
        Vector3 p = gameObject()->position();
        Vector2 corners[4] = {{p.x - 1, p.y + 1}, {p.x + 1, p.y + 1}, {p.x + 1, p.y - 1}, {p.x - 1, p.y - 1}};
        Vector2 uvs[4] = {};
        ctx.DrawWorldQuad(nullptr, corners, uvs, colour);
    }
};

class StaticLayerCacheTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine_ = std::make_unique<testsupport::HeadlessEngine>(640, 360);
        Settings::Set("render.cacheMap", "true");
        Placeholders::AddRule("slc_ground",
                              MakeStyle(PlaceholderShape::Tile, 372, 186, Color::FromHex(0x6E8B4E)));
        Placeholders::AddRule("slc_road",
                              MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x9A948A)));
        Placeholders::AddRule("slc_block_*", MakeStyle(PlaceholderShape::Block, 420, 380, {}, {0.5f, 0.0f}));
        Placeholders::AddRule("slc_mask",
                              MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x10161C)));
        Placeholders::AddRule("slc_wall",
                              MakeStyle(PlaceholderShape::Card, 200, 150, Color::FromHex(0x9C8C74)));
        Placeholders::AddRule("slc_car",
                              MakeStyle(PlaceholderShape::Card, 120, 90, Color::FromHex(0xB0642E)));

        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camera_ = camObj->AddComponent<Camera>();
        camera_->orthographicSize = 6;
        LookAt(kSide / 2, kSide / 2);

        GameObject* ground = GameObject::Create("Ground");
        auto* batch = ground->AddComponent<SpriteBatchRenderer>();
        SpritePtr tile = Resources::LoadSprite("slc_ground");
        for (int i = 0; i < kSide; ++i)
            for (int j = kSide - 1; j >= 0; --j) batch->Add({tile, Cell(i, j).xy()});
        batch->SetStatic(true);
        for (int j = 0; j < kSide; ++j) Static(Sprite("road", "slc_road", Flat(kSide / 2, j, -1), 0));
        for (int i = 0; i < kSide; i += 3)
            for (int j = 1; j < kSide; j += 4)
                Static(Sprite("block", "slc_block_" + std::to_string((i + j) % 5), Cell(i, j), 1));
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < kSide; ++j) {
                SpriteRenderer* mask = Sprite("mask", "slc_mask", Flat(i, j), 2);
                mask->color = Color(1, 1, 1, 0.4f);
                Static(mask);
            }
        for (int j = 0; j < kSide; ++j) Static(Sprite("wall", "slc_wall", Flat(6, j), 3));
        car_ = Sprite("car", "slc_car", Flat(kSide / 2 + 1, 3), 5);
    }
    void TearDown() override {
        Settings::Set("render.cacheMap", "true");
        EngineTest::TearDown();
    }

    static Vector3 Flat(int i, int j, float z = 0) {
        Vector3 c = Cell(i, j);
        return {c.x, c.y, z};
    }
    SpriteRenderer* Sprite(const std::string& name, const std::string& sprite, Vector3 at, int order) {
        GameObject* o = GameObject::Create(name);
        o->SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite(sprite);
        r->sortingOrder = order;
        return r;
    }
    static RendererComponent* Static(RendererComponent* r) {
        r->SetStatic(true);
        return r;
    }
    void LookAt(float i, float j) {
        Vector3 c = Cell(0, 0);
        camera_->gameObject()->SetPosition({c.x + (i + j) * 1.8f, c.y + (i - j) * 0.9f, -10});
    }
    // One frame, with the same view drawn whole beside it: the two agree.
    void ExpectSameAsDrawnWhole(const std::string& what) {
        testsupport::WholeView whole(*camera_);
        Frames(1);
        auto d = testsupport::ComparePictures(testsupport::ReadWindow(), whole.Read(), kTolerance);
        EXPECT_EQ(d.beyondTolerance, 0) << what << ": " << d;
        EXPECT_LT(d.differing, d.pixels / 100) << what << ": " << d;
    }
    static const StaticLayerCache::FrameStats& Stats() { return StaticLayerCache::lastFrame(); }

    Camera* camera_ = nullptr;
    SpriteRenderer* car_ = nullptr;
};

TEST_F(StaticLayerCacheTest, TheCachedViewIsTheViewDrawnWholeAtEveryZoom) {
    struct Case {
        float size;
        float i, j;
    };
    for (const Case& c :
         {Case{3, 12, 12}, Case{6, 12, 12}, Case{11, 12, 12}, Case{6, 3, 18}, Case{3, 0, 0}}) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " at " + std::to_string(c.i) + "," +
                     std::to_string(c.j));
        camera_->orthographicSize = c.size;
        LookAt(c.i, c.j);
        ExpectSameAsDrawnWhole("first frame");
        EXPECT_GT(Stats().chunksShown, 0);
        ExpectSameAsDrawnWhole("second frame");
        EXPECT_EQ(Stats().chunksDrawn, 0) << "nothing changed: only copies";
    }
}

TEST_F(StaticLayerCacheTest, ScreenshotsWithTheCacheOnAndOffAgree) {
    for (float size : {3.0f, 6.0f, 11.0f}) {
        camera_->orthographicSize = size;
        Settings::Set("render.cacheMap", "false");
        Frames(1);
        engine::PixelBuffer off = testsupport::ReadWindow();
        EXPECT_EQ(Stats().chunksShown, 0);
        Settings::Set("render.cacheMap", "true");
        Frames(1);
        engine::PixelBuffer on = testsupport::ReadWindow();
        EXPECT_GT(Stats().chunksShown, 0);
        // The view drawn each frame cuts the pieces at the window's edges: only there, and
        // only by a resampled texel, may the two differ.
        auto d = testsupport::ComparePictures(on, off, kTolerance);
        EXPECT_EQ(d.unexplained, 0) << "size " << size << ": " << d;
        EXPECT_LT(d.differing, d.pixels / 50) << "size " << size << ": " << d;
    }
}

TEST_F(StaticLayerCacheTest, PanningCopiesAndDrawsOnlyTheChunksThatComeIntoView) {
    Frames(1);
    const int shown = Stats().chunksShown;
    ASSERT_GT(shown, 0);
    int drawn = 0;
    for (int k = 1; k <= 6; ++k) {
        LookAt(12 + k * 0.5f, 12 - k * 0.5f);  // one tile width to the right a frame
        Frames(1);
        drawn += Stats().chunksDrawn;
        EXPECT_LE(Stats().chunksDrawn, 4) << "frame " << k << ": a new column at most";
    }
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 6 * shown / 2);
    ExpectSameAsDrawnWhole("after the pan");
}

TEST_F(StaticLayerCacheTest, AChangedStaticObjectIsDrawnAgainWithTheChunksAroundIt) {
    Frames(2);
    // A block near the middle of the view.
    GameObject* near = nullptr;
    const Vector3 middle = camera_->gameObject()->position();
    for (RendererComponent* r : RendererComponent::All()) {
        GameObject* o = r->gameObject();
        if (o->name() != "block") continue;
        if (!near || Vector2::Distance(o->position().xy(), middle.xy()) <
                         Vector2::Distance(near->position().xy(), middle.xy()))
            near = o;
    }
    ASSERT_NE(near, nullptr);
    // Made beforehand: a new picture on an atlas page changes the page, and every chunk with it.
    Resources::LoadSprite("slc_block_9");
    Frames(1);
    auto* sprite = near->GetComponent<SpriteRenderer>();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"moved",
         [&] {
             near->SetPosition(near->position() + Vector3{1.8f, 0.9f, 0});
         }},
        {"recoloured", [&] { sprite->color = Color(1, 0.4f, 0.4f, 1); }},
        {"re-skinned", [&] { sprite->sprite = Resources::LoadSprite("slc_block_9"); }},
        {"mirrored", [&] { sprite->flipX = true; }},
        {"hidden", [&] { near->SetActive(false); }},
        {"shown", [&] { near->SetActive(true); }},
        {"no longer static", [&] { sprite->SetStatic(false); }},
        {"static again", [&] { sprite->SetStatic(true); }},
        {"made", [&] { Static(Sprite("block", "slc_block_2", Cell(11, 13), 1)); }},
        {"destroyed", [&] { GameObject::DestroyImmediate(near); }},
    };
    for (const Change& c : changes) {
        c.apply();
        ExpectSameAsDrawnWhole(c.what);
        // Drawn again into the cache, or for this frame with it where it no longer is static.
        EXPECT_GT(Stats().chunksDrawn + Stats().chunksDirect, 0) << c.what;
        EXPECT_LT(Stats().chunksDrawn, Stats().chunksShown) << c.what << ": only the chunks around it";
    }
}

TEST_F(StaticLayerCacheTest, AChangeTheRenderersCannotShowWaitsForInvalidate) {
    GameObject* o = GameObject::Create("square");
    o->SetPosition(camera_->gameObject()->position() + Vector3{0, 0, -5});
    auto* square = o->AddComponent<SquareRenderer>();
    square->sortingOrder = 4;
    square->SetStatic(true);
    Frames(1);
    square->colour = Color(0, 0, 1, 1);
    Frames(1);
    engine::PixelBuffer stale = testsupport::ReadWindow();
    EXPECT_GT(stale.GetPixel(320, 180).r, 0.9f) << "the cache keeps what it drew";
    StaticLayerCache::Invalidate(Rect(o->position().x - 0.1f, o->position().y - 0.1f, 0.2f, 0.2f));
    ExpectSameAsDrawnWhole("after Invalidate");
    EXPECT_GT(testsupport::ReadWindow().GetPixel(320, 180).b, 0.9f);
    EXPECT_LT(Stats().chunksDrawn, Stats().chunksShown);
}

TEST_F(StaticLayerCacheTest, AMovingRendererBetweenStaticOnesIsDrawnWithThemForThatFrame) {
    // A walker among the blocks (order 1), under the masks and walls: never over them.
    // Where a block in front of it covers part of it, it is drawn with that block's chunks;
    // out in the open, with nothing that sorts above it over it, it is drawn over the
    // copied chunks like the car.
    LookAt(8, 10);
    SpriteRenderer* walker = Sprite("walker", "slc_car", Cell(7, 10), 1);
    struct Step {
        int i, j;
        bool behind;
    } steps[] = {{7, 10, false}, {10, 9, true}, {8, 10, false}, {10, 13, true}, {10, 9, true}};
    for (const Step& step : steps) {
        walker->gameObject()->SetPosition(Cell(step.i, step.j));
        const std::string what = "walker at " + std::to_string(step.i) + "," + std::to_string(step.j);
        ExpectSameAsDrawnWhole(what);
        if (step.behind) {
            EXPECT_GT(Stats().chunksDirect, 0) << what;
            EXPECT_LE(Stats().chunksDirect, 4) << what;
        } else {
            EXPECT_EQ(Stats().chunksDirect, 0) << what;
        }
    }
    // Faded out entirely (an effect that has played), or without a picture, it draws
    // nothing: the chunks are copied; back in sight, it is drawn with them again.
    walker->color.a = 0;
    ExpectSameAsDrawnWhole("walker faded out");
    EXPECT_EQ(Stats().chunksDirect, 0);
    walker->color.a = 1;
    SpritePtr picture = walker->sprite;
    walker->sprite = nullptr;
    ExpectSameAsDrawnWhole("walker without a picture");
    EXPECT_EQ(Stats().chunksDirect, 0);
    walker->sprite = picture;
    ExpectSameAsDrawnWhole("walker back");
    EXPECT_GT(Stats().chunksDirect, 0);
    // The car drives over everything: drawn on top, the chunks copied.
    GameObject::DestroyImmediate(walker->gameObject());
    car_->gameObject()->SetPosition(Flat(9, 12));
    ExpectSameAsDrawnWhole("car over the chunks");
    EXPECT_EQ(Stats().chunksDirect, 0);
}

TEST_F(StaticLayerCacheTest, AZoomInProgressIsStretchedAndASettledOneDrawnAfresh) {
    Frames(1);
    // Fingers apart: the zoom changes every frame by a little.
    for (float size : {5.9f, 5.8f, 5.7f}) {
        camera_->orthographicSize = size;
        Frames(1);
        EXPECT_TRUE(Stats().stretched) << size;
        EXPECT_EQ(Stats().chunksDrawn, 0) << size;
    }
    // The pinch ends: the next frame at the same zoom is exact again.
    ExpectSameAsDrawnWhole("settled zoom");
    EXPECT_FALSE(Stats().stretched);
    EXPECT_GT(Stats().chunksDrawn, 0);
    // A jump beyond the allowance is drawn afresh at once.
    camera_->orthographicSize = 11;
    ExpectSameAsDrawnWhole("jump");
    EXPECT_FALSE(Stats().stretched);
}

TEST_F(StaticLayerCacheTest, TheSwitchDrawsEverythingEachFrameAndBackOnStartsAfresh) {
    Frames(1);
    EXPECT_GT(Stats().chunksKept, 0);
    Settings::Set("render.cacheMap", "false");
    Frames(1);
    EXPECT_EQ(Stats().chunksShown, 0);
    EXPECT_EQ(Stats().chunksKept, 0) << "the chunks are let go";
    // Changes while off are not missed when it comes back.
    car_->gameObject()->SetPosition(Flat(3, 3));
    for (RendererComponent* r : RendererComponent::All())
        if (r->gameObject()->name() == "wall") r->gameObject()->SetActive(false);
    Settings::Set("render.cacheMap", "true");
    ExpectSameAsDrawnWhole("back on");
    EXPECT_EQ(Stats().chunksDrawn, Stats().chunksShown);
}

TEST_F(StaticLayerCacheTest, APanAcrossTheTownKeepsAtMostTheBudgetOfChunks) {
    camera_->orthographicSize = 2;  // small chunks in world units: many of them
    const int budget =
        StaticLayerCache::ChunkBudget(StaticLayerCache::ChunkPixels(1 / camera_->UnitsPerPixel()));
    for (int k = 0; k <= 40; ++k) {
        LookAt(k * 0.6f, k * 0.6f);
        Frames(1);
        EXPECT_LE(Stats().chunksKept, budget + Stats().chunksShown);
    }
    EXPECT_LE(Stats().chunksKept, budget);
    ExpectSameAsDrawnWhole("after the long pan");
}

// The same view drawn each frame, the camera moved by whole pixels: the picture moves by as
// many pixels and nothing else changes (a sprite's width once hung on its distance from
// the world's origin, and panning made the pieces flicker by a pixel).
TEST_F(StaticLayerCacheTest, PanningByWholePixelsMovesThePictureAndChangesNothingElse) {
    Settings::Set("render.cacheMap", "false");
    const float ppu = 1.0f / camera_->UnitsPerPixel();
    Frames(1);
    engine::PixelBuffer before = testsupport::ReadWindow();
    const int dx = 93, dy = 41;
    camera_->gameObject()->SetPosition(camera_->gameObject()->position() + Vector3{dx / ppu, -dy / ppu, 0});
    Frames(1);
    engine::PixelBuffer after = testsupport::ReadWindow();
    // Away from the window's edges, where pieces are cut.
    const int inset = 60;
    int differing = 0;
    for (int y = inset; y < 360 - dy - inset; ++y)
        for (int x = inset; x < 640 - dx - inset; ++x) {
            Color a = before.GetPixel(x + dx, y + dy), b = after.GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 3.5f / 255) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
