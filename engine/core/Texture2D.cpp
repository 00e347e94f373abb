/*
 * Stores RGBA bytes and converts them to and from float colours. Resize discards the old picture
 * and makes a released texture writable again. SetPixel leaves the revision alone, so direct
 * callers must follow their edits with MarkChanged, as Fill does once at its end.
 */
#include "engine/core/Texture2D.h"

namespace engine {

// The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
static uint8_t toByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }

Texture2D::Texture2D(int w, int h, std::string name) : name_(std::move(name)) { Resize(w, h); }

void Texture2D::Resize(int w, int h) {
    width_ = w > 0 ? w : 0;
    height_ = h > 0 ? h : 0;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    released_ = false;
    MarkChanged();
}

void Texture2D::ReleasePixels() {
    std::vector<uint8_t>().swap(pixels_);  // swapped, so the memory really goes
    released_ = true;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // For x 1, y 2 at width 4 the pixel starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (released_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::Fill(const Color& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
    MarkChanged();
}

}  // namespace engine
