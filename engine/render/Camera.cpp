/*
 * Converts points between world, viewport and screen space for a perspective camera, and keeps the
 * list of enabled cameras. A world point goes through the view matrix, the projection and the
 * division by w to reach viewport space, and pixelRect() then maps it to pixels. The way back
 * needs no inverted matrix: it rebuilds the camera-space point from its depth and the tangent of
 * half the field of view. Cameras join the list in OnEnable and leave it in OnDisable or the
 * destructor, so its raw pointers don't outlive them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// Built on first use, so the order in which static objects are constructed doesn't matter.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cams;
    return cams;
}
void Unregister(Camera* c) {
    auto& r = registry();
    // Removing a camera that isn't listed does nothing, so OnDisable and then the destructor may
    // both come here.
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

void Camera::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Camera::OnDisable() { Unregister(this); }
Camera::~Camera() { Unregister(this); }

const std::vector<Camera*>& Camera::allCameras() { return registry(); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::screenWidth() {
    int w = Input::screenWidth();
    return w > 0 ? w : kDefaultScreenWidth;
}
int Camera::screenHeight() {
    int h = Input::screenHeight();
    return h > 0 ? h : kDefaultScreenHeight;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    Rect r = rect;
    // The edges are clamped, not the width: x 0.75 with width 0.5 gives edges 0.75 and 1, a
    // quarter of the screen.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }
float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Rigid inverse: transpose the rotation, rotate the negated position.
    const Transform* t = transform();
    Quaternion inv = Quaternion::Inverse(t->rotation().normalized());
    Vector3 p = inv * (-t->position());
    return Matrix4x4::TRS(p, inv, Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    // A perspective needs near above zero and far beyond near, whatever the public fields hold.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{c.x, c.y, c.z, 1};
    // w is the camera-space depth; a point in the eye plane has no projection, so keep it
    // finite and far off to the side rather than dividing by zero.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : (clip.w < 0 ? -1e-6f : 1e-6f);
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, c.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0.f, p.height > 0 ? (s.y - p.y) / p.height : 0.f,
            s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Invert the projection at depth z: camera-space x = ndc.x * z * tan(fov/2) * aspect.
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // From 0..1 to -1..1: viewport x 0.75 becomes 0.5, halfway from the centre to the right edge.
    float ndcX = v.x * 2.f - 1.f, ndcY = v.y * 2.f - 1.f;
    Vector3 c{ndcX * v.z * t * aspect(), ndcY * v.z * t, v.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(c);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // Two points at the same viewport position, one unit apart in depth, give the line of sight.
    // The ray starts on the near plane, not at the camera.
    Vector3 nearPt = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 farPt = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.f});
    return Ray(nearPt, farPt - nearPt);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

}  // namespace engine
