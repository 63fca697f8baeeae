// Rectangles, anchors, layout groups, fitters and copying widgets.
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using UiLayoutTest = UiTest;

// Checks where the UI layout code puts rectangles and what copied widgets keep. The tests build
// nodes under the fixture's root_, let layout run through Canvas::ForceUpdateCanvases or a frame
// where it is needed, and compare the outcome with numbers worked out by hand. InParent turns a
// pivot-based rectangle into one measured from the parent's lower-left corner, and ExpectRect
// compares two rectangles within 0.01, so float rounding does not fail a test. Sizes are in canvas
// units, except those from ScreenRect and WorldRect, which are in pixels.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// The rectangle in the parent's space with its lower-left at the parent's lower-left.
Rect InParent(RectTransform* rt) {
    // rt must have a parent with a RectTransform, because p is dereferenced without a check.
    RectTransform* p = rt->parentRect();
    Rect pr = p->rect();
    Rect r = rt->rect();
    Vector3 lp = rt->gameObject()->localPosition();
    // Both rectangles are relative to their own pivots, so adding the local position and
    // subtracting the parent's origin cancels the pivots out. A centred 200x100 child at (50, -20)
    // in a centred 1000x600 box gives x = 50 - 100 + 500 = 450 and y = -20 - 50 + 300 = 230.
    // Rotation and scale are not taken into account.
    return {lp.x + r.x - pr.x, lp.y + r.y - pr.y, r.width, r.height};
}

TEST_F(UiLayoutTest, CanvasCoversTheScreenInReferenceUnits) {
    // 640x360: one unit is a third of a pixel; the canvas is 1920x1080 units.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.0f / 3);
    RectTransform* crt = RectTransform::Of(root_);
    EXPECT_EQ(crt->size(), (Vector2{1920, 1080}));
    Rect s;
    // s is only worth comparing when the call succeeds, so a failure ends the test here.
    ASSERT_TRUE(crt->ScreenRect(s));
    ExpectRect(s, {0, 0, 640, 360}, "canvas");
}

