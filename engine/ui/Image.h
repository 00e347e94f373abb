#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A picture for images: a texture, the part of it to use and, for sliced drawing, the
/// borders that keep their size while the middle stretches.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    /// Pixels of the texture to use, origin top left; empty means the whole texture.
    Rect rect;
    /// Left, bottom, right, top border in texture pixels (sliced drawing).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    /// Texture pixels per canvas unit (for borders and native size).
    float pixelsPerUnit = 1.f;
    /// Clear outside the disc that fills the square (circles, rings): drawn as a polygon round
    /// the disc, so the clear corners cost the renderer nothing.
    bool round = false;
    /// Clear inside this share of the disc's radius too (a ring's hole).
    float hollow = 0.f;

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite& o) const {
        return texture == o.texture && rect.x == o.rect.x && rect.y == o.rect.y &&
               rect.width == o.rect.width && rect.height == o.rect.height;
    }
    Rect pixelRect() const;
    /// The rect as texture coordinates (0..1, v down).
    Rect uvRect() const;
    bool hasBorder() const {
        return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0;
    }
};

/// Shapes drawn in code, white on transparent so that an image's colour tints them. Each is
/// generated once and shared.
struct Sprites {
    /// A plain white square (what an image without a sprite draws).
    static Sprite White();
    /// A rounded rectangle, sliced so that it stretches to any size with corners of `radius`
    /// texture pixels.
    static Sprite RoundedRect(int radius);
    static Sprite Circle(int diameter = 128);
    /// A ring whose line is `thickness` pixels wide.
    static Sprite Ring(int diameter = 128, int thickness = 12);
    /// A gradient from `from` to `to`, top to bottom when vertical, else left to right.
    static Sprite Gradient(const Color& from, const Color& to, bool vertical = true, int size = 64);
    /// A solid triangle pointing up (rotate the image for other directions).
    static Sprite Triangle(int size = 64);
    /// An arrow pointing right: a shaft and a head.
    static Sprite Arrow(int size = 64);
    static size_t cacheSize();
    static void ClearCache();
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Values of Image::fillOrigin for each fill method.
namespace OriginHorizontal {
constexpr int Left = 0, Right = 1;
}
namespace OriginVertical {
constexpr int Bottom = 0, Top = 1;
}
namespace Origin360 {
constexpr int Bottom = 0, Right = 1, Top = 2, Left = 3;
}

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle
    bool preserveAspect = false;
    /// Multiplies the sprite's pixels per unit for sliced borders (bigger: thinner borders).
    float pixelsPerUnitMultiplier = 1.f;

    /// Sets sizeDelta to the sprite's size in canvas units.
    void SetNativeSize();
    void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) override;

    /// The fill polygon of a radial fill in a unit square (-1..1), as a fan around the
    /// centre: first the start point on the border, then every corner passed, then the end.
    /// Empty for an amount of 0. Exposed for tests and custom widgets.
    static std::vector<Vector2> RadialFillOutline(float amount, int origin, bool clockwise);
};

/// A texture drawn as it is, with a uv rectangle (0..1, v down) for scrolling or cropping.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};
    void PopulateMesh(UIMesh& mesh, float pixelsPerUnit) override;
};

}  // namespace engine
