// Images and panels.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/widget.h"

namespace engine {

class Texture;

/// A coloured rectangle, optionally textured; with a fill amount it is a gauge.
class Image : public ComponentOf<Image, Widget> {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    Color color = Color::white();       ///< multiplies the texture; alpha 0..1
    std::shared_ptr<Texture> texture;   ///< drawn when set
    std::string textureName;            ///< name of the picture, for content that looks pictures up by name;
                                        ///< what is drawn is `texture`
    bool preserveAspect = false;        ///< fit the texture inside the rectangle without stretching
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;               ///< 0..1 of the rectangle drawn (Horizontal: from the left,
                                        ///< Vertical: from the bottom, Radial360: clockwise from the top)

    WidgetKind kind() const override { return WidgetKind::Image; }
    /// The colour to draw with now (state tints of buttons included).
    virtual Color drawColor() const { return color; }
};

/// A background panel: an image, dark and translucent unless told otherwise.
class Panel : public ComponentOf<Panel, Image> {
public:
    Panel() { color = Color(0.08f, 0.12f, 0.16f, 0.78f); }
    WidgetKind kind() const override { return WidgetKind::Panel; }
};

}  // namespace engine
