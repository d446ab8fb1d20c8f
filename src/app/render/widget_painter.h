// Draws the widget layer: panels, images, buttons, sliders, dropdowns, fields and text.
#pragma once

#include <irrlicht.h>

#include <string>

#include "app/render/text_layout.h"
#include "app/render/ui_batch.h"
#include "platform/ui/ui_system.h"

namespace engine {
class World;
class Label;
class Image;
class Slider;
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine

namespace app {

class GpuCache;
class FontAtlas;

/// Paints UiSystem's draw list in order in a flat, rounded style that reads
/// well on small screens: soft shadows under raised controls, clear pressed
/// and disabled looks, DejaVu Sans text sized by the window height.
class WidgetPainter {
public:
    WidgetPainter(irr::video::IVideoDriver* driver, GpuCache& cache, FontAtlas* font);

    /// Draws every reachable widget of the world over what is on screen.
    void draw(engine::World& world, int width, int height);

private:
    void drawItem(const engine::DrawItem& item, double now);
    void drawImage(const engine::Image& img, const engine::Rect& r, float scale, bool rounded);
    void drawButton(const engine::Image& b, const engine::Rect& r, float scale);
    void drawLabel(const engine::Label& l, const engine::Rect& r, float scale);
    void drawSlider(const engine::Slider& s, const engine::Rect& r, float scale);
    void drawDropdown(const engine::Dropdown& d, const engine::Rect& r, float scale);
    void drawDropdownList(const engine::Dropdown& d, float scale);
    void drawInputField(const engine::InputField& f, const engine::Rect& r, float scale, double now);
    void drawToggle(const engine::Toggle& t, const engine::Rect& r, float scale);
    /// Text in a box; returns the layout used.
    TextLayout text(const std::string& s, const engine::Rect& box, int pixelSize, bool bold, Align h, Align v,
                    bool wrap, const engine::Color& c);
    void shadow(const engine::Rect& r, float radius, float scale, float strength);
    /// Opacity factor of a control's look: full when interactable, half when not.
    static float alpha(bool interactable);

    irr::video::IVideoDriver* driver_;
    GpuCache& cache_;
    FontAtlas* font_;
    UiBatch batch_;
};

}  // namespace app