TEST_F(UiLayoutTest, PlacesSitWhereTheySay) {
    RectTransform* box = MakeNode(root_, "Box", Place::Center(1000, 600));
    struct Case {
        const char* name;
        Place place;
        Rect want;  // in the box, from its lower-left
    };
    // The box is 1000x600 and y points up, so an offset from a top anchor is negative: "top left"
    // has its lower edge at 600 - 20 - 100 = 480. Fill takes its insets as left, bottom, right,
    // top, which leaves 1000 - 10 - 30 = 960 by 600 - 20 - 40 = 540. The inset of "top strip"
    // applies to both ends and to the top edge.
    const Case cases[] = {
        {"fill", Place::Fill(), {0, 0, 1000, 600}},
        {"fill insets", Place::Fill(10, 20, 30, 40), {10, 20, 960, 540}},
        {"centre", Place::Center(200, 100, 50, -20), {450, 230, 200, 100}},
        {"top left", Place::At(Anchor::TopLeft, 200, 100, 20, -20), {20, 480, 200, 100}},
        {"bottom right", Place::At(Anchor::BottomRight, 200, 100, -20, 20), {780, 20, 200, 100}},
        {"right", Place::At(Anchor::Right, 200, 100), {800, 250, 200, 100}},
        {"top strip", Place::TopStrip(80, 10), {10, 510, 980, 80}},
        {"bottom strip", Place::BottomStrip(80), {0, 0, 1000, 80}},
        {"left strip", Place::LeftStrip(120, 0, 5), {5, 0, 120, 600}},
        {"right strip", Place::RightStrip(120), {880, 0, 120, 600}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeNode(box->gameObject(), c.name, c.place);
        ExpectRect(InParent(rt), c.want, c.name);
        // The rectangle alone could be right with a different anchor and offset, so the stored
        // position is compared as well.
        EXPECT_EQ(rt->anchoredPosition(), c.place.anchoredPosition) << c.name;
    }
}

TEST_F(UiLayoutTest, AnchoredPositionSurvivesTheParentResizing) {
    RectTransform* box = MakeNode(root_, "Box", Place::Center(1000, 600));
    RectTransform* corner =
        MakeNode(box->gameObject(), "Corner", Place::At(Anchor::TopRight, 100, 100, -10, -10));
    RectTransform* stretch = MakeNode(box->gameObject(), "Stretch", Place::Fill(10));
    box->SetSizeDelta({1200, 800});
    // The corner keeps its size and its gap of 10 to the top right: 1200 - 10 - 100 = 1090 and 800
    // - 10 - 100 = 690. The stretched node keeps its insets and takes up the growth instead.
    ExpectRect(InParent(corner), {1090, 690, 100, 100}, "corner");
    ExpectRect(InParent(stretch), {10, 10, 1180, 780}, "stretch");
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
    // Offsets move the edges.
    stretch->SetOffsetMin({50, 60});
    stretch->SetOffsetMax({-70, -80});
    // The upper offsets are negative because they point inwards from the top right: 1200 - 50 - 70
    // = 1080 wide and 800 - 60 - 80 = 660 high.
    ExpectRect(InParent(stretch), {50, 60, 1080, 660}, "offsets");
    EXPECT_EQ(stretch->offsetMin(), (Vector2{50, 60}));
    // The window changes shape: the canvas stays 1080 units high and widens.
    Screen::Set(1280, 540, Screen::dpi());
    Frames(1);
    EXPECT_FLOAT_EQ(RectTransform::Of(root_)->size().x, 2560);
    Rect s;
    box->ScreenRect(s);
    // The scale is now 540 / 1080 = 0.5, so the canvas is 1280 / 0.5 = 2560 units wide and the
    // centred box lands on pixel 640.
    EXPECT_NEAR(s.center().x, 640, 0.01f);
    EXPECT_NEAR(s.width, 1200 * 0.5f, 0.01f);
}

TEST_F(UiLayoutTest, MovingToAnotherParentKeepsThePlaceCopiesKeepTheirAnchors) {
    RectTransform* a = MakeNode(root_, "A", Place::At(Anchor::BottomLeft, 800, 600, 100, 100));
    RectTransform* b = MakeNode(root_, "B", Place::At(Anchor::TopRight, 400, 300, -100, -100));
    RectTransform* item = MakeNode(a->gameObject(), "Item", Place::At(Anchor::TopLeft, 100, 100, 10, -10));
    // Taken before the move, as the reference for it. The left edge is at 100 + 10 = 110 units,
    // while the left edge of b is at 1920 - 100 - 400 = 1420, so the anchored x after the move
    // comes to -1310.
    Rect before = item->WorldRect();
    item->gameObject()->SetParent(b->gameObject(), true);
    // The frame gives layout a chance to run, so a position that held only until the next update
    // would show up below.
    Frames(1);
    ExpectRect(item->WorldRect(), before, "moved, world position kept");
    // Its anchored position is now measured in the new parent.
    EXPECT_NEAR(item->anchoredPosition().x, before.x * 3 - (1920 - 100 - 400), 0.01f);

    // A copy under another parent sits at the same anchored spot there.
    GameObject* copy = GameObject::Instantiate(item->gameObject(), a->gameObject());
    RectTransform* c = RectTransform::Of(copy);
    EXPECT_EQ(c->anchoredPosition(), item->anchoredPosition());
    Frames(1);
    EXPECT_EQ(c->anchoredPosition(), item->anchoredPosition());
    // The same offset from the top-left corner of each parent.
    Rect ar = a->WorldRect(), br = b->WorldRect(), cr = c->WorldRect(), ir = item->WorldRect();
    // The parents differ in size, so equal gaps on the left and at the top show that the copy
    // follows its anchor and not a stored world position.
    EXPECT_NEAR(cr.x - ar.x, ir.x - br.x, 0.01f);
    EXPECT_NEAR(ar.yMax() - cr.yMax(), br.yMax() - ir.yMax(), 0.01f);
}

TEST_F(UiLayoutTest, RowsColumnsAndGridsPlaceTheirChildren) {
    // A column with padding and spacing: children keep their heights, stretch to its width.
    VerticalLayoutGroup* col = MakeColumn(root_, "Col", Place::At(Anchor::TopLeft, 400, 1000), 10);
    // The order is left, right, top, bottom. The rows become 400 - 20 - 30 = 350 wide, and their
    // tops lie 40, 40 + 50 + 10 = 100 and 100 + 100 + 10 = 210 below the top of the column.
    col->padding = Padding(20, 30, 40, 0);
    std::vector<RectTransform*> rows;
    for (float h : {50.0f, 100.0f, 70.0f})
        rows.push_back(MakeNode(col->gameObject(), "Row", Place::Center(10, h)));
    // Neither an inactive child nor one with ignoreLayout may take a slot, so the rows are
    // expected where they would be without these two.
    MakeNode(col->gameObject(), "Hidden", Place::Center(10, 500))->gameObject()->SetActive(false);
    LayoutElement* ignored = MakeNode(col->gameObject(), "Ignored", Place::Center(10, 500))
                                 ->gameObject()
                                 ->AddComponent<LayoutElement>();
    ignored->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    ExpectRect(InParent(rows[0]), {20, 1000 - 40 - 50, 350, 50}, "row 0");
    ExpectRect(InParent(rows[1]), {20, 1000 - 100 - 100, 350, 100}, "row 1");
    ExpectRect(InParent(rows[2]), {20, 1000 - 210 - 70, 350, 70}, "row 2");

    // A row centred in its height, children at their widths, the block pushed right.
    HorizontalLayoutGroup* row = MakeRow(root_, "Row", Place::At(Anchor::BottomLeft, 1000, 200), 20);
    // With height control and expansion off, the children keep their heights of 50 and 100 and are
    // centred: (200 - 50) / 2 = 75 and (200 - 100) / 2 = 50. The block is 100 + 20 + 300 = 420
    // wide and ends at the right edge.
    row->childControlHeight = false;
    row->childForceExpandHeight = false;
    row->childAlignment = Anchor::Right;
    RectTransform* a = MakeNode(row->gameObject(), "A", Place::Center(100, 50));
    RectTransform* b = MakeNode(row->gameObject(), "B", Place::Center(300, 100));
    Canvas::ForceUpdateCanvases();
    ExpectRect(InParent(a), {1000 - 420, 75, 100, 50}, "a");
    ExpectRect(InParent(b), {1000 - 300, 50, 300, 100}, "b");

    // A grid of three columns from the top-left.
    GridLayoutGroup* grid =
        MakeGrid(root_, "Grid", Place::At(Anchor::TopRight, 400, 400), {100, 80}, {10, 20}, 3);
    grid->childAlignment = Anchor::TopLeft;
    grid->padding = Padding(5);
    std::vector<RectTransform*> cells;
    // The cells start at 1x1, so the expected 100x80 can only come from the grid. Five of them
    // fill one row of three and part of a second.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeNode(grid->gameObject(), "Cell", Place::Center(1, 1)));
    Canvas::ForceUpdateCanvases();
    ExpectRect(InParent(cells[0]), {5, 400 - 5 - 80, 100, 80}, "cell 0");
    ExpectRect(InParent(cells[2]), {5 + 220, 400 - 5 - 80, 100, 80}, "cell 2");
    // Index 4 is the second column of the second row: one step of 100 + 10 to the right, and a
    // lower edge 80 + 20 + 80 = 180 below the padding.
    ExpectRect(InParent(cells[4]), {5 + 110, 400 - 5 - 180, 100, 80}, "cell 4");
    // Axis 1 is the height: two rows of 80 and one gap of 20 make 180, plus padding at both ends.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(RectTransform::Of(grid->gameObject()), 1), 5 + 180 + 5);
}

TEST_F(UiLayoutTest, FitterGrowsToTextAndRows) {
    // The height of 10 is too small for even one line at size 40, so the height measured below has
    // to come from the fitter.
    Text* t =
        MakeText(root_, "T", Place::At(Anchor::TopLeft, 300, 10), "one two three four five six seven", 40);
    auto* fit = t->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Canvas::ForceUpdateCanvases();
    float h = RectTransform::Of(t->gameObject())->size().y;
    EXPECT_GT(h, 40 * 2);  // it wraps to several lines
    EXPECT_GE(t->lineCount(), 3);
    // With the width fitted too, the text fits on one line. The height has to be worked out from
    // the new width, or it would stay at h.
    fit->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(RectTransform::Of(t->gameObject())->size().x, t->preferredWidth(), 0.01f);
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_LT(RectTransform::Of(t->gameObject())->size().y, h);
}

TEST_F(UiLayoutTest, CopiedRowsKeepTheirWidgetsButNotTheirListeners) {
    // The group sits on root_, outside the row, so copying the row must not copy the group.
    ToggleGroup* group = AddToggleGroup(root_);
    Image* row = MakeImage(root_, "Row", Place::Center(800, 100), "ui_panel");
    Button* go = MakeButton(row->gameObject(), "Go", Place::At(Anchor::Right, 200, 80), "Go");
    Toggle* pick =
        MakeToggle(row->gameObject(), "Pick", Place::At(Anchor::Left, 300, 80), "Pick", group, true);
    MakeText(row->gameObject(), "Name", Place::Center(200, 80), "<color=#FF0000>Coal</color>");
    int templateClicks = 0, toggles = 0;
    go->onClick.AddListener([&] { ++templateClicks; });
    pick->onValueChanged.AddListener([&](bool) { ++toggles; });
    // The template is hidden before it is copied. It shares its place with the copy and could
    // otherwise take the tap meant for it.
    row->gameObject()->SetActive(false);

    GameObject* copy = GameObject::Instantiate(row->gameObject(), root_);
    copy->SetActive(true);
    Button* copyGo = copy->Find("Go")->GetComponent<Button>();
    Toggle* copyPick = copy->Find("Pick")->GetComponent<Toggle>();
    ASSERT_NE(copyGo, nullptr);
    ASSERT_NE(copyPick, nullptr);
    EXPECT_EQ(copyGo->onClick.listenerCount(), 0);
    EXPECT_EQ(copyPick->onValueChanged.listenerCount(), 0);
    // Its references point into the copy, and out of it where they pointed out.
    EXPECT_EQ(copyGo->targetGraphic->gameObject(), copyGo->gameObject());
    // The toggle's graphic lies two levels below the toggle, hence the two parent steps.
    EXPECT_EQ(copyPick->graphic->gameObject()->parent()->parent(), copyPick->gameObject());
    EXPECT_EQ(copyPick->group(), group);
    std::string dump;
    ASSERT_TRUE(copy->Find("Name")->GetComponent<Text>()->DumpText(dump));
    EXPECT_EQ(dump, "Coal");
    EXPECT_EQ(RectTransform::Of(copy)->sizeDelta(), (Vector2{800, 100}));

    int copyClicks = 0;
    copyGo->onClick.AddListener([&] { ++copyClicks; });
    // The copy was activated just now; a frame passes before its position is read and tapped.
    Frames(1);
    Tap(CentreOf(copyGo));
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(templateClicks, 0);
    // Copying, activating and tapping must not reach the template's listeners.
    EXPECT_EQ(toggles, 0);
    // The copied toggle is on and in the group, so it stays the only one on.
    Toggle* second = GameObject::Instantiate(copy, root_)->Find("Pick")->GetComponent<Toggle>();
    // Switching off first makes the next call a real change from off to on, which is what makes
    // the group switch copyPick off.
    second->SetIsOn(false);
    second->SetIsOn(true);
    EXPECT_FALSE(copyPick->isOn());
}

}  // namespace
}  // namespace uitest
