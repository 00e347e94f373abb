#pragma once

namespace engine {

/// How much drawing the game may ask of the machine: the game's graphics level sets these, and
/// the renderer and the effects follow them at once.
struct QualitySettings {
    /// Samples per pixel of the 3D view (1: off; 2, 4 or 8 smooth the edges). Clamped to what the
    /// graphics device offers.
    static int antiAliasing;
    /// Share of every particle system's emission and particle cap that is used (1: all).
    static float particleBudget;
    /// Scales every LOD distance: below 1 switches to coarse meshes sooner.
    static float lodBias;
    /// Blob shadows under objects.
    static bool shadows;

    /// Back to the defaults (everything on, no multisampling).
    static void Reset();
};

}  // namespace engine
