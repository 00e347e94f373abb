// What the interface hands to the renderer: triangles in screen pixels, in drawing order.
#include "UIFixture.h"

namespace uitest {
namespace {

// These tests read the shared draw list after a Step, which is when changes made to the widgets
// show up in it.
class Drawing : public UIFixture {
protected:
    // Colours of the draw list's vertices in order, one entry per quad (six vertices).
    static std::vector<Color> QuadColours() {
        // Takes the first vertex of every six, so it suits graphics drawn as single-colour quads.
        // The i + 5 bound skips an incomplete group at the end of a batch.
        std::vector<Color> out;
        for (auto& b : DrawList2D::main().batches())
            for (size_t i = 0; i + 5 < b.triangles.size(); i += 6)
                out.push_back(b.triangles[i].color);
        return out;
    }
    Image* Solid(const std::string& name, Color c, Vector2 pos, Vector2 size,
                 Transform* parent = nullptr) {
        Image* img = Widget<Image>(name, pos, size, parent);
        img->color = c;
        return img;
    }
};

TEST_F(Drawing, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    Image* back = Solid("back", Color::red(), {}, {400, 400});
    Solid("child", Color::green(), {}, {100, 100}, back->transform());
    Solid("front", Color::blue(), {}, {50, 50});
    Step();
    // The order is depth first: the child comes straight after its parent and before the parent's
    // next sibling. That is why red and green move together below.
    EXPECT_EQ(QuadColours(), (std::vector<Color>{Color::red(), Color::green(), Color::blue()}));
    // Moving an object to the front of its siblings changes the order.
    back->transform()->SetAsLastSibling();
    Step();
    EXPECT_EQ(QuadColours(), (std::vector<Color>{Color::blue(), Color::red(), Color::green()}));
}

TEST_F(Drawing, CanvasesDrawInSortingOrder) {
    // The popup exists before either image is made, so creation order cannot explain the result.
    // It draws after the fixture's canvas at 5 and before it at -1.
    Canvas* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    Solid("on popup", Color::blue(), {}, {10, 10}, popup->transform());
    Solid("on hud", Color::red(), {}, {10, 10});
    Step();
    EXPECT_EQ(QuadColours(), (std::vector<Color>{Color::red(), Color::blue()}));
    popup->sortingOrder = -1;
    Step();
    EXPECT_EQ(QuadColours(), (std::vector<Color>{Color::blue(), Color::red()}));
}

TEST_F(Drawing, VerticesAreScreenPixelsFromTheTopLeft) {
    // At scale 2/3 the 300 x 150 box covers 200 x 100 pixels, the far corner expected below.
    Input::Feed::ScreenSize(1280, 720);  // canvas scale 2/3
    RectTransform* corner = Solid("corner", Color::white(), {}, {300, 150})->rectTransform();
    // In layout coordinates y points up, so {0, 1} is the top left. The vertices must come out
    // with y pointing down, which puts that corner at 0, 0.
    corner->Place({0, 1}, {0, 0}, {300, 150});  // top-left corner, pivot there too
    Step();
    // The bounds start inside out, so the first vertex replaces all four; with nothing drawn they
    // would stay that way and fail the checks.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& b : DrawList2D::main().batches())
        for (auto& v : b.triangles) {
            minX = std::min(minX, v.x);
            minY = std::min(minY, v.y);
            maxX = std::max(maxX, v.x);
            maxY = std::max(maxY, v.y);
        }
    EXPECT_NEAR(minX, 0, 0.02f);
    EXPECT_NEAR(minY, 0, 0.02f);
    EXPECT_NEAR(maxX, 200, 0.02f);
    EXPECT_NEAR(maxY, 100, 0.02f);
}

TEST_F(Drawing, GroupsFadeTheirSubtreeAndHiddenThingsAreNotDrawn) {
    Image* panel = Solid("panel", {1, 1, 1, 0.8f}, {}, {400, 400});
    Image* child = Solid("child", Color::green(), {}, {100, 100}, panel->transform());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Step();
    auto colours = QuadColours();
    ASSERT_EQ(colours.size(), 2u);
    // The group multiplies into each graphic's own alpha: 0.8 * 0.5 = 0.4 for the panel and 1 *
    // 0.5 = 0.5 for the child.
    EXPECT_NEAR(colours[0].a, 0.4f, 1e-5f);
    EXPECT_NEAR(colours[1].a, 0.5f, 1e-5f);
    child->setEnabled(false);
    Step();
    EXPECT_EQ(QuadColours().size(), 1u);
    group->alpha = 0;
    Step();
    // Fully transparent graphics are left out of the list, not sent as invisible quads.
    EXPECT_EQ(QuadColours().size(), 0u);
    // Made opaque again so that the inactive object is the only reason for the empty list.
    group->alpha = 1;
    panel->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(QuadColours().size(), 0u);
}

TEST_F(Drawing, TheListHoldsOneFrameEvenWhenNobodyDrawsIt) {
    Solid("a", Color::red(), {}, {10, 10});
    Solid("b", Color::green(), {20, 0}, {10, 10});
    // Someone else's overlay, drawn before ours, is left alone.
    DrawList2D::main().AddQuad({0, 0, 5, 5}, Color::black());
    // Each step has to replace the quads of the step before. If they piled up, 30 steps would
    // leave 60 of them beside the overlay, not 2.
    for (int i = 0; i < 30; ++i) Step();
    auto colours = QuadColours();
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], Color::black());
    EXPECT_EQ(colours[1], Color::red());
    // A renderer that draws and clears: the next frame has exactly our quads again.
    DrawList2D::main().Clear();
    Step();
    // The black overlay is gone because Clear removed it and nobody added it again; the interface
    // restores only its own quads.
    EXPECT_EQ(QuadColours(), (std::vector<Color>{Color::red(), Color::green()}));
    // Two quads of two triangles each.
    EXPECT_EQ(UISystem::current()->lastTriangleCount(), 4u);
}

