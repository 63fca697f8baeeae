// What the UI puts on the screen, read back from the device.
#include <cmath>

#include "engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using UiDrawTest = UiTest;

bool IsWhite(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool IsBlack(Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }

// The share of white pixels inside a screen rectangle.
float Coverage(const PixelBuffer& px, Rect r) {
    int white = 0, total = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x) {
            ++total;
            if (IsWhite(UiTest::At(px, static_cast<float>(x), static_cast<float>(y)))) ++white;
        }
    return total ? static_cast<float>(white) / total : 0;
}

TEST_F(UiDrawTest, FillAmountCoversItsShare) {
    // 600 units = 200 pixels square; white flat fills.
    Image* h =
        MakeFill(root_, "H", Place::At(Anchor::Left, 600, 600, 60), "", Image::FillMethod::Horizontal, 0.25f);
    Image* r = MakeFill(root_, "R", Place::At(Anchor::Right, 600, 600, -60), "", Image::FillMethod::Radial360,
                        0.25f, Image::kRadialTop);
    PixelBuffer px = Grab();
    Rect hr = RectTransform::Of(h->gameObject())->WorldRect();
    Rect rr = RectTransform::Of(r->gameObject())->WorldRect();
    EXPECT_NEAR(Coverage(px, hr), 0.25f, 0.02f);
    EXPECT_NEAR(Coverage(px, rr), 0.25f, 0.02f);
    // Horizontal from the left: the first quarter.
    EXPECT_TRUE(IsWhite(At(px, hr.x + hr.width * 0.1f, hr.center().y)));
    EXPECT_TRUE(IsBlack(At(px, hr.x + hr.width * 0.4f, hr.center().y)));
    // Radial from the top, clockwise: the upper-right quarter.
    EXPECT_TRUE(IsWhite(At(px, rr.x + rr.width * 0.75f, rr.y + rr.height * 0.75f)));
    EXPECT_TRUE(IsBlack(At(px, rr.x + rr.width * 0.25f, rr.y + rr.height * 0.75f)));
    EXPECT_TRUE(IsBlack(At(px, rr.x + rr.width * 0.75f, rr.y + rr.height * 0.25f)));

    // Counter-clockwise from the right: the upper-right quarter again; 0.6 of a vertical fill from the top.
    r->fillOrigin = Image::kRadialRight;
    r->fillClockwise = false;
    h->fillMethod = Image::FillMethod::Vertical;
    h->fillOrigin = Image::kOriginTop;
    h->fillAmount = 0.6f;
    px = Grab();
    EXPECT_TRUE(IsWhite(At(px, rr.x + rr.width * 0.75f, rr.y + rr.height * 0.75f)));
    EXPECT_TRUE(IsBlack(At(px, rr.x + rr.width * 0.75f, rr.y + rr.height * 0.25f)));
    EXPECT_NEAR(Coverage(px, hr), 0.6f, 0.02f);
    EXPECT_TRUE(IsWhite(At(px, hr.center().x, hr.y + hr.height * 0.9f)));
    EXPECT_TRUE(IsBlack(At(px, hr.center().x, hr.y + hr.height * 0.1f)));
}

TEST_F(UiDrawTest, ColourTagColoursOnlyItsSpan) {
    // Big white text; the middle word red.
    Text* t = MakeText(root_, "T", Place::Center(1800, 300), "WWW <color=#FF0000>WWW</color> WWW", 150,
                       Color::White(), Anchor::Center);
    PixelBuffer px = Grab();
    Rect r = RectTransform::Of(t->gameObject())->WorldRect();
    int red = 0, white = 0;
    float redMin = 1e9f, redMax = -1e9f, whiteLeft = 1e9f;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            Color c = At(px, static_cast<float>(x), static_cast<float>(y));
            if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) {
                ++red;
                redMin = std::min(redMin, static_cast<float>(x));
                redMax = std::max(redMax, static_cast<float>(x));
            } else if (IsWhite(c)) {
                ++white;
                whiteLeft = std::min(whiteLeft, static_cast<float>(x));
            }
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 2 * red * 0.8f);  // two white words to one red
    // The red word is the middle third of the line.
    float mid = r.center().x;
    EXPECT_LT(redMin, mid);
    EXPECT_GT(redMax, mid);
    EXPECT_LT(whiteLeft, redMin);
    // The glyphs say the same: the middle three carry their own colour.
    const auto& glyphs = t->glyphs();
    ASSERT_EQ(glyphs.size(), 9u);
    for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_EQ(glyphs[i].v[0].ownColor, i >= 3 && i < 6) << i;
}

