/*
 * Reads memory, core count and graphics device from SDL and the current renderer, with fallbacks:
 * 0 MB, 1 core and a static empty description.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

int SystemInfo::systemMemorySize() { return std::max(0, SDL_GetSystemRAM()); }

int SystemInfo::processorCount() { return std::max(1, SDL_GetCPUCount()); }

const GraphicsDevice& SystemInfo::graphicsDevice() {
    static const GraphicsDevice none;
    Renderer* r = Renderer::current();
    return r && r->hasGraphics() ? r->device() : none;
}

}  // namespace engine
