// Pointer and key events through the engine: taps, canvas groups, blocking,
// sorting of nested canvases, masks, toggles, sliders, scroll views and input fields.
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/UiTestSupport.h"

namespace uitest {
namespace {

using UiEventTest = UiTest;

TEST_F(UiEventTest, TapFiresButtonOnceAndOnlyWhenReleasedOverIt) {
    Button* b = MakeButton(root_, "Ok", Place::Center(300, 120), "OK");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Vector2 c = CentreOf(b);
    Tap(c);
    EXPECT_EQ(clicks, 1);

    // Through the queue, as the window and the input script feed it.
    InputQueue::Push(InputEvent(InputEventType::PointerDown, c, 2));
    InputQueue::Push(InputEvent(InputEventType::PointerUp, c, 2));
    Frames(1);
    EXPECT_EQ(clicks, 2);

    // Pressed on the button, released beside it: no click.
    Down(c);
    Up({5, 5});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventTest, CanvasGroupInteractableAndBlocksRaycasts) {
    struct Case {
        bool interactable, blocks;
        int frontClicks, backClicks;
        bool overUi;
    };
    const Case cases[] = {
        {true, true, 1, 0, true},    // normal
        {false, true, 0, 0, true},   // inert, but still in the way
        {true, false, 0, 1, true},   // see-through: the tap reaches what lies behind
        {false, false, 0, 1, true},  // hidden page
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("interactable " + std::to_string(k.interactable) + " blocks " +
                     std::to_string(k.blocks));
        Button* back = MakeButton(root_, "Back", Place::Center(400, 200), "Back");
        RectTransform* page = MakeNode(root_, "Page", Place::Fill());
        CanvasGroup* g = AddCanvasGroup(page->gameObject());
        g->interactable = k.interactable;
        g->blocksRaycasts = k.blocks;
        Button* front = MakeButton(page->gameObject(), "Front", Place::Center(400, 200), "Front");
        int fc = 0, bc = 0;
        front->onClick.AddListener([&] { ++fc; });
        back->onClick.AddListener([&] { ++bc; });
        Tap(CentreOf(front));
        EXPECT_EQ(fc, k.frontClicks);
        EXPECT_EQ(bc, k.backClicks);
        EXPECT_EQ(EventSystem::IsPointerOverUI(CentreOf(front)), k.overUi);
        GameObject::DestroyImmediate(back->gameObject());
        GameObject::DestroyImmediate(page->gameObject());
    }
}

TEST_F(UiEventTest, InvisibleRaycastTargetStillBlocks) {
    Button* behind = MakeButton(root_, "Behind", Place::Center(300, 120), "Behind");
    int clicks = 0;
    behind->onClick.AddListener([&] { ++clicks; });
    Image* veil = MakeImage(root_, "Veil", Place::Fill(), Color(0, 0, 0, 0));
    Tap(CentreOf(behind));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(CentreOf(behind)));
    veil->raycastTarget = false;
    Tap(CentreOf(behind));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, OverInterfaceOnlyOverShownRaycastTargets) {
    Image* panel = MakePanel(root_, "Panel", Place::At(Anchor::TopLeft, 600, 400, 0, 0));
    MakeText(root_, "Label", Place::At(Anchor::BottomRight, 600, 200), "not a target");
    Vector2 inside = CentreOf(panel);
    Vector2 map{600, 20};  // bottom right: only the label is there
    EXPECT_TRUE(EventSystem::IsPointerOverUI(inside));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(map));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({320, 180}));
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(inside));
    panel->gameObject()->SetActive(true);
    canvas_->targetDisplay = 1;  // a canvas moved off the screen
    EXPECT_FALSE(EventSystem::IsPointerOverUI(inside));
    canvas_->targetDisplay = 0;
    EXPECT_TRUE(EventSystem::IsPointerOverUI(inside));
    GameObject::Destroy(canvas_->gameObject()->GetComponent<GraphicRaycaster>());  // no raycaster, no hits
    EXPECT_FALSE(EventSystem::IsPointerOverUI(inside));
}

