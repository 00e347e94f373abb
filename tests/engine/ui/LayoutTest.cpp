// Anchors, pivots, sizes and the canvas scale: where elements land on screens of any shape.
#include "UIFixture.h"

namespace uitest {
namespace {

// Sets anchors, pivots, positions and sizes and checks where the corners land on screens of
// several shapes. A new screen size or field value shows in the results at once, without a Step;
// only a position written to the transform needs one before the anchored position follows. Corner
// 0 is the lower left and corner 2 the upper right. Corners are in screen pixels, which are canvas
// units times the scale factor.
class Layout : public UIFixture {};

struct ScaleCase {
    int w, h;
    float scale;
};

// The expected scale is the square root of (w / 1920) * (h / 1080). For 960 by 1080 that is the
// root of 0.5 * 1, about 0.707.
TEST_F(Layout, CanvasScalesFromTheReferenceResolutionMatchingHalfWidthHalfHeight) {
    const ScaleCase cases[] = {
        {1920, 1080, 1.f},
        {1280, 720, 2.f / 3.f},
        {2400, 1080, std::sqrt(2400.f / 1920.f)},  // wide phone: geometric mean of 1.25 and 1
        {960, 1080, std::sqrt(0.5f)},
        {3840, 2160, 2.f},
    };
    for (const auto& c : cases) {
        Input::Feed::ScreenSize(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas size is the screen in canvas units: 2400 pixels at a scale of about 1.118 are
        // some 2147 units.
        EXPECT_NEAR(canvas->size().x, c.w / c.scale, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.h / c.scale, 0.05f);
        // The canvas covers the screen exactly.
        Vector3 corners[4];
        canvas->GetComponent<RectTransform>()->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.05f);
        EXPECT_NEAR(corners[0].y, 0, 0.05f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 0.05f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.05f);
    }
}

TEST_F(Layout, MatchSettingPicksWidthOrHeight) {
    // 0 follows the width alone: 2400 / 1920 = 1.25. The 1 set below follows the height alone:
    // 1080 / 1080 = 1.
    canvas->matchWidthOrHeight = 0;
    Input::Feed::ScreenSize(2400, 1080);
    EXPECT_NEAR(canvas->scaleFactor(), 1.25f, 1e-4f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 1.f, 1e-4f);
    // In this mode the screen size no longer counts, and the factor is used as given.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
}

struct AnchorCase {
    // Serves as the object's name and as the label of a failing case.
    const char* name;
    // sizeDelta is added to the distance between the anchors. It is the plain size when they
    // coincide, and a negative value leaves a margin when they are apart.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Expected screen rectangle in canvas units from the canvas's lower-left corner, given
    // the canvas size (cw, ch).
    float (*x0)(float cw, float ch);
    float (*y0)(float cw, float ch);
    float (*x1)(float cw, float ch);
    float (*y1)(float cw, float ch);
};

// In the bottom-right case the pivot is at cw - 150, and half of the width 100 on either side
// gives cw - 200 to cw - 100. With margins, the -40 is split evenly by the centred pivot, leaving
// 20 on each side.
TEST_F(Layout, AnchorsAndPivotPlaceElementsOnEveryScreen) {
    const AnchorCase cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         [](float cw, float) { return cw / 2 - 100; },
         [](float, float ch) { return ch / 2 - 50; },
         [](float cw, float) { return cw / 2 + 100; },
         [](float, float ch) { return ch / 2 + 50; }},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         [](float, float) { return 20.f; },
         [](float, float ch) { return ch - 130; },
         [](float, float) { return 220.f; },
         [](float, float ch) { return ch - 30; }},
        {"bottom-right, pivot centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-150, 80},
         {100, 60},
         [](float cw, float) { return cw - 200; },
         [](float, float) { return 50.f; },
         [](float cw, float) { return cw - 100; },
         [](float, float) { return 110.f; }},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         [](float, float) { return 20.f; },
         [](float, float) { return 10.f; },
         [](float cw, float) { return cw - 20; },
         [](float, float ch) { return ch - 10; }},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         [](float, float) { return 0.f; },
         [](float, float ch) { return ch - 120; },
         [](float cw, float) { return cw; },
         [](float, float ch) { return ch; }},
        {"left half",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         [](float, float) { return 0.f; },
         [](float, float) { return 0.f; },
         [](float cw, float) { return cw / 2; },
         [](float, float ch) { return ch; }},
    };
    // Includes an upright screen, where the width is the short side.
    const std::pair<int, int> screens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {1080, 1920}};
    for (const auto& c : cases) {
        RectTransform* rt = Box(c.name, {}, {});
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        for (auto [w, h] : screens) {
            // The same element is kept while the screen changes, so it has to be laid out anew and
            // not just once at creation.
            Input::Feed::ScreenSize(w, h);
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(w) + "x" +
                         std::to_string(h));
            float s = canvas->scaleFactor();
            Vector2 cs = canvas->size();
            Vector3 k[4];
            rt->GetWorldCorners(k);
            // The expected edges are in canvas units; the scale turns them into the pixels that
            // the corners use.
            EXPECT_NEAR(k[0].x, c.x0(cs.x, cs.y) * s, 0.05f);
            EXPECT_NEAR(k[0].y, c.y0(cs.x, cs.y) * s, 0.05f);
            EXPECT_NEAR(k[2].x, c.x1(cs.x, cs.y) * s, 0.05f);
            EXPECT_NEAR(k[2].y, c.y1(cs.x, cs.y) * s, 0.05f);
        }
        Object::Destroy(rt->gameObject());
    }
}