TEST_F(Drawing, HeadlessRunsSkipGeometryButLayoutAndEventsStillWork) {
    Button* b = Widget<Button>("moving", {}, {100, 100});
    RectTransform* rt = b->GetComponent<RectTransform>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // This switch is static and outlives the test, so it is turned back on below, before the
    // remaining checks.
    UISystem::SetDrawingEnabled(false);
    rt->anchoredPosition = {300, 0};
    Step();
    EXPECT_TRUE(QuadColours().empty());
    // The hit area has to follow the new position although no geometry was built for it.
    EXPECT_TRUE(rt->ContainsScreenPoint(Centre({300, 0})));
    Tap(Centre({300, 0}));
    UISystem::SetDrawingEnabled(true);
    EXPECT_EQ(clicks, 1);
    // The canvas centre plus the offset: 960 + 300 = 1260.
    EXPECT_NEAR(rt->transform()->position().x, 1260, 1e-3f);
}

TEST_F(Drawing, TextDrawsGlyphTexturesTintedByItsColour) {
    // Glyphs need a font from the machine, so a missing one skips the test and does not fail it.
    if (!Font::Available()) GTEST_SKIP() << "no font file on this machine";
    Text* t = Widget<Text>("label", {}, {600, 100});
    t->text = "<color=#00FF00>GO</color> 出发";
    t->fontSize = 40;
    t->color = Color::red();
    Step();
    // One entry per non-empty batch: its first vertex colour and whether it carries a texture.
    std::vector<std::pair<Color, bool>> seen;
    for (auto& b : DrawList2D::main().batches())
        if (!b.triangles.empty()) seen.push_back({b.triangles[0].color, b.texture != nullptr});
    // The tagged run and the rest arrive as separate batches. The first takes its colour from the
    // tag, the second from the component.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, Color::green());
    EXPECT_EQ(seen[1].first, Color::red());
    EXPECT_TRUE(seen[0].second && seen[1].second);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Game code's own graphic that forgets to call up from its hooks.
class Gauge : public Image {
public:
    bool awoke = false;
    // Both overrides hide the base versions without calling them, so anything the base class did
    // there is lost for this type.
    void Awake() override { awoke = true; }
    void OnEnable() override {}
};

// Being drawn must not depend on the base hooks having run. The awoke check shows that the
// override really was the one called.
TEST_F(Drawing, OwnGraphicsAreDrawnEvenWithoutCallingUp) {
    RectTransform* rt = Box("gauge", {}, {40, 40});
    auto* g = rt->gameObject()->AddComponent<Gauge>();
    g->color = Color::yellow();
    Step();
    EXPECT_TRUE(g->awoke);
    EXPECT_EQ(QuadColours(), std::vector<Color>{Color::yellow()});
}

}  // namespace
}  // namespace uitest