TEST_F(UiEventTest, NestedCanvasWithHigherOrderIsHitFirst) {
    // A guide canvas above dims everything; one button lifted above the dim takes the tap.
    Canvas* guide = MakeCanvas("Guide", 10);
    Button* lifted = MakeButton(root_, "Lifted", Place::At(Anchor::Left, 300, 120, 100), "Lifted");
    Button* other = MakeButton(root_, "Other", Place::At(Anchor::Right, 300, 120, -100), "Other");
    MakeImage(guide->gameObject(), "Dim", Place::Fill(), Color(0, 0, 0, 0.6f));
    int liftedClicks = 0, otherClicks = 0;
    lifted->onClick.AddListener([&] { ++liftedClicks; });
    other->onClick.AddListener([&] { ++otherClicks; });
    Tap(CentreOf(lifted));
    Tap(CentreOf(other));
    EXPECT_EQ(liftedClicks, 0);
    EXPECT_EQ(otherClicks, 0);

    Canvas* nested = AddNestedCanvas(lifted->gameObject(), 11);
    Tap(CentreOf(lifted));
    Tap(CentreOf(other));
    EXPECT_EQ(liftedClicks, 1);
    EXPECT_EQ(otherClicks, 0);

    // Below the dim's order it is covered again; without its own raycaster it takes no hits.
    nested->sortingOrder = 9;
    Tap(CentreOf(lifted));
    EXPECT_EQ(liftedClicks, 1);
    nested->sortingOrder = 11;
    GameObject::Destroy(lifted->gameObject()->GetComponent<GraphicRaycaster>());
    std::vector<RaycastHit> hits = EventSystem::RaycastAll(CentreOf(lifted));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Dim");
}

TEST_F(UiEventTest, MaskedPartsTakeNoHits) {
    Image* window = MakeImage(root_, "Window", Place::Center(400, 200), Color::Black());
    window->raycastTarget = false;
    AddRectMask(window->gameObject());
    // Twice as wide as its window: the half outside is clipped away.
    Button* wide = MakeButton(window->gameObject(), "Wide", Place::At(Anchor::Left, 800, 200), "Wide");
    int clicks = 0;
    wide->onClick.AddListener([&] { ++clicks; });
    Rect w = RectTransform::Of(window->gameObject())->WorldRect();
    Tap({w.x + 10, w.center().y});
    EXPECT_EQ(clicks, 1);
    Tap({w.xMax() + 20, w.center().y});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({w.xMax() + 20, w.center().y}));
}

TEST_F(UiEventTest, TogglesInAGroupStayExclusive) {
    ToggleGroup* group = AddToggleGroup(root_);
    std::vector<Toggle*> t;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        t.push_back(MakeToggle(root_, "T" + std::to_string(i),
                               Place::At(Anchor::Left, 300, 80, 50 + 400.0f * i), "Tab", group, i == 0));
        t.back()->onValueChanged.AddListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    Frames(1);
    Tap(CentreOf(t[2]));
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));  // the previous one hears first
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    log.clear();
    // The one that is on stays on when tapped again (switching off is not allowed).
    Tap(CentreOf(t[2]));
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    // Set from code, the same rule holds.
    t[1]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[1]});
    // With switching off allowed, none may be on.
    group->allowSwitchOff = true;
    Tap(CentreOf(t[1]));
    EXPECT_TRUE(group->ActiveToggles().empty());
    // The mark follows the state.
    EXPECT_EQ(t[1]->graphic->rendererColor().a, 0.0f);
    t[0]->SetIsOn(true);
    EXPECT_EQ(t[0]->graphic->rendererColor().a, 1.0f);
}

