#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Pixels in memory (RGBA, 8 bits a channel, rows top to bottom). Renderers upload a texture
/// when its `revision` changes; code that edits `pixels` calls MarkChanged.
class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int w, int h, std::string name = {});
    static std::shared_ptr<Texture2D> Create(int w, int h, std::string name = {}) {
        return std::make_shared<Texture2D>(w, h, std::move(name));
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& c);
    void Resize(int w, int h);
    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

    bool repeat = false;  // wrap instead of clamp (scrolling water, runway markings)
    bool smooth = true;   // linear filtering
    bool mipmaps = false;
    /// The renderer keeps its own copy of a texture it has drawn. With this set, it empties
    /// `pixels` once it has that copy: for pictures made once and never read or edited again
    /// (rendered text, sprites, art), which then live once, in the driver. The size stays.
    /// Where nothing is drawn (headless runs) the pixels stay.
    bool releaseAfterUpload = false;
    /// Empties the pixels, keeping the size: the texture can be drawn from the renderer's copy
    /// but no longer read (GetPixel gives clear), edited or uploaded again.
    void ReleasePixels();
    bool released() const { return released_; }

private:
    int width_ = 0, height_ = 0;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 1;
    bool released_ = false;
};

}  // namespace engine