TEST_F(Layout, OffsetsAndSizeDeltaAreTwoViewsOfTheSameRectangle) {
    RectTransform* rt = Box("panel", {}, {});
    // Insets of 30 and 50 leave 1920 - 80 = 1840 in width, and 40 and 60 leave 1080 - 100 = 980 in
    // height.
    rt->Stretch({30, 40}, {-50, -60});
    EXPECT_EQ(rt->offsetMin(), (Vector2{30, 40}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-50, -60}));
    UIRect r = rt->rect();
    EXPECT_FLOAT_EQ(r.width, 1920 - 80);
    EXPECT_FLOAT_EQ(r.height, 1080 - 100);
    // The anchors stay stretched over 1920, so reaching a width of 500 takes a sizeDelta of 500 -
    // 1920 = -1420.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->rect().width, 500);
}

TEST_F(Layout, ChildrenFollowParentsThroughNestedAnchors) {
    RectTransform* panel = Box("panel", {100, 0}, {800, 400});
    RectTransform* child = Box("child", {}, {}, panel->transform());
    // The anchors are fractions of the panel and not of the canvas: half of its 800 width is 400,
    // so the child starts at 660 + 400 = 1060.
    child->anchorMin = {0.5f, 0};
    child->anchorMax = {1, 0.5f};
    child->sizeDelta = {};
    Vector3 k[4];
    child->GetWorldCorners(k);
    // Panel spans x 660..1460, y 340..740; the child takes its lower-right quarter.
    EXPECT_NEAR(k[0].x, 1060, 0.01f);
    EXPECT_NEAR(k[0].y, 340, 0.01f);
    EXPECT_NEAR(k[2].x, 1460, 0.01f);
    EXPECT_NEAR(k[2].y, 540, 0.01f);
}

TEST_F(Layout, TransformScaleAndRotationApplyAroundThePivot) {
    RectTransform* rt = Box("needle", {0, 0}, {200, 100});
    // Half of 200 is 100 wide, and it shrinks about the pivot at 960, so x runs 910..1010.
    rt->transform()->setLocalScale({0.5f, 0.5f, 1});
    Vector3 k[4];
    rt->GetWorldCorners(k);
    EXPECT_NEAR(k[0].x, 910, 0.01f);
    EXPECT_NEAR(k[2].x, 1010, 0.01f);
    // Undone first, so that the rotation is measured at full size.
    rt->transform()->setLocalScale({1, 1, 1});
    rt->transform()->setLocalEulerAngles({0, 0, 90});
    rt->GetWorldCorners(k);
    // A quarter turn anticlockwise: the lower-left corner swings to the lower right.
    EXPECT_NEAR(k[0].x, 1010, 0.01f);
    EXPECT_NEAR(k[0].y, 440, 0.01f);
}

TEST_F(Layout, WritingTheTransformMovesTheElementAndItsAnchoredPosition) {
    RectTransform* rt = Box("content", {50, 0}, {100, 100});
    // Writes the laid-out place to the transform, which is read directly on the next line.
    rt->ForceUpdate();
    EXPECT_NEAR(rt->transform()->localPosition().x, 50, 1e-4f);
    // Game code moving the object the usual way, as a cross-hair follows a target.
    rt->transform()->setPosition({300, 200, 0});
    // Carries the position written to the transform back into the anchored position, measured from
    // the canvas centre.
    Step();
    EXPECT_NEAR(rt->anchoredPosition.x, 300 - 960, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.y, 200 - 540, 0.01f);
    EXPECT_TRUE(rt->ContainsScreenPoint({300, 200}));
    // The other direction still works afterwards: a new anchored position replaces what was
    // written to the transform.
    rt->anchoredPosition = {0, -1100};
    rt->ForceUpdate();
    EXPECT_NEAR(rt->transform()->localPosition().y, -1100, 1e-3f);
}

// The list runs from back to front. The canvas with order 10 comes last although it was created
// before the third one; the other two share an order, so the older comes first.
TEST_F(Layout, LaterCanvasesAndHigherSortingOrdersDrawOnTop) {
    Canvas* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->sortingOrder = 10;
    Canvas* later = GameObject::Create("Later")->AddComponent<Canvas>();
    auto order = UISystem::SortedCanvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], canvas);
    EXPECT_EQ(order[1], later);
    EXPECT_EQ(order[2], top);
}

}  // namespace
}  // namespace uitest
