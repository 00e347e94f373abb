#pragma once
// The game's font: WenQuanYi Micro Hei, which covers Chinese and Latin text. Measuring works
// without a window; when no font file can be found, every call fails soft (zero sizes, no
// textures) after one logged error.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"

namespace engine {

struct FontMetrics {
    int height = 0;    // pixels from the top of the tallest glyph to the bottom of the lowest
    int ascent = 0;    // pixels above the baseline
    int lineSkip = 0;  // recommended distance between baselines
};

struct Font {
    /// True when a font file was found and opened.
    static bool Available();
    /// The file in use (empty when none was found).
    static std::string path();
    /// Uses this file instead of searching (empty: search again). Clears the caches.
    static void SetPath(std::string file);

    static FontMetrics Metrics(int pixelSize, bool bold = false, bool italic = false);
    /// Width and height in pixels of one line of UTF-8 text.
    static Vector2 Measure(std::string_view utf8, int pixelSize, bool bold = false,
                           bool italic = false);
    /// The text rendered white on transparent (tint it with the vertex colour); cached by
    /// text, size and style. Null for empty text or without a font.
    static std::shared_ptr<Texture2D> Render(std::string_view utf8, int pixelSize,
                                             bool bold = false, bool italic = false);

    /// Rendered strings kept; the least recently used go first.
    static size_t cacheCapacity();
    static void SetCacheCapacity(size_t n);
    /// Bytes of pixels kept of rendered strings that nothing holds any more (the least
    /// recently used go first); strings still held elsewhere stay cached whatever their size.
    static size_t idleCacheBytes();
    static void SetIdleCacheBytes(size_t bytes);
    static size_t cacheSize();
    static void ClearCache();
};

}  // namespace engine
