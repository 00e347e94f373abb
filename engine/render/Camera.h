#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view into the world. Camera space is left-handed like the world: x right, y up, z along
/// the view. Viewport points run 0..1 from the bottom left of the camera's rect; screen points
/// are pixels from the bottom left of the screen; the z of both is the distance in front of
/// the camera in world units (negative behind it).
class Camera : public Behaviour {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    /// Normalised viewport rect on the screen, from the bottom left.
    Rect rect{0, 0, 1, 1};
    /// Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0.f;
    /// Bit per layer of the objects it draws.
    unsigned cullingMask = ~0u;
    /// The height of an opaque floor (a sea) that fills every view below the camera out to the
    /// far plane, when the scene has one: a skybox is then not drawn where the floor surely
    /// hides it.
    std::optional<float> skyFloor;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    /// The camera's rect in pixels of the current screen (bottom-left origin).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    /// Screen size used when no window reports one (headless runs).
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 720;
    /// Pixels of the screen the cameras project to: the window's drawable, else the input
    /// layer's screen size, else the default.
    static int screenWidth();
    static int screenHeight();
};

}  // namespace engine
