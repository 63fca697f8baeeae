/*
 * Checks what a camera collects and paints by reading the draw list or the finished pixels back
 * from the headless engine. The fixture's helpers put cameras and sprites into the running scene;
 * a test then asks the render system for its list, or runs a frame and samples the picture. Tests
 * that need art of a known look add a placeholder rule first and load the sprite of that name
 * afterwards. The last test does without a scene: it starts an engine of its own size and draws
 * triangles straight on the device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GraphicsDevice.h"
#include "engine/Layers.h"
#include "engine/PixelBuffer.h"
#include "engine/Placeholders.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class RenderTest : public testsupport::EngineTest {
protected:
    // The camera stands at z -10, so sprites at z 0 and beyond lie in front of it. The size is
    // half the height of the view: 5 shows 10 world units from bottom to top.
    Camera* MakeCamera(float size = 5) {
        GameObject* o = GameObject::Create("Cam");
        o->SetTag("MainCamera");
        o->SetLocalPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    // All these sprites share one picture, so position, layer and order are all that can set them
    // apart in a draw list.
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 pos, const std::string& layer, int order) {
        GameObject* o = GameObject::Create(name);
        o->SetLocalPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite("test_square");
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        return r;
    }
};

// Each step of the expected list is decided by a different key: far comes before near by z (9
// against 1), near before groundHigh by order (0 against 99), and groundHigh before topLow by
// layer, although its order 99 is well above -5.
TEST_F(RenderTest, SortsByLayerThenOrderThenFartherZFirst) {
    // Layers rank in the order they are added, so Ground is drawn before Top and ends up beneath
    // it.
    SortingLayers::Add("Ground");
    SortingLayers::Add("Top");
    Camera* cam = MakeCamera();
    auto* topLow = MakeSprite("topLow", {0, 0, 0}, "Top", -5);
    auto* groundHigh = MakeSprite("groundHigh", {0, 0, 0}, "Ground", 99);
    auto* near = MakeSprite("near", {0, 0, 1}, "Ground", 0);
    auto* far = MakeSprite("far", {0, 0, 9}, "Ground", 0);
    Frames(1);
    auto order = RenderSystem::Collect(*cam);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], far);
    EXPECT_EQ(order[1], near);
    EXPECT_EQ(order[2], groundHigh);
    EXPECT_EQ(order[3], topLow);
}

TEST_F(RenderTest, CullsByViewAndLayerMask) {
    Camera* cam = MakeCamera();
    auto* inView = MakeSprite("in", {0, 0, 0}, "Default", 0);
    // At 640x360 the view is about 17.8 units wide and ends near x 8.9, so x 100 is well outside.
    MakeSprite("out", {100, 0, 0}, "Default", 0);
    auto* hidden = MakeSprite("hidden", {0, 0, 0}, "Default", 0);
    hidden->gameObject()->SetLayer(3);
    // Clears bit 3 only. The hidden sprite stands exactly where the visible one does, so nothing
    // but the mask can drop it.
    cam->cullingMask = ~(1u << 3);
    auto order = RenderSystem::Collect(*cam);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], inView);
}

TEST_F(RenderTest, CameraConvertsBothWays) {
    Camera* cam = MakeCamera(5);  // 640x360: 10 world units high, 36 pixels per unit
    cam->gameObject()->SetLocalPosition({2, 3, -10});
    Vector3 s = cam->WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(s.x, 320, 1e-3);
    EXPECT_NEAR(s.y, 180, 1e-3);
    // One unit right and one up moves the point by 36 pixels on each axis: 320 + 36 = 356 and 180
    // + 36 = 216. Screen y therefore grows upwards here.
    Vector3 s2 = cam->WorldToScreenPoint({3, 4, 0});
    EXPECT_NEAR(s2.x, 356, 1e-3);
    EXPECT_NEAR(s2.y, 216, 1e-3);
    // The z passed in is the distance in front of the camera: 10 from a camera at z -10 lands on
    // world z 0.
    Vector3 w = cam->ScreenToWorldPoint({356, 216, 10});
    EXPECT_NEAR(w.x, 3, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderTest, DrawsSpritesIntoTheFrameAndIntoATargetImage) {
    Placeholders::AddRule("test_red",
                          MakeStyle(PlaceholderShape::Card, 100, 100, Color(1, 0, 0, 1), {0.5f, 0.5f}, "-"));
    Camera* cam = MakeCamera(5);
    cam->backgroundColor = Color(0, 0, 1, 1);
    GameObject* o = GameObject::Create("Red");
    o->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("test_red");
    Frames(1);
    PixelBuffer px;
    ASSERT_TRUE(Engine::device()->ReadPixels(px));
    // The sprite sits at the origin, which the camera shows at the middle of the 640x360 frame;
    // the corner shows nothing but the background colour.
    Color centre = px.GetPixel(320, 180), corner = px.GetPixel(5, 5);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.b, 0.1f);
    EXPECT_GT(corner.b, 0.9f);

    // The same camera drawing into an image leaves the window to the others.
    cam->targetTexture = Texture::CreateRenderTarget(64, 64);
    // Starts from the window, so the picture can only reach the image if the camera's own target
    // is honoured.
    Engine::device()->SetRenderTarget(nullptr);
    RenderSystem::RenderCameras(*Engine::device());
    // ReadPixels reads whichever target is set, so the image has to be selected first and the
    // window put back afterwards.
    Engine::device()->SetRenderTarget(cam->targetTexture);
    PixelBuffer img;
    ASSERT_TRUE(Engine::device()->ReadPixels(img));
    Engine::device()->SetRenderTarget(nullptr);
    EXPECT_EQ(img.width(), 64);
    EXPECT_GT(img.GetPixel(32, 32).r, 0.9f);
}

TEST_F(RenderTest, TileBatchIsCulledAndDrawnInFewCalls) {
    Placeholders::AddRule("test_tile", MakeStyle(PlaceholderShape::Tile, 360, 180));
    Camera* cam = MakeCamera(5);
    GameObject* map = GameObject::Create("Map");
    auto* batch = map->AddComponent<SpriteBatchRenderer>();
    SpritePtr tile = Resources::LoadSprite("test_tile");
    // Lays 3600 tiles as a diamond grid whose middle tile, i = j = 30, falls on the origin under
    // the camera. Each tile takes up 3.24 square units of the grid and the view covers about 178,
    // so some 55 tiles plus those cut by the edges should be drawn.
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; ++j) batch->Add({tile, {(i + j - 60) * 1.8f, (i - j) * 0.9f}});
    Frames(1);
    EXPECT_GT(batch->lastDrawnItems(), 10);
    EXPECT_LT(batch->lastDrawnItems(), 200);  // only what the camera sees
    EXPECT_LE(Engine::device()->drawCallsThisFrame(), 4);
    (void)cam;
}

TEST_F(RenderTest, PlaceholderArtIsStableAndNamed) {
    EXPECT_EQ(Placeholders::LabelFor("icon_1001"), "I1001");
    EXPECT_EQ(Placeholders::LabelFor("build_BankHouse"), "BH");
    EXPECT_EQ(Placeholders::ColorFor("abc"), Placeholders::ColorFor("abc"));
    EXPECT_TRUE(Placeholders::Matches("Building/*", "Building/b_1"));
    EXPECT_FALSE(Placeholders::Matches("Building/*", "UI/b_1"));
    EXPECT_TRUE(Placeholders::Matches("icon_??", "icon_12"));
    // No rule is added for this name, yet the load still has to give a sprite with a texture.
    SpritePtr a = Resources::LoadSprite("some_unknown_thing");
    SpritePtr b = Resources::LoadSprite("some_unknown_thing");
    EXPECT_EQ(a, b);  // cached
    ASSERT_TRUE(a->texture);
    EXPECT_FALSE(Resources::IsSafeName("../etc/passwd"));
    EXPECT_FALSE(Resources::IsSafeName("/abs"));
    EXPECT_TRUE(Resources::IsSafeName("UI/icons/a"));
}

TEST_F(RenderTest, GameArtIsPaintedByItsPainterAndDeclaredSpritesAreListedByFolder) {
    PlaceholderStyle style = MakeStyle(PlaceholderShape::Card, 8, 4, Color(0, 0, 1, 1));
    // The painter fills 2x2 of the 8x4 picture, so exactly 4 of its 32 pixels may be opaque; a
    // card drawn underneath would raise the count.
    style.painter = [](PixelBuffer& px, Color base) { px.FillRect(0, 0, 2, 2, base); };
    Placeholders::AddRule("test_painted_*", style);
    EXPECT_TRUE(Placeholders::HasRule("test_painted_one"));
    EXPECT_FALSE(Placeholders::HasRule("test_unpainted"));
    PixelBuffer px = Placeholders::Paint("test_painted_one", Placeholders::StyleFor("test_painted_one"));
    EXPECT_EQ(px.CountOpaque(), 4) << "only what the painter drew";
    EXPECT_EQ(px.GetPixel(1, 1), Color(0, 0, 1, 1));

    // Declared out of order on purpose: the list comes back sorted and holds only the folder's
    // direct entries, so deeper/c is left out.
    Resources::DeclareSprite("Sprites/testfolder/b");
    Resources::DeclareSprite("Sprites/testfolder/a");
    Resources::DeclareSprite("Sprites/testfolder/deeper/c");
    Resources::DeclareSprite("../outside");
    EXPECT_EQ(Resources::ListSprites("Sprites/testfolder"),
              (std::vector<std::string>{"Sprites/testfolder/a", "Sprites/testfolder/b"}));
    EXPECT_EQ(Resources::ListSprites("Sprites/testfolder/"), Resources::ListSprites("Sprites/testfolder"));
    EXPECT_TRUE(Resources::ListSprites("Sprites/nothing_here").empty());
}

}  // namespace

// The software renderer of headless runs works in 32-bit integers: a full-screen quad that
// samples far into a big texture (an atlas page) must still show its own pixels.
TEST(SoftwareRenderTest, FullScreenQuadFarIntoABigTextureShowsItsOwnPixels) {
    testsupport::HeadlessEngine engine(1280, 720);
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);
    PixelBuffer page(2048, 2048, Color(0.5f, 0.5f, 0.5f, 1));
    // The right half of the page's top half: four coloured quarters.
    page.FillRect(1024, 0, 512, 512, red);
    page.FillRect(1536, 0, 512, 512, green);
    page.FillRect(1024, 512, 512, 512, blue);
    page.FillRect(1536, 512, 512, 512, white);
    TexturePtr texture = Texture::FromPixels(page);
    GraphicsDevice* device = Engine::device();
    device->Clear(Color::Black());
    // Corners as the UI gives them: bottom-left, top-left, top-right, bottom-right.
    const DeviceVertex quad[4] = {{{0, 720}, white, {0.5f, 0.5f}},
                                  {{0, 0}, white, {0.5f, 0}},
                                  {{1280, 0}, white, {1, 0}},
                                  {{1280, 720}, white, {1, 0.5f}}};
    // The two triangles meet along the diagonal from bottom-left to top-right. Four of the probes
    // below fall in each, so a fault in either one shows.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device->DrawTriangles(texture.get(), quad, 4, indices, 6);
    PixelBuffer px;
    ASSERT_TRUE(device->ReadPixels(px));
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    };
    struct Probe {
        int x, y;
        Color want;
    };
    // Screen x 0 to 1280 maps to page columns 1024 to 2048, and y 0 to 720 to rows 0 to 1024. The
    // probe at 1180,620 reads about column 1968, row 881, inside the white quarter. Grey would
    // mean a sample from outside the four quarters.
    for (const Probe& p :
         {Probe{100, 100, red}, Probe{1180, 100, green}, Probe{100, 620, blue}, Probe{1180, 620, white},
          Probe{600, 300, red}, Probe{700, 420, white}, Probe{1000, 200, green}, Probe{250, 500, blue}}) {
        Color c = px.GetPixel(p.x, p.y);
        EXPECT_TRUE(near(c, p.want)) << "at " << p.x << "," << p.y << ": " << c.r << " " << c.g << " " << c.b;
    }
}
