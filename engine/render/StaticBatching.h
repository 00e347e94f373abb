#pragma once

namespace engine {

class GameObject;

/// Merges scenery that never moves into as few meshes as possible: under `root`, every active
/// MeshRenderer whose mesh has one sub-mesh is baked into world space and grouped by material;
/// each group becomes one new child of `root`, and the merged renderers are switched off (their
/// objects stay, so colliders and scripts keep working). Returns the number of renderers merged.
/// Objects that move later must not be under `root`.
int CombineStatic(GameObject* root);

}  // namespace engine
