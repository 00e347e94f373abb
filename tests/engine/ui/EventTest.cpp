// Pointer dispatch: clicks, blocking, several fingers, and the widgets that live on it.
#include "UIFixture.h"

namespace uitest {
namespace {

// Feeds simulated touches to widgets and checks which of them react and what state they end in.
// Gestures go through Down, Move, Up and Tap, or straight through Input::Feed, in which case a
// Step must run before the handlers have been called. Probe logs raw handler calls, while the
// other tests read the widgets' own listeners and values. SliderTest and ScrollTest build their
// object trees in SetUp, and the tests adjust them before touching. Positions are screen pixels
// with y up, and the screen centre is {960, 540}.
class Events : public UIFixture {};

// Records which events reached it.
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    // Calls in order of arrival, so a test can compare the sequence as well as the count. Nothing
    // clears it, so it covers the probe's whole life.
    std::vector<std::string> log;
    // Overwritten by each drag call, so it holds the latest movement and not the total.
    Vector2 lastDelta;
    // Starts at an id that no test feeds, so a press that never arrived cannot pass for a real
    // finger.
    int pointerId = -99;
    // Only the press stores the id; later calls leave it as it was.
    void OnPointerDown(PointerEventData& e) override {
        log.push_back("down");
        pointerId = e.pointerId;
    }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// One counter runs through all four gestures, so an expected count that stays the same means the
// latest gesture did not click.
TEST_F(Events, ButtonClicksOnlyWhenPressAndReleaseAreOnIt) {
    Button* b = Widget<Button>("play", {}, {200, 100});
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });

    Tap(Centre());
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released beside it.
    Down(Centre());
    // The button reaches 100 to each side of the centre, so this release is 300 past its right
    // edge.
    Up(Centre({400, 0}));
    EXPECT_EQ(clicks, 1);

    // Pressed beside it, released on it.
    Down(Centre({400, 0}));
    Up(Centre());
    EXPECT_EQ(clicks, 1);