TEST_F(UiDrawTest, GreyLookGroupAlphaAndMasks) {
    // A red square: grey makes it grey; a group at alpha 0 draws nothing.
    Image* red = MakeImage(root_, "Red", Place::At(Anchor::Left, 300, 300, 60), Color(1, 0, 0, 1));
    Image* blue = MakeImage(root_, "Blue", Place::At(Anchor::Right, 300, 300, -60), Color(0, 0, 1, 1));
    Vector2 rc = CentreOf(red), bc = CentreOf(blue);
    PixelBuffer px = Grab();
    EXPECT_GT(At(px, rc.x, rc.y).r, 0.9f);
    red->grey = true;
    AddCanvasGroup(blue->gameObject(), 0);
    px = Grab();
    Color g = At(px, rc.x, rc.y);
    EXPECT_NEAR(g.r, g.g, 0.02f);
    EXPECT_NEAR(g.r, 0.3f, 0.05f);  // red's brightness
    EXPECT_TRUE(IsBlack(At(px, bc.x, bc.y)));
    // A sprite greys too (a copper button).
    Image* copper = MakeImage(root_, "Copper", Place::At(Anchor::Top, 300, 150), "ui_button");
    Vector2 cc = CentreOf(copper);
    px = Grab();
    Color warm = At(px, cc.x, cc.y);
    EXPECT_GT(warm.r, warm.b + 0.2f);
    copper->grey = true;
    px = Grab();
    Color cold = At(px, cc.x, cc.y);
    EXPECT_NEAR(cold.r, cold.b, 0.02f);
    EXPECT_NEAR(cold.r, cold.g, 0.02f);

    // A mask clips a child to its rectangle; nested masks intersect.
    Image* window = MakeImage(root_, "Window", Place::Center(300, 300), Color(0, 0, 0, 0));
    AddRectMask(window->gameObject());
    Image* inner =
        MakeImage(window->gameObject(), "Inner", Place::At(Anchor::Left, 150, 300), Color(0, 0, 0, 0));
    AddRectMask(inner->gameObject());
    MakeImage(inner->gameObject(), "Big", Place::Center(1500, 1500), Color::White());
    px = Grab();
    Rect w = RectTransform::Of(window->gameObject())->WorldRect();
    EXPECT_TRUE(IsWhite(At(px, w.x + w.width * 0.25f, w.center().y)));
    EXPECT_TRUE(IsBlack(At(px, w.x + w.width * 0.75f, w.center().y)));  // outside the inner mask
    EXPECT_TRUE(IsBlack(At(px, w.x - 10, w.center().y)));
}

TEST_F(UiDrawTest, RawImageShowsItsUvRect) {
    // An 8x8 texture red on the left half, blue on the right; then the image shows the right half only.
    PixelBuffer two(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) two.SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    RawImage* raw = MakeRawImage(root_, "Raw", Place::Center(600, 300), Texture::FromPixels(std::move(two)));
    Rect r = RectTransform::Of(raw->gameObject())->WorldRect();
    PixelBuffer px = Grab();
    EXPECT_GT(At(px, r.x + r.width * 0.25f, r.center().y).r, 0.9f);
    EXPECT_GT(At(px, r.x + r.width * 0.75f, r.center().y).b, 0.9f);
    raw->uvRect = Rect(0.5f, 0, 0.5f, 1);
    px = Grab();
    EXPECT_GT(At(px, r.x + r.width * 0.25f, r.center().y).b, 0.9f);
    raw->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(raw->gameObject())->size(), (Vector2{4, 8}));  // the half it shows
}

