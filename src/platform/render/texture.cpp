/*
 * Stores an image as one row-major array of RGBA bytes and converts to and from float colours at
 * its edge. Painting through setPixel or fillRect raises revision_, and fill and resize both end
 * in fillRect, so they raise it too. Coordinates outside the image are ignored or clipped, and
 * resize clamps the size itself, so the constructor can pass on what it is given.
 */
#include "platform/render/texture.h"

#include <algorithm>

namespace engine {

namespace {

std::uint8_t toByte(float v) {
    // Adding 0.5 rounds to the nearest byte before the cast drops the fraction: 0.5 becomes 127.5,
    // then 128. The clamp comes first because casting a float outside the byte range is undefined.
    return static_cast<std::uint8_t>(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(std::string name, int width, int height, Color fillColor) : name_(std::move(name)) {
    resize(width, height, fillColor);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // In an image 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::rgb8(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    ++revision_;
}

void Texture::fill(const Color& c) { fillRect(0, 0, width_, height_, c); }

void Texture::fillRect(int x, int y, int w, int h, const Color& c) {
    // With x = -2 and w = 5 the columns filled are 0 to 2: x0 is 0 and x1 is 3. An empty or
    // negative size skips the loops but still raises revision_.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // 64-bit sums: a huge w or h must not overflow into a negative end.
    const int x1 = static_cast<int>(std::min<long long>(width_, static_cast<long long>(x) + w));
    const int y1 = static_cast<int>(std::min<long long>(height_, static_cast<long long>(y) + h));
    const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            std::copy(px, px + 4, &pixels_[(static_cast<std::size_t>(yy) * width_ + xx) * 4]);
    ++revision_;
}

void Texture::resize(int width, int height, Color fillColor) {
    // A 4096 cap keeps a mistaken size from asking for gigabytes.
    width_ = std::clamp(width, 1, 4096);
    height_ = std::clamp(height, 1, 4096);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    fill(fillColor);
}

bool Texture::hasTransparency() const {
    for (std::size_t i = 3; i < pixels_.size(); i += 4)
        if (pixels_[i] != 255) return true;
    return false;
}

}  // namespace engine
