// Text shown in the world (name plates, signs).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

/// UTF-8 text drawn on a flat quad in its object's local x-y plane, readable
/// from the -z side (a camera looking along +z), with a vertical colour gradient.
/// Not a billboard: it turns with its object.
class Text3D : public ComponentOf<Text3D> {
public:
    std::string text;                  ///< UTF-8; '\n' breaks lines
    float characterSize = 1.0f;        ///< world units, height of one line
    Color topColor = Color::white();     ///< colour of the upper edge of each line
    Color bottomColor = Color::white();  ///< colour of the lower edge of each line
    TextAlignment alignment = TextAlignment::Center;  ///< about the object's origin; vertically centred
    bool bold = false;

    /// Same colour top and bottom.
    void setColor(const Color& c) { topColor = bottomColor = c; }
    void setGradient(const Color& top, const Color& bottom) {
        topColor = top;
        bottomColor = bottom;
    }
};

}  // namespace engine
