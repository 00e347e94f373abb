/*
 * Collects triangles into per-texture parts and ties each graphic to the RectTransform that lists
 * it. A mesh is filled by naming a texture and then adding geometry, which lands in the latest
 * part. Graphics register themselves at the first chance and leave the list in OnDestroy, which
 * also stops a running colour fade.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void UIMesh::Clear() {
    // Parts past used_ are spare storage. Textures are released here, while the vertex buffers
    // keep their capacity.
    for (size_t i = 0; i < used_; ++i) {
        parts_[i].vertices.clear();
        parts_[i].texture.reset();
    }
    used_ = 0;
}

UIMesh::Part& UIMesh::Last() {
    if (used_ == 0) {
        if (parts_.empty()) parts_.emplace_back();
        used_ = 1;
    }
    return parts_[used_ - 1];
}

void UIMesh::SetTexture(const std::shared_ptr<Texture2D>& tex) {
    if (used_ > 0 && parts_[used_ - 1].texture == tex) return;
    // A part without vertices is retargeted, so two texture changes in a row leave no empty part
    // behind.
    if (used_ > 0 && parts_[used_ - 1].vertices.empty()) {
        parts_[used_ - 1].texture = tex;
        return;
    }
    if (used_ == parts_.size()) parts_.emplace_back();
    parts_[used_].texture = tex;
    parts_[used_].vertices.clear();
    ++used_;
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    auto& v = Last().vertices;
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
    // Both triangles run clockwise with y up and share the diagonal from top left to bottom right.
    AddTriangle(tl, tr, br);
    AddTriangle(tl, br, bl);
}

size_t UIMesh::vertexCount() const {
    size_t n = 0;
    for (auto& p : parts()) n += p.vertices.size();
    return n;
}

RectTransform* Graphic::rectTransform() const {
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    // Covers a subclass whose Awake or OnEnable skipped the base version.
    if (!registered_ && isAwake()) Register();
    return rect_;
}

void Graphic::Register() const {
    if (registered_) return;
    registered_ = true;
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    auto& list = rect_->graphics_;
    auto* self = const_cast<Graphic*>(this);
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void Graphic::PopulateMesh(UIMesh& mesh, float) {
    UIRect r = currentRect();
    mesh.SetTexture(nullptr);
    mesh.AddQuad(r.min(), r.max(), {0, 1}, {1, 0}, color);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
    fade_.Kill();
    // Without useAlpha the goal takes the current alpha, even one left by the fade just killed.
    Color goal = useAlpha ? target : Color{target.r, target.g, target.b, rendererColor_.a};
    if (duration <= 0 || !isActiveAndEnabled()) {
        rendererColor_ = goal;
        return;
    }
    fade_ = Tween::To([this] { return rendererColor_; },
                      [this](const Color& c) { rendererColor_ = c; }, goal, duration, Ease::Linear)
                .UseUnscaledTime(ignoreTimeScale)
                .SetTarget(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starting from the current tint means a colour fade in progress stops at the red, green and
    // blue it had reached.
    Color goal = rendererColor_;
    goal.a = alpha;
    CrossFadeColor(goal, duration, ignoreTimeScale, true);
}

void Graphic::Awake() {
    Register();
}
void Graphic::OnEnable() {
    Register();
}

void Graphic::OnDestroy() {
    // The tween's callbacks hold this, so it must not outlive the graphic.
    fade_.Kill();
    if (auto* rt = RectTransform::Find(gameObject())) std::erase(rt->graphics_, this);
    registered_ = false;
}

}  // namespace engine
