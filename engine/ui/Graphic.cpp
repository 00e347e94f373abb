#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

void UIMesh::SetTexture(const std::shared_ptr<Texture2D>& tex) {
    if (!parts_.empty() && parts_.back().texture == tex) return;
    if (!parts_.empty() && parts_.back().vertices.empty()) {
        parts_.back().texture = tex;
        return;
    }
    parts_.push_back({tex, {}});
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    if (parts_.empty()) parts_.push_back({});
    auto& v = parts_.back().vertices;
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void UIMesh::AddQuad(Vector2 mn, Vector2 mx, Vector2 uvMin, Vector2 uvMax, const Color& c) {
    // uvMin belongs to the lower-left corner, uvMax to the upper-right one.
    UIVertex bl{{mn.x, mn.y}, {uvMin.x, uvMin.y}, c};
    UIVertex tl{{mn.x, mx.y}, {uvMin.x, uvMax.y}, c};
    UIVertex tr{{mx.x, mx.y}, {uvMax.x, uvMax.y}, c};
    UIVertex br{{mx.x, mn.y}, {uvMax.x, uvMin.y}, c};
    AddTriangle(tl, tr, br);
    AddTriangle(tl, br, bl);
}

size_t UIMesh::vertexCount() const {
    size_t n = 0;
    for (auto& p : parts_) n += p.vertices.size();
    return n;
}

RectTransform* Graphic::rectTransform() const {
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return rect_;
}

void Graphic::PopulateMesh(UIMesh& mesh, float) {
    UIRect r = rectTransform()->rect();
    mesh.SetTexture(nullptr);
    mesh.AddQuad(r.min(), r.max(), {0, 1}, {1, 0}, color);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    fade_.Kill();
    Color goal = useAlpha ? target : Color{target.r, target.g, target.b, rendererColor_.a};
    if (duration <= 0 || !isActiveAndEnabled()) {
        rendererColor_ = goal;
        return;
    }
    fade_ = Tween::To([this] { return rendererColor_; }, [this](const Color& c) { rendererColor_ = c; },
                      goal, duration, Ease::Linear)
                .UseUnscaledTime(ignoreTimeScale)
                .SetTarget(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color goal = rendererColor_;
    goal.a = alpha;
    CrossFadeColor(goal, duration, ignoreTimeScale, true);
}

void Graphic::OnDestroy() { fade_.Kill(); }

}  // namespace engine
