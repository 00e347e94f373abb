#pragma once
// The engine system behind the user interface: after the game's LateUpdate it advances the
// tweens, lays out every canvas of the loaded scenes and fills DrawList2D::main() with their
// graphics, canvases in sorting order, each canvas in hierarchy order.
#include <memory>
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

class UISystem final : public EngineSystem {
public:
    ~UISystem() override;
    /// The running engine's UI system, added on first use (also by creating a canvas or a
    /// tween). Null without an engine.
    static UISystem* current();

    /// When off (headless runs), no geometry is made and the per-frame layout walk is
    /// skipped; rectangles are still laid out whenever asked for, and events still run.
    static void SetDrawingEnabled(bool on);
    static bool drawingEnabled();

    void EndFrame() override;
    /// Lays out and draws every canvas now (EndFrame does this).
    void Draw();

    /// One graphic in drawing order with what its ancestors contribute.
    struct Item {
        Graphic* graphic = nullptr;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;        // top-left pixels
        float scale = 1;  // canvas pixels per unit
        int canvasOrder = 0;
        UIRect rect;  // the graphic's rectangle in its local space
        // Local space to screen pixels (bottom-left origin): origin + ex * x + ey * y.
        Vector2 origin, ex{1, 0}, ey{0, 1};
        /// The local point under a screen point; false for a degenerate (zero-scale) graphic.
        bool ToLocal(Vector2 screen, Vector2& local) const;
    };
    /// Walks every root canvas, laying out as it goes; fills `out` in drawing order.
    static void Collect(std::vector<Item>& out);
    /// Root canvases in drawing order.
    static std::vector<Canvas*> SortedCanvases();

    /// Triangles of the last Draw (all canvases); handy for tests.
    size_t lastTriangleCount() const { return lastTriangles_; }

private:
    std::vector<Item> items_;
    size_t lastTriangles_ = 0;
    size_t lastBatchCount_ = 0;
};

namespace ui {
/// Adds the UI and event systems to the running engine if they are missing.
void EnsureSystem();
void ResetTweens();
}  // namespace ui

}  // namespace engine
