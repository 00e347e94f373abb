#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

namespace engine {

/// Vertices of one graphic in its own rectangle's space (canvas units, y up), grouped by
/// texture. Every three vertices make a triangle.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class UIMesh {
public:
    struct Part {
        std::shared_ptr<Texture2D> texture;
        std::vector<UIVertex> vertices;
    };
    /// Starts or continues a part with this texture (null: plain colour).
    void SetTexture(const std::shared_ptr<Texture2D>& tex);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    /// A quad from its lower-left corner to its upper-right corner, uv likewise.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c);
    std::span<const Part> parts() const { return {parts_.data(), used_}; }
    size_t vertexCount() const;
    /// Empties the mesh but keeps its memory: the UI system reuses one mesh for every graphic.
    void Clear();

private:
    Part& Last();
    std::vector<Part> parts_;
    size_t used_ = 0;
};

/// Something drawn on a canvas: an image, a text. Draws in hierarchy order (children over
/// their parents, later siblings over earlier ones) and can receive pointer events.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    /// Whether pointer raycasts can hit this graphic (and so block what lies behind it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    /// The renderer's own tint, multiplied with `color` when drawing; selectables and
    /// toggles fade it. Instant when `duration` is 0; fades run on real time when asked.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    const Color& canvasRendererColor() const { return rendererColor_; }

    /// Fills `mesh` with the graphic's geometry in its rectangle's space. `pixelsPerUnit` is
    /// the canvas's scale factor, for graphics (text) that render at screen resolution.
    virtual void PopulateMesh(UIMesh& mesh, float pixelsPerUnit);
    /// Whether a point in the rectangle's local space hits the graphic; the rectangle has
    /// already been tested.
    virtual bool HitTest(Vector2 local) const { return true; }

    // A graphic joins its object's RectTransform on the first of these, so a subclass that
    // forgets to call up from one of them is still drawn.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The UI system brackets PopulateMesh with these, handing over the rectangle and scale
    /// its walk already computed.
    void BeginDraw(const UIRect& rect, float scale) {
        drawing_ = true;
        drawRect_ = rect;
        drawScale_ = scale;
    }
    void EndDraw() { drawing_ = false; }

protected:
    /// The rectangle to build geometry in: the walk's during a draw, else a fresh one.
    UIRect currentRect() const { return drawing_ ? drawRect_ : rectTransform()->rect(); }
    void Register() const;
    mutable bool registered_ = false;
    bool drawing_ = false;
    UIRect drawRect_;
    float drawScale_ = 1;
    Color rendererColor_ = Color::white();
    mutable RectTransform* rect_ = nullptr;
    Tween fade_;
};

}  // namespace engine
