#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

/// A screen-space overlay: the root of a tree of user-interface elements, drawn over the 3D
/// view. The canvas covers the screen; its units are scaled from a reference resolution so
/// that a layout made for 1920x1080 fits any phone (matching width and height half-and-half
/// by default). Canvases draw in `sortingOrder`, higher on top; equal orders draw in the order
/// they were created, the kept (DontDestroyOnLoad) scene's above the active scene's.
class Canvas final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    /// 0 matches the width, 1 the height; in between, a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    /// Scale for ConstantPixelSize.
    float constantScaleFactor = 1.f;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit, for a screen of the given size.
    static float ScaleFor(Vector2 screenPixels, Vector2 referenceResolution, float match);
    float scaleFactor() const;
    /// The canvas's size in canvas units (screen size / scale factor).
    Vector2 size() const;
    static Vector2 screenSize();
    /// A canvas inside another canvas's tree draws as part of it.
    bool isRootCanvas() const;

    /// Canvases that are active and enabled, in no particular order.
    static const std::vector<Canvas*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Places the canvas's Transform over the screen (centre, scale). Internal.
    void SyncTransform() const;
};

/// Fades and switches off interaction for a whole subtree at once.
class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the groups above this one from applying to its subtree.
    bool ignoreParentGroups = false;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
