/*
 * Holds the points of lines and trails and keeps a list of the enabled renderers of each kind. A
 * line's points are set by its caller and turned into world space on request. A trail records its
 * own world positions in LateUpdate and drops them with age.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
template <class T>
std::vector<T*>& registry() {
    // A separate list exists for each T, so lines and trails do not mix.
    static std::vector<T*> r;
    return r;
}
template <class T>
void Register(T* p) {
    auto& r = registry<T>();
    if (std::find(r.begin(), r.end(), p) == r.end()) r.push_back(p);
}
template <class T>
void Unregister(T* p) {
    auto& r = registry<T>();
    r.erase(std::remove(r.begin(), r.end(), p), r.end());
}
void SetEnd(Gradient& g, bool start, const Color& c) {
    // An empty gradient has no end to recolour, so it first gets two keys of this colour.
    if (g.keys.empty()) g = Gradient::TwoColors(c, c);
    (start ? g.keys.front() : g.keys.back()).color = c;
}
}  // namespace

const std::vector<LineRenderer*>& LineRenderer::all() { return registry<LineRenderer>(); }
void LineRenderer::OnEnable() { Register(this); }
void LineRenderer::OnDisable() { Unregister(this); }
LineRenderer::~LineRenderer() { Unregister(this); }
void LineRenderer::setStartColor(const Color& c) { SetEnd(colorGradient, true, c); }
void LineRenderer::setEndColor(const Color& c) { SetEnd(colorGradient, false, c); }

void LineRenderer::SetPosition(int i, const Vector3& p) {
    if (i >= 0 && static_cast<size_t>(i) < positions_.size()) positions_[static_cast<size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
    if (i >= 0 && static_cast<size_t>(i) < positions_.size()) return positions_[static_cast<size_t>(i)];
    return {};
}
std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out = positions_;
    if (!useWorldSpace && gameObject())
        for (auto& p : out) p = transform()->TransformPoint(p);
    // Closing repeats the first point, so 4 points become 5. Two points are left alone, since
    // closing them would only retrace the segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

const std::vector<TrailRenderer*>& TrailRenderer::all() { return registry<TrailRenderer>(); }
void TrailRenderer::OnEnable() {
    // Coming back on (a respawn, a reused object) starts a fresh trail rather than a streak
    // from wherever the object was last seen.
    points_.clear();
    Register(this);
}
void TrailRenderer::OnDisable() { Unregister(this); }
TrailRenderer::~TrailRenderer() { Unregister(this); }
void TrailRenderer::setStartColor(const Color& c) { SetEnd(colorGradient, true, c); }
void TrailRenderer::setEndColor(const Color& c) { SetEnd(colorGradient, false, c); }

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    // Oldest points first; drop the ones that outlived the trail.
    auto dead = std::find_if(points_.begin(), points_.end(),
                             [&](const Point& p) { return now - p.born < time; });
    // Points are in order of birth, so those before the first live one have expired. With time = 1
    // at now = 5, a point born at 4 goes and one born at 4.5 stays. This comes before the emitting
    // check so that a stopped trail still runs out.
    points_.erase(points_.begin(), dead);
    if (!emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

}  // namespace engine
