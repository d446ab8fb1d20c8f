// 3D text painted into a texture for a quad in the world.
#pragma once

#include <memory>
#include <string>

#include "app/render/font_atlas.h"
#include "app/render/text_layout.h"
#include "platform/core/math.h"

namespace app {

/// A text picture and the size of the quad that shows it.
struct BakedText {
    std::shared_ptr<engine::Texture> texture;  ///< rgb from the gradient, alpha = glyph coverage × colour alpha
    float width = 0;   ///< world units
    float height = 0;  ///< world units
    float left = 0;    ///< world units from the object's origin to the quad's left edge (alignment)
};

/// Paints `text` with a vertical gradient over each line (top colour at the line's
/// top, bottom colour at its bottom). `characterSize` is the world height of a line;
/// `pixelsPerLine` the texture's resolution. Empty text gives no texture.
BakedText bakeText(FontAtlas& font, const std::string& text, float characterSize, const engine::Color& top,
                   const engine::Color& bottom, Align alignment, bool bold, int pixelsPerLine = 64);

}  // namespace app