TEST_F(UiEventTest, GroupStartsWithOneToggleOn) {
    ToggleGroup* group = AddToggleGroup(root_);
    Toggle* a = MakeToggle(root_, "A", Place::At(Anchor::Left, 300, 80, 50), "A", group, false);
    Toggle* b = MakeToggle(root_, "B", Place::At(Anchor::Left, 300, 80, 450), "B", group, false);
    Frames(1);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST_F(UiEventTest, SliderFollowsPressAndDrag) {
    Slider* s = MakeSlider(root_, "S", Place::Center(1000, 60), 0, 10, 0);
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Rect r = RectTransform::Of(s->gameObject())->WorldRect();
    float h = r.height;  // the handle's travel is inset by half a handle at each end
    float x0 = r.x + h * 0.5f, x1 = r.xMax() - h * 0.5f;
    Down({mathf::Lerp(x0, x1, 0.3f), r.center().y});
    EXPECT_EQ(s->value(), 3);
    Move({mathf::Lerp(x0, x1, 0.81f), r.center().y});
    Move({r.xMax() + 100, r.center().y});
    Up({r.xMax() + 100, r.center().y});
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(seen, (std::vector<float>{3, 8, 10}));
    // The fill reaches the value and the handle sits on it.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 1.0f);
    s->SetValue(5);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin().x, 0.5f);
}

// Records what reaches its object.
class Recorder : public ComponentT<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + " down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + " up"); }
    void OnPointerClick(PointerEventData& e) override {
        log->push_back(tag + " click " + std::to_string(e.clickCount));
    }
    void OnPointerEnter(PointerEventData&) override { log->push_back(tag + " enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(tag + " exit"); }
};

TEST_F(UiEventTest, EventsGoToTheNearestHandlerAboveTheWidgetHit) {
    std::vector<std::string> log;
    Image* card = MakeImage(root_, "Card", Place::At(Anchor::Left, 600, 600, 60), Color::White());
    auto* rec = card->gameObject()->AddComponent<Recorder>();
    rec->log = &log;
    rec->tag = "card";
    // A picture and a label inside: the picture takes the hit, the card handles it.
    Image* pic = MakeImage(card->gameObject(), "Pic", Place::Center(300, 300), Color::Black());
    MakeText(card->gameObject(), "Caption", Place::Fill(), "caption");
    Image* other = MakeImage(root_, "Other", Place::At(Anchor::Right, 600, 600, -60), Color::White());
    auto* rec2 = other->gameObject()->AddComponent<Recorder>();
    rec2->log = &log;
    rec2->tag = "other";

    Vector2 p = CentreOf(pic);
    Tap(p);
    EXPECT_EQ(log,
              (std::vector<std::string>{"card enter", "card down", "card up", "card click 1", "card exit"}));
    log.clear();
    Tap(p);  // soon after: a double tap
    EXPECT_EQ(log[3], "card click 2");
    log.clear();

    // The mouse hovers: enter and exit follow it, no press needed.
    Move(p, 0);
    Move(CentreOf(other), 0);
    Move({320, 350}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"card enter", "card exit", "other enter", "other exit"}));
    log.clear();

    // Pressed on one, released on the other: each hears its part, nobody clicks.
    Down(p);
    Move(CentreOf(other));
    Up(CentreOf(other));
    EXPECT_EQ(log, (std::vector<std::string>{"card enter", "card down", "card exit", "other enter", "card up",
                                             "other exit"}));
}

TEST_F(UiEventTest, ButtonShowsItsStateAndShrinksWhilePressed) {
    Button* b = MakeButton(root_, "B", Place::Center(300, 120), "B");
    b->pressedScale = 0.9f;
    Graphic* g = b->targetGraphic.Get();
    Frames(1);
    EXPECT_EQ(g->rendererColor(), b->normalColor);
    Down(CentreOf(b));
    EXPECT_EQ(g->rendererColor(), b->pressedColor);
    EXPECT_NEAR(b->gameObject()->localScale().x, 0.9f, 1e-6);
    Up(CentreOf(b));
    EXPECT_EQ(b->gameObject()->localScale().x, 1);
    b->interactable = false;
    Frames(1);
    EXPECT_EQ(g->rendererColor(), b->disabledColor);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Tap(CentreOf(b));
    b->Press();
    EXPECT_EQ(clicks, 0);
}

