#pragma once
// Facts about the machine the game runs on, for choices such as the first graphics level.

namespace engine {

struct GraphicsDevice;

struct SystemInfo {
    /// Main memory in MB (0 when unknown).
    static int systemMemorySize();
    /// Logical processor cores (at least 1).
    static int processorCount();
    /// The graphics device of the current renderer; an empty description (no name, memory -1)
    /// without a window.
    static const GraphicsDevice& graphicsDevice();
};

}  // namespace engine