    // Slid off and back on before lifting: still the same press.
    Down(Centre());
    // 300 is outside the button and the release at 10 is inside again. Only the two ends of the
    // gesture decide, so the count goes from 1 to 2.
    Move(Centre({300, 0}));
    Up(Centre({10, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ButtonShowsItsPressedStateAndIgnoresClicksWhenNotInteractable) {
    Button* b = Widget<Button>("gear", {}, {200, 100});
    // With no fade the tint has its final colour as soon as the state changes. With a fade the
    // colour checks below could read a blend of two colours.
    b->colors.fadeDuration = 0;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Down(Centre());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(b->targetGraphic->canvasRendererColor(), b->colors.pressedColor);
    Up(Centre());
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(b->targetGraphic->canvasRendererColor(), b->colors.normalColor);

    b->setInteractable(false);
    Tap(Centre());
    // The press and release above already made one click, so 1 means that the disabled button
    // added none.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);

    // A canvas group above switches interaction off for the whole subtree.
    b->setInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, and the button's own flag
    // stays true. Whatever stops the next tap must therefore come from above.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap(Centre());
    EXPECT_EQ(clicks, 2);
}

// The large button covers 200 to each side of the centre and the small one 50. The centre lies on
// both, while a point 150 to the right lies on the large one alone.
TEST_F(Events, TopWidgetBlocksTheOneBelowAndTheWorld) {
    Button* below = Widget<Button>("below", {}, {400, 400});
    Button* above = Widget<Button>("above", {0, 0}, {100, 100});
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    above->onClick.AddListener([&] { ++aboveClicks; });

    Tap(Centre());
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    Tap(Centre({150, 0}));  // only the big one is there
    EXPECT_EQ(belowClicks, 1);

    // The raycast lists everything under the point, front first, although only the front widget
    // received the click.
    auto hits = EventSystem::RaycastAll(Centre());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, above->gameObject());
    EXPECT_EQ(hits[1].gameObject, below->gameObject());

    // The world behind: a touch on a widget is the widget's; elsewhere it is the game's.
    Down(Centre());
    // Down presses with finger 0, so asking for that id and asking without one must agree here.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Up(Centre());
    // 700 to the right is 500 past the edge of the larger button but still on the screen.
    Down(Centre({700, 300}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Up(Centre({700, 300}));
}

// One finger stays down throughout and no Step runs, so each answer has to come from the settings
// as they are at that moment. A setting that blocks is undone before the next one is tried, which
// leaves one possible cause for each false.
TEST_F(Events, BlockingFollowsRaycastTargetsGroupsAndActivity) {
    Button* b = Widget<Button>("pause", {}, {200, 200});
    Vector2 p = Centre();
    Input::Feed::TouchDown(3, p);
    // Asked before the event pass has seen the touch (game code in the same frame).
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    b->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    b->GetComponent<Image>()->raycastTarget = true;
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    // The image is still a raycast target here; the group alone takes the button out of the
    // raycast.
    group->blocksRaycasts = false;
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    group->blocksRaycasts = true;
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    b->gameObject()->SetActive(true);
    // An invisible image still catches touches (hit areas are made that way).
    b->GetComponent<Image>()->color.a = 0;
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    // Scaled to nothing, it is not there.
    b->transform()->setLocalScale({0, 0, 0});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
}

// Each finger must carry its own press, so lifting one may not end or click the other.
TEST_F(Events, SeveralFingersWorkIndependently) {
    auto* left = Widget<Probe>("stick", {-600, 0}, {300, 300});
    auto* right = Widget<Probe>("fire", {600, 0}, {300, 300});
    // The left probe spans -750..-450 and the right one 450..750, so no touch can reach both.
    Input::Feed::TouchDown(1, Centre({-600, 0}));
    Input::Feed::TouchDown(2, Centre({600, 0}));
    // Both touches are handled in this one frame.
    Step();
    EXPECT_EQ(left->pointerId, 1);
    EXPECT_EQ(right->pointerId, 2);
    Input::Feed::TouchUp(2, Centre({600, 0}));
    Step();
    EXPECT_EQ(right->log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(left->log, (std::vector<std::string>{"down"}));  // finger 1 still down
    // From -600 to -560 is 40 pixels in one step. That passes the drag threshold at once, so the
    // whole movement shows up in a single delta.
    Input::Feed::TouchMove(1, Centre({-560, 0}));
    Step();
    // Only the last entry is compared, because the same move also logs the begin.
    EXPECT_EQ(left->log.back(), "drag");
    EXPECT_EQ(left->lastDelta, (Vector2{40, 0}));
}

// The full log is compared each time, so an extra or misplaced call fails the test as surely as a
// lacking one.
TEST_F(Events, DragsBeginAfterTheThreshold) {
    auto* probe = Widget<Probe>("area", {}, {600, 600});
    Down(Centre());
    Move(Centre({4, 0}));  // under the 10-pixel threshold
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down"}));
    // 30 pixels from the press is past the threshold, and this single move yields both the begin
    // and the first drag.
    Move(Centre({30, 0}));
    // The release makes three calls in a fixed order: up, click, end. A click handler therefore
    // runs before the drag has been closed.
    Up(Centre({30, 0}));
    // Dragging the pressed object itself still ends in a click on it.
    EXPECT_EQ(probe->log,
              (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));
}

// The icon lies over the row's centre and has an Image to be hit, but no pointer handler. The
// calls must climb to the row, which sees a complete press, release and click.
TEST_F(Events, HandlersBubbleToTheNearestAncestor) {
    auto* parent = Widget<Probe>("row", {}, {600, 200});
    RectTransform* icon = Box("icon", {}, {50, 50}, parent->transform());
    icon->gameObject()->AddComponent<Image>();
    Tap(Centre());
    EXPECT_EQ(parent->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Events, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* tilt = Widget<Toggle>("tilt", {-200, 0}, {100, 100});
    Toggle* stick = Widget<Toggle>("stick", {200, 0}, {100, 100});
    // Both listeners write to one list, which makes the order between the two toggles visible.
    std::vector<std::pair<std::string, bool>> changes;
    tilt->onValueChanged.AddListener([&](bool on) { changes.push_back({"tilt", on}); });
    stick->onValueChanged.AddListener([&](bool on) { changes.push_back({"stick", on}); });
    tilt->setGroup(group);
    stick->setGroup(group);
    Step();  // the group's start switches the first one on
    EXPECT_TRUE(tilt->isOn());
    EXPECT_FALSE(stick->isOn());

    // Drops whatever the group's start reported, so the list holds only what the tap causes.
    changes.clear();
    // The toggle that goes off is reported before the one that comes on.
    Tap(Centre({200, 0}));
    EXPECT_FALSE(tilt->isOn());
    EXPECT_TRUE(stick->isOn());
    EXPECT_EQ(changes,
              (std::vector<std::pair<std::string, bool>>{{"tilt", false}, {"stick", true}}));

    // Tapping the one that is on does not leave the group empty.
    changes.clear();
    Tap(Centre({200, 0}));
    EXPECT_TRUE(stick->isOn());
    EXPECT_TRUE(changes.empty());

    // With this flag the tap that was ignored above now switches the last toggle off, and the
    // group may be empty.
    group->allowSwitchOff = true;
    Tap(Centre({200, 0}));
    EXPECT_FALSE(stick->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without a group a toggle just flips, and the check mark follows.
    Toggle* sound = Widget<Toggle>("sound", {0, 300}, {100, 100});
    Image* check =
        Box("check", {}, {50, 50}, sound->transform())->gameObject()->AddComponent<Image>();
    sound->graphic = check;
    // Sets the starting state without calling listeners; the check mark must still follow it.
    sound->SetIsOnWithoutNotify(true);
    // Twenty frames leave time for the mark to fade in before its alpha is compared.
    Step(20);
    EXPECT_NEAR(check->canvasRendererColor().a, 1.f, 1e-4f);
    Tap(Centre({0, 300}));
    Step(20);
    EXPECT_FALSE(sound->isOn());
    EXPECT_NEAR(check->canvasRendererColor().a, 0.f, 1e-4f);
}

// The track is 1000 pixels long, so the expected values follow from the distance to x 460: 10
// pixels are one hundredth of the range.
class SliderTest : public UIFixture {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    void SetUp() override {
        // Must come first, because the widgets below are built on what the base fixture sets up.
        UIFixture::SetUp();
        slider = Widget<Slider>("throttle", {}, {1000, 40});  // x 460..1460 on screen
        RectTransform* fillArea = Box("fill area", {}, {}, slider->transform());
        // Spans the whole slider, so an anchor of 0.4 inside it means 0.4 of the full track.
        fillArea->Stretch();
        fill = Box("fill", {}, {}, fillArea->transform());
        // With no size of its own the fill is exactly as wide as its anchors are apart. Any extra
        // width would shift the corner that the dragging test measures.
        fill->sizeDelta = {};
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea = Box("handle area", {}, {}, slider->transform());
        handleArea->Stretch();
        // 20 pixels wide, which gives the off-centre grab test room to press beside the middle and
        // still be on the handle.
        handle = Box("handle", {}, {20, 40}, handleArea->transform());
        handle->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
    }
};

TEST_F(SliderTest, DraggingMapsThePointerOntoTheRange) {
    slider->minValue = 0;
    slider->maxValue = 100;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Down({460 + 250, 540});  // a quarter along: jumps there
    EXPECT_NEAR(slider->value(), 25, 0.01f);
    Move({460 + 750, 545});  // no drag threshold for sliders
    EXPECT_NEAR(slider->value(), 75, 0.01f);
    Move({2000, 540});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 100);
    Up({2000, 540});
    // One call each for 25, 75 and 100. The release happens at an unchanged value and adds none.
    EXPECT_EQ(heard.size(), 3u);
    // Fill and handle follow the value.
    slider->setValue(40);
    Step();
    // 40 on a range of 0 to 100 is 0.4 of the track, for the fill's far edge and the handle alike.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.4f);
    Vector3 k[4];
    fill->GetWorldCorners(k);
    // Corner 2 is the upper right one, and 0.4 of 1000 pixels puts it 400 from the left end.
    EXPECT_NEAR(k[2].x, 460 + 400, 0.01f);
}

TEST_F(SliderTest, WholeNumbersAndDirections) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Whole numbers apply to values set from code too: 3.4 becomes 3.
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // 370 of 1000 pixels on a range of 10 gives 3.7 before rounding. The handle stands at 3, near
    // x 760, so the press misses it and the slider jumps.
    Down({460 + 370, 540});
    EXPECT_FLOAT_EQ(slider->value(), 4);  // 3.7 rounds to 4
    Up({460 + 370, 540});
    // Reversed, the value counts from the right end: 100 pixels from the left is 900 from the
    // right, which gives 9.
    slider->direction = SliderDirection::RightToLeft;
    Down({460 + 100, 540});
    EXPECT_FLOAT_EQ(slider->value(), 9);
    Up({460 + 100, 540});
    // Setting the same value again says nothing.
    int heard = 0;
    // Added only now, so the changes made above are not counted.
    slider->onValueChanged.AddListener([&](float) { ++heard; });
    slider->setValue(9);
    // This one does change the value, from 9 to 2, but without a call.
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(heard, 0);
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
    slider->setValue(0.5f);
    // Puts the handle at its new place, x 950..970, before the press at 966 has to land on it.
    Step();
    Down({960 + 6, 540});  // on the handle, right of its centre
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    Move({960 + 106, 540});
    // The pointer moved 100 of 1000 pixels, so the value grows by 0.1. If the 6 pixels of the
    // off-centre grab were lost, it would be 0.606 and miss the tolerance.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-3f);
    Up({960 + 106, 540});
}

TEST_F(Events, ScrollbarValueAndSizePlaceTheHandle) {
    Scrollbar* bar = Widget<Scrollbar>("lever", {}, {40, 600});
    bar->direction = SliderDirection::BottomToTop;
    RectTransform* area = Box("area", {}, {}, bar->transform());
    area->Stretch();
    RectTransform* handle = Box("handle", {}, {}, area->transform());
    handle->sizeDelta = {};
    handle->gameObject()->AddComponent<Image>();
    bar->handleRect = handle;
    // The handle takes a quarter of the track, and the value spreads over the other three
    // quarters. At value 1 its lower edge is at 1 * 0.75 and its upper edge at 1.
    bar->setSize(0.25f);
    bar->setValue(1);
    EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax.y, 1.f);
    // Tap beside the handle: it moves there (centre under the finger). Track y 240..840.
    Tap({960, 240 + 300});
    // The finger is at 0.5 of the track, so a handle 0.25 long starts at 0.375, and 0.375 / 0.75
    // is 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1, so 0.6 goes to 0.5.
    bar->numberOfSteps = 5;
    bar->setValue(0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

// Content 1200 tall hangs from the top of a view 400 tall. Its anchored y is therefore the
// distance scrolled: 0 at the top and 800 at the end.
class ScrollTest : public UIFixture {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        scroll = Widget<ScrollRect>("missions", {}, {400, 400});  // y 340..740
        content = Box("content", {}, {400, 1200}, scroll->transform());
        // Anchors and pivot on the top edge make a y of 0 mean that the tops of content and view
        // meet.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        // The anchors already span the view's width, so the x part must be 0. The 400 given to Box
        // would now be added to it and make the content 800 wide.
        content->sizeDelta = {0, 1200};
        scroll->content = content;
        scroll->horizontal = false;
        // Lets the scroll view run once with its content in place before a test touches it.
        Step();
    }
    // Drags in ten equal moves and releases where the last one ended, so the release adds no
    // movement. A positive dy pushes the content up, towards its end.
    void Drag(float dy) {
        Down(Centre());
        for (int i = 1; i <= 10; ++i) Move(Centre({0, dy * i / 10.f}));
        Up(Centre({0, dy}));
    }
};

TEST_F(ScrollTest, ClampedContentNeverLeavesItsBounds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(-300);  // pulling down past the top
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    Drag(500);
    EXPECT_GT(content->anchoredPosition.y, 450);
    Drag(2000);  // far past the end
    // Gives any motion left after the release time to stop before the exact position is checked.
    Step(120);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);  // content 1200 in a 400 view
    // The normalised y runs from 1 at the top to 0 at the end.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentStretchesThenSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Down(Centre());
    for (int i = 1; i <= 10; ++i) Move(Centre({0, -30.f * i}));
    // Read while the finger is still down, because the release lets the content spring back.
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, -10);   // over-stretched...
    EXPECT_GT(pulled, -300);  // ...but less than the finger moved
    Up(Centre({0, -300}));
    Step(180);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

// The flick covers 160 pixels, well inside the 800 available, so the elastic edges play no part at
// the release.
TEST_F(ScrollTest, InertiaCarriesAFlickAndDies) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Down(Centre());
    for (int i = 1; i <= 4; ++i) Move(Centre({0, 40.f * i}));
    // Lifted through the raw feed with a single Step, so the position is read right after the
    // frame that handles the release.
    Input::Feed::TouchUp(0, Centre({0, 160}));
    Step();
    float atRelease = content->anchoredPosition.y;
    Step(10);
    EXPECT_GT(content->anchoredPosition.y, atRelease + 20);
    Step(600);
    // Compared exactly: the speed has to be brought to zero in the end, not just become very
    // small.
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ScrollTest, ViewportClipsTheContentAndItsTouches) {
    Button* row = Widget<Button>("row", {0, -1000}, {300, 100}, content->transform());
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    // Hangs the row from the content's top edge, so its y of -1000 counts down from there. On
    // screen its middle is at 740 - 1000 = -260.
    row->GetComponent<RectTransform>()->anchorMin =
        row->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    Step();
    // The row sits below the view: visible pixels are clipped, touches miss it.
    Vector3 k[4];
    row->GetComponent<RectTransform>()->GetWorldCorners(k);
    // Corners 0 and 1 are the lower and upper left ones, so their mean height is the row's middle.
    Vector2 onRow{960, (k[0].y + k[1].y) / 2};
    EXPECT_LT(onRow.y, 340);
    auto hits = EventSystem::RaycastAll(onRow);
    for (auto& h : hits) EXPECT_NE(h.gameObject, row->gameObject());
    // Without this flag the loop would also pass when no batch was clipped at all.
    bool clippedBatch = false;
    for (auto& b : DrawList2D::main().batches())
        if (b.clip) {
            clippedBatch = true;
            // The clip rectangle counts y from the top of the screen, so the view's upper edge at
            // 740 becomes 1080 - 740 = 340.
            EXPECT_NEAR(b.clipRect.y, 1080 - 740, 0.01f);
            EXPECT_NEAR(b.clipRect.height, 400, 0.01f);
        }
    EXPECT_TRUE(clippedBatch);
    // Scrolled into view, it takes taps again.
    scroll->setNormalizedPosition({0, 0});
    Step();
    // The content has moved, so the corners read earlier no longer fit.
    row->GetComponent<RectTransform>()->GetWorldCorners(k);
    Tap({960, (k[0].y + k[1].y) / 2});
    EXPECT_EQ(clicks, 1);
}

// The button does not take the drag, so the scroll view above it does, and the press no longer
// counts as a click.
TEST_F(ScrollTest, DraggingAButtonInsideScrollsInsteadOfClicking) {
    Button* row = Widget<Button>("row", {0, -100}, {300, 100}, content->transform());
    row->GetComponent<RectTransform>()->anchorMin =
        row->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    Step();
    // The view's top is at 740 and the row's middle hangs 100 below it.
    Vector2 p{960, 740 - 100};
    Down(p);
    for (int i = 1; i <= 5; ++i) Move(p + Vector2{0, 20.f * i});
    Up(p + Vector2{0, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition.y, 50);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(Events, JoystickWritesItsAxesAndSpringsBack) {
    RectTransform* base = Box("stick base", {-600, -200}, {300, 300});
    base->gameObject()->AddComponent<Image>();
    RectTransform* knob = Box("knob", {}, {100, 100}, base->transform());
    knob->gameObject()->AddComponent<Image>();
    auto* stick = base->gameObject()->AddComponent<Joystick>();
    stick->handle = knob;
    stick->verticalAxisName = "Pitch";
    // Full deflection lies 100 pixels from the centre, so the press 50 to the right reads 0.5.
    stick->movementRange = 100;
    Vector2 centre = Centre({-600, -200});
    // The press alone deflects the stick; no movement is needed first.
    Down(centre + Vector2{50, 0});
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Pitch"), 0, 1e-3f);
    Move(centre + Vector2{0, -400});  // far past the rim: full deflection only
    EXPECT_NEAR(Input::GetAxis("Pitch"), -1, 1e-3f);
    // The knob stops at the same limit as the axis, 100 below its rest position, although the
    // finger is 400 away.
    EXPECT_NEAR(knob->anchoredPosition.y, -100, 1e-3f);
    // A second finger elsewhere does not steal the stick.
    Input::Feed::TouchDown(5, Centre({600, 0}));
    Step();
    EXPECT_NEAR(Input::GetAxis("Pitch"), -1, 1e-3f);
    Up(centre + Vector2{0, -400});
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), 0);
    EXPECT_EQ(knob->anchoredPosition, (Vector2{0, 0}));
    // Switched off mid-drag: the axes go back to rest.
    Down(centre + Vector2{80, 0});
    // No release and no Step follow, so switching the object off must itself put the axis back.
    // Otherwise it would stay at 0.8.
    base->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(Events, WidgetsSurviveTheirPartsBeingDestroyed) {
    Button* b = Widget<Button>("b", {}, {200, 200});
    RectTransform* overlay = Box("overlay", {}, {50, 50}, b->transform());
    Image* tintTarget = overlay->gameObject()->AddComponent<Image>();
    // Tints the overlay instead of the button's own image, so the target can vanish while the
    // button lives on.
    b->targetGraphic = tintTarget;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Object::Destroy(overlay->gameObject());
    Step();
    // The reference tests false once its object is gone, which is what lets the button go on
    // without a target.
    EXPECT_FALSE(b->targetGraphic);
    Tap(Centre());  // a button whose tint target is gone still works
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Plays the window: feeds input from its own BeginFrame, after the event system's.
class Feeder : public EngineSystem {
public:
    // Jobs for the next frame only: they run in the order they were added and are then dropped.
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        for (auto& f : next) f();
        next.clear();
    }
};

TEST_F(Events, TouchesReportedAfterTheEventPassAreHandledInTheSameFrameOnce) {
    auto feeder = std::make_shared<Feeder>();
    engine->AddSystem(feeder);
    Button* b = Widget<Button>("fire", {}, {200, 200});
    int clicks = 0;
    // No frame has this number, so a click that never came cannot match the frame check.
    long long clickFrame = -1;
    b->onClick.AddListener([&] {
        ++clicks;
        clickFrame = Time::frameCount();
    });
    Step();
    // Down and up inside one frame, as a quick tap on a slow frame arrives.
    feeder->next.push_back([] {
        Input::Feed::TouchDown(0, Centre());
        Input::Feed::TouchUp(0, Centre());
    });
    Step();
    EXPECT_EQ(clicks, 1);
    // The click must carry the number of the frame just run, which shows that it was not put off
    // to the next one.
    EXPECT_EQ(clickFrame, Time::frameCount());
    // Further frames without input must not deliver the same tap again.
    Step(3);
    EXPECT_EQ(clicks, 1);
    // Down in one frame, up in a later one.
    feeder->next.push_back([] { Input::Feed::TouchDown(0, Centre()); });
    Step();
    feeder->next.push_back([] { Input::Feed::TouchUp(0, Centre()); });
    Step();
    // Two more frames would expose a second click from the late release.
    Step(2);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(Events, ScrollbarsAndScrollViewsFollowEachOther) {
    auto* scroll = Widget<ScrollRect>("list", {}, {400, 400});
    RectTransform* content = Box("content", {}, {400, 1200}, scroll->transform());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    scroll->content = content;
    scroll->horizontal = false;
    Scrollbar* bar = Widget<Scrollbar>("bar", {300, 0}, {40, 400});
    bar->direction = SliderDirection::BottomToTop;
    RectTransform* handle = Box("handle", {}, {}, bar->transform());
    handle->Stretch();
    bar->handleRect = handle;
    scroll->verticalScrollbar = bar;
    // Lets the view and the bar settle on each other before size and value are read.
    Step(2);
    // The handle's size is the visible share of the content: 400 of 1200, a third.
    EXPECT_NEAR(bar->size(), 400.f / 1200.f, 1e-3f);
    EXPECT_NEAR(bar->value(), 1.f, 1e-3f);  // at the top
    bar->setValue(0);                       // the bar drives the view
    Step();
    // At value 0 the view is at its end, 1200 - 400 = 800 down.
    EXPECT_NEAR(content->anchoredPosition.y, 800, 0.01f);
    Object::Destroy(scroll->gameObject());
    // Lets the removal complete before the bar is moved again.
    Step();
    bar->setValue(0.5f);  // the view is gone; the bar's listener must not reach it
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

}  // namespace
}  // namespace uitest