// A list of 20 rows of 100 units, each a button, in a view 600 high.
struct ScrollFixture {
    ScrollRect* list;
    std::vector<Button*> rows;
    int clicks = 0;
};

ScrollFixture MakeList(GameObject* root, ScrollRect::MovementType type) {
    ScrollFixture f;
    f.list = MakeScrollList(root, "List", Place::Center(600, 600), true, 10);
    f.list->movementType = type;
    for (int i = 0; i < 20; ++i) {
        Button* b = MakeButton(f.list->content->gameObject(), "Row" + std::to_string(i),
                               Place::Center(0, 100), "Row");
        b->onClick.AddListener([&f] { ++f.clicks; });
        f.rows.push_back(b);
    }
    Canvas::ForceUpdateCanvases();
    return f;
}

TEST_F(UiEventTest, DragScrollsStopsAtTheEdgesAndClicksNothing) {
    ScrollFixture f = MakeList(root_, ScrollRect::MovementType::Clamped);
    int clicks = 0;
    for (Button* b : f.rows) b->onClick.AddListener([&] { ++clicks; });
    RectTransform* content = f.list->content.Get();
    EXPECT_NEAR(content->size().y, 8 + 20 * 100 + 19 * 10 + 8, 0.01f);
    EXPECT_NEAR(f.list->verticalNormalizedPosition(), 1, 1e-3);  // at the top

    // Started on a button: the list moves with the finger (1 pixel = 3 units here) and nothing is clicked.
    Vector2 start = CentreOf(f.rows[1]);
    Drag(start, start + Vector2{0, 60});
    EXPECT_NEAR(content->anchoredPosition().y, 180, 2);
    EXPECT_EQ(clicks, 0);

    // Pulled down past the top: it stops at the top.
    f.list->StopMovement();
    start = CentreOf(f.rows[3]);
    Drag(start, start - Vector2{0, 150});
    Frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
    // Pushed far past the bottom: it stops at the bottom.
    Drag({320, 100}, {320, 330}, 4);
    Drag({320, 100}, {320, 330}, 4);
    Drag({320, 100}, {320, 330}, 4);
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, content->size().y - 600, 0.5f);
    EXPECT_NEAR(f.list->verticalNormalizedPosition(), 0, 1e-3);
    EXPECT_EQ(clicks, 0);

    // A plain tap on a row still clicks it.
    f.list->SetVerticalNormalizedPosition(1);
    Frames(1);
    Tap(CentreOf(f.rows[0]));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, ElasticListSpringsBackAndFlingsCarryOn) {
    ScrollFixture f = MakeList(root_, ScrollRect::MovementType::Elastic);
    RectTransform* content = f.list->content.Get();
    Vector2 start = CentreOf(f.rows[2]);
    Down(start);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        Move(start - Vector2{0, 20.0f * i});
        Frames(1);
    }
    float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, -20);  // past the top, by less than the finger moved
    EXPECT_GT(stretched, -300);
    Up(start - Vector2{0, 100});
    Frames(90);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1);

    // A quick flick upwards keeps going after the finger lifts, then slows to a stop.
    start = CentreOf(f.rows[2]);
    Down(start);
    Frames(1);
    for (int i = 1; i <= 3; ++i) {
        Move(start + Vector2{0, 25.0f * i});
        Frames(1);
    }
    Up(start + Vector2{0, 75});
    float atRelease = content->anchoredPosition().y;
    Frames(10);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, atRelease + 20);
    Frames(300);
    EXPECT_EQ(f.list->velocity(), (Vector2{0, 0}));
    EXPECT_EQ(f.clicks, 0);
}

