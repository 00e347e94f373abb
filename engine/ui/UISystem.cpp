#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Tween.h"

namespace engine {

namespace {

bool g_drawing = true;

// An empty batch that marks where our geometry starts in the shared draw list. When nobody
// drew and cleared the list since our last frame (a headless run without a renderer), we
// find the marker again and replace our old geometry instead of piling up new.
constexpr float kMarkerX = -31337.25f, kMarkerY = -27182.5f;

bool IsMarker(const DrawBatch2D& b) {
    return !b.clip && !b.texture && b.clipRect.x == kMarkerX && b.clipRect.y == kMarkerY;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    Vector2 o, ex{1, 0}, ey{0, 1};  // the parent's local space to screen pixels
};

// Composes the parent's mapping to the screen with this transform's local pose, projected
// onto the screen plane: cheaper than asking the Transform for three world points.
void Compose(WalkState& st, const Transform* t) {
    const Vector3& p = t->localPosition();
    const Vector3& s = t->localScale();
    const Quaternion& q = t->localRotation();
    Vector3 lx = q * Vector3{s.x, 0, 0}, ly = q * Vector3{0, s.y, 0};
    Vector2 o = st.o + st.ex * p.x + st.ey * p.y;
    Vector2 ex = st.ex * lx.x + st.ey * lx.y;
    Vector2 ey = st.ex * ly.x + st.ey * ly.y;
    st.o = o;
    st.ex = ex;
    st.ey = ey;
}

void Walk(Transform* t, const UIRect& parentRect, bool root, WalkState st, float scale, int order,
          std::vector<UISystem::Item>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = RectTransform::Find(go);
    CanvasGroup* group = rt ? rt->group() : nullptr;
    RectMask2D* mask = rt ? rt->mask() : nullptr;
    UIRect rect;
    if (root) {
        rect = rt ? rt->rect() : UIRect{};
        Vector3 o = t->TransformPoint({0, 0, 0});
        Vector3 ex = t->TransformPoint({1, 0, 0}) - o, ey = t->TransformPoint({0, 1, 0}) - o;
        st.o = {o.x, o.y};
        st.ex = {ex.x, ex.y};
        st.ey = {ey.x, ey.y};
    } else {
        if (rt) {
            rt->SyncWithParentRect(parentRect);
            rect = rt->RectIn(parentRect);
        }
        Compose(st, t);
    }
    if (group && !group->isPendingDestroy()) {
        if (group->ignoreParentGroups) {
            st.alpha = group->alpha;
            st.blocks = group->blocksRaycasts;
        } else {
            st.alpha *= group->alpha;
            st.blocks = st.blocks && group->blocksRaycasts;
        }
    }
    if (mask && rt && mask->isActiveAndEnabled()) {
        Rect r = rt->screenRectTopLeft();
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    static const std::vector<Graphic*> kNone;
    for (Graphic* g : rt ? rt->graphics() : kNone) {
        if (!g->isActiveAndEnabled()) continue;
        UISystem::Item item;
        item.graphic = g;
        item.alpha = st.alpha;
        item.blocksRaycasts = st.blocks;
        item.clipped = st.clipped;
        item.clip = st.clip;
        item.scale = scale;
        item.canvasOrder = order;
        item.rect = rect;
        item.origin = st.o;
        item.ex = st.ex;
        item.ey = st.ey;
        out.push_back(item);
    }
    // Indices: a child may be added while we walk (a handler creating a widget).
    for (size_t i = 0; i < t->children().size(); ++i)
        Walk(t->children()[i], rect, false, st, scale, order, out);
}

}  // namespace

bool UISystem::Item::ToLocal(Vector2 screen, Vector2& local) const {
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-12f) return false;
    Vector2 d = screen - origin;
    local = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
    return true;
}

UISystem::~UISystem() {
    ui::ResetTweens();
}

UISystem* UISystem::current() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    if (auto* s = e->GetSystem<UISystem>()) return s;
    ui::EnsureSystem();
    return e->GetSystem<UISystem>();
}

void UISystem::SetDrawingEnabled(bool on) {
    g_drawing = on;
}
bool UISystem::drawingEnabled() {
    return g_drawing;
}

std::vector<Canvas*> UISystem::SortedCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    Scene* kept = SceneManager::persistentScene();
    std::stable_sort(roots.begin(), roots.end(), [kept](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        bool ka = a->gameObject()->scene() == kept, kb = b->gameObject()->scene() == kept;
        if (ka != kb) return kb;  // kept canvases over the scene's own
        return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
    });
    return roots;
}

void UISystem::Collect(std::vector<Item>& out) {
    out.clear();
    int order = 0;
    for (Canvas* c : SortedCanvases()) {
        c->SyncTransform();
        Walk(c->transform(), {}, true, WalkState{}, c->scaleFactor(), order++, out);
    }
}

void UISystem::EndFrame() {
    Tween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    Draw();
}

void UISystem::Draw() {
    auto& batches = DrawList2D::main().batches();
    if (lastBatchCount_ > 0) {
        for (size_t k = 0; k < batches.size(); ++k)
            if (IsMarker(batches[k])) {
                size_t end = std::min(batches.size(), k + lastBatchCount_);
                batches.erase(batches.begin() + static_cast<ptrdiff_t>(k),
                              batches.begin() + static_cast<ptrdiff_t>(end));
                break;
            }
        lastBatchCount_ = 0;
    }
    lastTriangles_ = 0;
    // Headless runs skip the walk too: layout stays exact on demand (every query of a
    // rectangle lays out its chain), and the event pass walks when there are pointers.
    if (!g_drawing) return;
    Collect(items_);

    const size_t first = batches.size();
    DrawBatch2D marker;
    marker.clipRect = {kMarkerX, kMarkerY, 0, 0};
    batches.push_back(marker);

    const float screenH = Canvas::screenSize().y;
    UIMesh mesh;
    for (const Item& item : items_) {
        Graphic* g = item.graphic;
        Color tint = g->canvasRendererColor();
        tint.a *= item.alpha;
        if (tint.a <= 0.f || g->color.a <= 0.f) continue;  // invisible: still hit, never drawn
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        mesh.Clear();
        g->BeginDraw(item.rect, item.scale);
        g->PopulateMesh(mesh, item.scale);
        g->EndDraw();
        if (mesh.parts().empty()) continue;
        const Vector2 o = item.origin, ex = item.ex, ey = item.ey;
        for (const auto& part : mesh.parts()) {
            if (part.vertices.empty()) continue;
            DrawBatch2D& b =
                DrawList2D::main().Batch(part.texture, item.clipped ? &item.clip : nullptr);
            b.triangles.reserve(b.triangles.size() + part.vertices.size());
            for (const UIVertex& v : part.vertices) {
                float x = o.x + ex.x * v.position.x + ey.x * v.position.y;
                float y = o.y + ex.y * v.position.x + ey.y * v.position.y;
                b.triangles.push_back({x, screenH - y, v.uv.x, v.uv.y, v.color * tint});
            }
            lastTriangles_ += part.vertices.size() / 3;
        }
    }
    lastBatchCount_ = batches.size() - first;
}

namespace ui {
void EnsureSystem() {
    Engine* e = Engine::current();
    if (!e) return;
    // Events first in the frame, drawing last: the event system reads this frame's input and
    // the UI system draws after the game's LateUpdate.
    if (!e->GetSystem<EventSystem>()) e->AddSystem(std::make_shared<EventSystem>());
    if (!e->GetSystem<UISystem>()) e->AddSystem(std::make_shared<UISystem>());
}
}  // namespace ui

}  // namespace engine
