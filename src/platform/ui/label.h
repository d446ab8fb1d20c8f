// Text labels.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/widget.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// A UTF-8 text drawn inside its rectangle.
class Label : public ComponentOf<Label, Widget> {
public:
    Label() { raycastTarget = false; }
    explicit Label(std::string t) : Label() { text = std::move(t); }

    std::string text;                      ///< UTF-8; "\n" breaks lines
    float fontSize = 14;                   ///< reference pixels (line height ≈ 1.2 × this)
    Color color = Color::rgb8(50, 50, 50);
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool bold = false;
    bool wrap = true;                      ///< break lines at the rectangle's width
    bool bestFit = false;                  ///< shrink (down to bestFitMinSize) so the text fits
    float bestFitMinSize = 10;             ///< reference pixels
    float bestFitMaxSize = 40;             ///< reference pixels

    WidgetKind kind() const override { return WidgetKind::Label; }
    std::string visibleText() const override { return text; }
};

}  // namespace engine
