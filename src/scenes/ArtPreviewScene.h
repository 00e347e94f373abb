#pragma once
// "artpreview": every piece of the art made in code in one scene, seen from a chase camera
// behind a light aircraft flying past the airport: terrain, runway, sea, clouds, a checkpoint
// ring, a star, a jet in formation and a parked aircraft. Screenshots and the renderer's
// benchmark use it.
namespace engine {
class Scene;
}

namespace contrail {

/// Registers the scenes "artpreview" (the chase view) and "artpreview-coast" (a high view
/// over the coast, the sea and the island), once.
void RegisterArtPreviewScene();
/// Fills `scene` with the preview; `coastView` swaps the chase camera for the high one.
void BuildArtPreview(engine::Scene& scene, bool coastView = false);

}  // namespace contrail
