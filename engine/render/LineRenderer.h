#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Gradient.h"

namespace engine {

/// A ribbon through a list of points, turned to face the camera: lightning bolts, tow lines,
/// route previews.
class LineRenderer : public Behaviour {
public:
    bool useWorldSpace = true;  // else the points are in the object's space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.f;
    Gradient colorGradient;
    void setStartColor(const Color& c);
    void setEndColor(const Color& c);
    Color startColor() const { return colorGradient.Evaluate(0.f); }
    Color endColor() const { return colorGradient.Evaluate(1.f); }
    bool additive = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int n) { positions_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void SetPosition(int i, const Vector3& p);
    Vector3 GetPosition(int i) const;
    void SetPositions(std::vector<Vector3> p) { positions_ = std::move(p); }
    /// Points in world space.
    std::vector<Vector3> WorldPositions() const;

    static const std::vector<LineRenderer*>& all();
    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;

private:
    std::vector<Vector3> positions_;
};

/// Leaves a fading ribbon behind a moving object: wing-tip vapour, smoke, missile trails.
class TrailRenderer : public Behaviour {
public:
    /// Seconds a point lives.
    float time = 1.f;
    float startWidth = 0.5f;  // at the object
    float endWidth = 0.f;     // at the oldest point
    float widthMultiplier = 1.f;
    float minVertexDistance = 0.1f;
    Gradient colorGradient = Gradient::TwoColors(Color::white(), Color(1, 1, 1, 0));
    void setStartColor(const Color& c);
    void setEndColor(const Color& c);
    bool emitting = true;
    bool additive = false;

    struct Point {
        Vector3 position;
        float born;
    };
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    static const std::vector<TrailRenderer*>& all();
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    ~TrailRenderer() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
