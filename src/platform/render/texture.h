// Images the renderer can put on materials, widgets and particles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// An RGBA8 image kept in memory, so the game can paint flags and signs itself.
/// Shared by std::shared_ptr; the renderer uploads it again whenever revision() changes.
class Texture {
public:
    enum class Filter { Point, Bilinear };
    enum class Wrap { Repeat, Clamp };

    /// A width x height image filled with `fill`; each side is clamped to 1..4096.
    Texture(std::string name, int width, int height, Color fill = Color::white());

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int width() const { return width_; }    ///< pixels, >= 1
    int height() const { return height_; }  ///< pixels, >= 1

    /// Row-major RGBA8, 4 bytes per pixel, row 0 at the top of the image.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Writable pixels; counts as a change.
    std::vector<std::uint8_t>& editPixels() {
        ++revision_;
        return pixels_;
    }

    /// The pixel at (x, y), x to the right, y down; transparent black outside the image.
    Color pixel(int x, int y) const;
    /// Sets one pixel; outside the image does nothing.
    void setPixel(int x, int y, const Color& c);
    /// Fills the whole image.
    void fill(const Color& c);
    /// Fills a rectangle clipped to the image.
    void fillRect(int x, int y, int w, int h, const Color& c);
    /// Resizes (each side clamped to 1..4096), filling the image anew with `fill`.
    void resize(int width, int height, Color fill = Color::white());
    /// True when some pixel is not fully opaque.
    bool hasTransparency() const;

    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;

    /// Bumped by every change; lets the renderer keep its uploaded copy until it is stale.
    std::uint64_t revision() const { return revision_; }
    void markChanged() { ++revision_; }

private:
    std::string name_;
    int width_ = 1;
    int height_ = 1;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