TEST_F(UiEventTest, InputFieldTakesTypedTextUpToItsLimit) {
    InputField* field = MakeInputField(root_, "Name", Place::Center(800, 100), "Type here", 5);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap(CentreOf(field));
    EXPECT_TRUE(field->isFocused());
    Type("abc");
    Type("defg");
    EXPECT_EQ(field->text(), "abcde");
    Key("backspace");
    Type("中文");  // the limit counts characters, not bytes
    EXPECT_EQ(field->text(), "abcd中");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abcde", "abcd", "abcd中"}));
    EXPECT_EQ(field->textComponent->text(), "abcd中");
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());
    // Markup typed by the player is shown as typed.
    Key("backspace");
    Type("<");
    EXPECT_FALSE(field->textComponent->richText);

    Key("return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abcd<"}));
    Type("x");
    EXPECT_EQ(field->text(), "abcd<");

    // A tap elsewhere ends the edit too.
    Tap(CentreOf(field));
    Key("backspace");
    Tap({5, 5});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "abcd");
}

// Sees what the handlers after the UI still get.
class Probe : public EngineSystem {
public:
    const char* Name() const override { return "Probe"; }
    bool OnInputEvent(const InputEvent& e) override {
        events.push_back(e.type);
        return false;
    }
    std::vector<InputEventType> events;
};

TEST_F(UiEventTest, APressThatBeginsOverTheUiIsTheUisToItsReleaseAndKeysGoOnUnlessAFieldHasThem) {
    auto* probe = static_cast<Probe*>(Engine::AddSystem(std::make_unique<Probe>(), SystemOrder::Gestures));
    Button* b = MakeButton(root_, "B", Place::At(Anchor::Left, 300, 100, 50), "B");
    InputField* field = MakeInputField(root_, "F", Place::At(Anchor::Right, 600, 100, -50), "", 0);
    Image* picture = MakeImage(root_, "Picture", Place::At(Anchor::Bottom, 200, 100, 60), Color::White());
    picture->raycastTarget = false;  // drawn, but takes no pointer
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    const Vector2 button = CentreOf(b), beside = CentreOf(b) + Vector2{0, 100};  // above it: nothing there
    using T = InputEventType;
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<InputEventType> after;  // what the handlers after the UI saw
        int clicks;
    };
    const Case cases[] = {
        {"a tap on the button", [&] { Tap(button); }, {}, 1},
        {"a press on the button dragged off and released beside it", [&] { Drag(button, beside, 4); }, {}, 0},
        {"a press beside the button dragged over it and released there",
         [&] { Drag(beside, button, 4); },
         {T::PointerDown, T::PointerMove, T::PointerMove, T::PointerMove, T::PointerMove, T::PointerUp},
         0},
        {"a tap on a picture that takes no pointer",
         [&] { Tap(CentreOf(picture)); },
         {T::PointerDown, T::PointerUp},
         0},
        {"the mouse passing over the button", [&] { Move(button, 0); }, {T::PointerMove}, 0},
        {"a wheel step over the button",
         [&] {
             InputEvent wheel(T::Wheel, button, 0);
             wheel.wheel = {0, 1};
             Engine::DispatchEvent(wheel);
         },
         {},
         0},
        {"a wheel step beside it",
         [&] {
             InputEvent wheel(T::Wheel, beside, 0);
             wheel.wheel = {0, 1};
             Engine::DispatchEvent(wheel);
         },
         {T::Wheel},
         0},
    };
    for (const Case& c : cases) {
        probe->events.clear();
        clicks = 0;
        c.play();
        EXPECT_EQ(probe->events, c.after) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    probe->events.clear();
    Key("a");
    EXPECT_EQ(probe->events.size(), 1u);  // no field has focus: the game hears the key
    probe->events.clear();
    Tap(CentreOf(field));
    Key("a");
    Type("a");
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(field->text(), "a");
}

}  // namespace
}  // namespace uitest
