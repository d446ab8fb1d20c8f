// Draws the widget layer: panels, images, buttons, sliders, dropdowns, fields and text.
#pragma once

#include <irrlicht.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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

    /// Lays out this frame's texts and uploads new glyphs and pictures, before
    /// anything is drawn: changing a texture that queued draws still read makes
    /// Mesa's rasteriser finish them first, 15-40 ms on a frame that shows new text.
    void prepare(engine::World& world);
    /// Draws every reachable widget of the world over what is on screen (prepares
    /// first when prepare() was not called for this frame).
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
    /// Text in a box.
    void text(const std::string& s, const engine::Rect& box, int pixelSize, bool bold, Align h, Align v,
                    bool wrap, const engine::Color& c);
    void shadow(const engine::Rect& r, float radius, float scale, float strength);
    /// Opacity factor of a control's look: full when interactable, half when not.
    static float alpha(bool interactable);

    /// The laid-out text of a box, kept while the same text is drawn in the same box
    /// frame after frame: laying out (line breaks, kerning, glyph look-ups) is most
    /// of a menu frame's own work.
    const TextLayout& layoutFor(const std::string& s, const TextStyle& st, const engine::Rect& box);
    /// The best-fit size of a label, kept like its layout.
    int fitFor(const std::string& s, const TextStyle& st, const engine::Rect& box, int minSize, int maxSize);
    /// Uploads the glyphs added to an atlas page since its last upload.
    irr::video::ITexture* pageTexture(int page);

    struct TextKey {
        std::string text;
        float x, y, w, h;
        int pixelSize, minSize, maxSize;  ///< min/max: best fit only
        bool bold, wrap;
        Align horizontal, vertical;
        bool operator==(const TextKey& o) const {
            return x == o.x && y == o.y && w == o.w && h == o.h && pixelSize == o.pixelSize && minSize == o.minSize &&
                   maxSize == o.maxSize && bold == o.bold && wrap == o.wrap && horizontal == o.horizontal &&
                   vertical == o.vertical && text == o.text;
        }
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const;
    };
    struct CachedLayout {
        TextLayout layout;
        std::uint64_t generation = 0;  ///< the atlas's: its glyph places are in the layout
        std::uint64_t frame = 0;       ///< last drawn
    };
    struct CachedFit {
        int size = 0;
        std::uint64_t frame = 0;
    };

    irr::video::IVideoDriver* driver_;
    GpuCache& cache_;
    FontAtlas* font_;
    UiBatch batch_;
    std::unordered_map<TextKey, CachedLayout, TextKeyHash> layouts_;
    std::unordered_map<TextKey, CachedFit, TextKeyHash> fits_;
    std::uint64_t frame_ = 0;
    std::vector<engine::DrawItem> items_;  ///< this frame's, from prepare()
    bool prepared_ = false;
};

}  // namespace app