// An upright quad goes to the software renderer as a copied rectangle; turned or
// mirrored, each quarter of the picture still lands where the transform puts it.
TEST_F(UiDrawTest, TurnedAndMirroredImagesShowEachQuarterWhereTheTransformPutsIt) {
    // 8x8: red top-left, green top-right, blue bottom-left, white bottom-right (rows run down).
    PixelBuffer four(8, 8);
    const Color quarter[2][2] = {{Color(1, 0, 0, 1), Color(0, 1, 0, 1)},
                                 {Color(0, 0, 1, 1), Color(1, 1, 1, 1)}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) four.SetPixel(x, y, quarter[y / 4][x / 4]);
    RawImage* raw = MakeRawImage(root_, "Raw", Place::Center(601, 451), Texture::FromPixels(std::move(four)));
    GameObject* obj = raw->gameObject();
    const Vector2 half = RectTransform::Of(obj)->size() * 0.5f;
    struct Case {
        const char* what;
        float turn;
        Vector3 scale;
    } cases[] = {
        {"upright", 0, {1, 1, 1}},
        {"a quarter turn", 90, {1, 1, 1}},
        {"a half turn", 180, {1, 1, 1}},
        {"three quarters", 270, {1, 1, 1}},
        {"mirrored", 0, {-1, 1, 1}},
        {"upside down", 0, {1, -1, 1}},
        {"mirrored, turned", 90, {-1, 1, 1}},
    };
    for (const Case& c : cases) {
        obj->SetLocalEulerAngles({0, 0, c.turn});
        obj->SetLocalScale(c.scale);
        PixelBuffer px = Grab();
        const Affine2D& m = obj->WorldMatrix();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col) {
                // The middle of the quarter in the image's own space (y up), where the transform puts it.
                Vector2 p = m.Apply({(col ? 0.5f : -0.5f) * half.x, (row ? -0.5f : 0.5f) * half.y});
                Color seen = At(px, p.x, p.y), want = quarter[row][col];
                EXPECT_TRUE(std::abs(seen.r - want.r) < 0.1f && std::abs(seen.g - want.g) < 0.1f &&
                            std::abs(seen.b - want.b) < 0.1f)
                    << c.what << ": quarter " << row << "," << col << " shows " << seen.r << " " << seen.g
                    << " " << seen.b;
            }
    }
}

// The nine pieces of a sliced image land on whole pixels, each edge where a filled quad
// would put it: at any fraction of a pixel they meet without a seam, and the image covers
// the pixels of its rectangle, no fewer and no more.
TEST_F(UiDrawTest, SlicedImagesMeetWithoutSeamsAtAnyFractionOfAPixel) {
    PixelBuffer white(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) white.SetPixel(x, y, Color::White());
    auto frame = std::make_shared<Sprite>();
    frame->name = "frame";
    frame->texture = Texture::FromPixels(std::move(white));
    frame->rect = Rect(0, 0, 12, 12);
    frame->border = {4, 4, 4, 4};
    Image* image = MakeImage(root_, "Frame", Place::Center(300, 300), Color::White());
    image->sprite = frame;
    image->type = Image::Type::Sliced;
    for (float shift : {0.0f, 0.37f, 0.5f, 1.21f, 2.66f}) {
        image->gameObject()->SetLocalPosition({shift, shift * 0.7f, 0});
        PixelBuffer px = Grab();
        Rect r = RectTransform::Of(image->gameObject())->WorldRect();
        int x0 = static_cast<int>(std::round(r.x)), x1 = static_cast<int>(std::round(r.xMax()));
        int y0 = static_cast<int>(std::round(r.y)), y1 = static_cast<int>(std::round(r.yMax()));
        int holes = 0, spilled = 0;
        for (int y = y0 - 2; y < y1 + 2; ++y)
            for (int x = x0 - 2; x < x1 + 2; ++x) {
                bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                Color c = At(px, static_cast<float>(x), static_cast<float>(y));
                if (inside && !IsWhite(c)) ++holes;
                if (!inside && !IsBlack(c)) ++spilled;
            }
        EXPECT_EQ(holes, 0) << "shifted by " << shift;
        EXPECT_EQ(spilled, 0) << "shifted by " << shift;
    }
}

TEST_F(UiDrawTest, CanvasesDrawInSortingOrderAndChildrenOverParents) {
    Canvas* top = MakeCanvas("Top", 5);
    Image* over = MakeImage(top->gameObject(), "Over", Place::Center(300, 300), Color(0, 0, 1, 1));
    Image* parent = MakeImage(root_, "Parent", Place::Center(600, 600), Color(1, 0, 0, 1));
    Image* child =
        MakeImage(parent->gameObject(), "Child", Place::At(Anchor::Left, 100, 100), Color(0, 1, 0, 1));
    Vector2 oc = CentreOf(over), cc = CentreOf(child);
    PixelBuffer px = Grab();
    EXPECT_GT(At(px, oc.x, oc.y).b, 0.9f);  // a later canvas over an earlier one
    EXPECT_GT(At(px, cc.x, cc.y).g, 0.9f);  // a child over its parent
    // The lower canvas, lifted above by a nested one, comes out on top.
    AddNestedCanvas(parent->gameObject(), 6);
    px = Grab();
    EXPECT_GT(At(px, oc.x, oc.y).r, 0.9f);
    (void)over;
}

}  // namespace
}  // namespace uitest
