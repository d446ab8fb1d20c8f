/*
 * Paints the widget layer by walking one draw list twice through the same drawing code. prepare()
 * copies the list and runs it with the batch muted, so texts are laid out and textures fetched
 * while no shape comes out; draw() runs it again with the batch live, then ends the batch. Both
 * passes share a frame counter that stamps each cached text layout and fitted size they touch, and
 * draw() finishes by dropping entries whose stamp is old. Calling draw() alone also works, since
 * it prepares first when needed.
 */
#include "app/render/widget_painter.h"

#include <algorithm>
#include <cmath>

#include "app/render/font_atlas.h"
#include "app/render/gpu_cache.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/ui/utf8.h"
#include "platform/ui/widgets.h"

namespace app {

using engine::Color;
using engine::Rect;

namespace {

// The three radii are multiplied by the item's scale where they are used, so corners grow with the
// rest of the control.
constexpr float kButtonRadius = 12;  ///< reference pixels
constexpr float kPanelRadius = 14;
constexpr float kFieldRadius = 8;

Color withAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

Color shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Align toAlign(engine::HAlign h) {
    return h == engine::HAlign::Left ? Align::Start : h == engine::HAlign::Center ? Align::Center : Align::End;
}
Align toAlign(engine::VAlign v) {
    return v == engine::VAlign::Top ? Align::Start : v == engine::VAlign::Middle ? Align::Center : Align::End;
}

// Rounds to a whole pixel size and never goes below 4: 14 at scale 1.5 gives 21, while 2 at scale
// 1 gives 4. Whole sizes also keep the text cache keys stable.
int px(float referencePixels, float scale) { return std::max(4, static_cast<int>(std::lround(referencePixels * scale))); }

// Shrinks by d on each side. When d is more than half a side, that side becomes 0 instead of
// negative, though the origin still moves by d.
Rect inset(const Rect& r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

/// A control whose interactable flag is off, seen from a label on or under it.
bool insideDisabledControl(const engine::Label& l) {
    // The walk starts at the label's own object and the nearest Button or Toggle decides. A label
    // in an enabled button is therefore not dimmed, even if that button sits under a disabled
    // toggle.
    for (const engine::SceneObject* o = &l.object(); o; o = o->parent()) {
        if (auto* b = o->getComponent<engine::Button>()) return !b->interactable;
        if (auto* t = o->getComponent<engine::Toggle>()) return !t->interactable;
    }
    return false;
}

}  // namespace

// The font may be null: text is then skipped and the shapes are still drawn.
WidgetPainter::WidgetPainter(irr::video::IVideoDriver* driver, GpuCache& cache, FontAtlas* font)
    : driver_(driver), cache_(cache), font_(font), batch_(driver, cache) {}

std::size_t WidgetPainter::TextKeyHash::operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    // Each value is folded into the running hash, so the order of the calls matters; swapping x
    // and y normally gives a different hash.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f : {k.x, k.y, k.w, k.h}) mix(std::hash<float>()(f));
    // The three sizes are packed 16 bits apart so that they land in separate bits for ordinary
    // values. Any overlap would only cost a collision, because TextKey's operator== compares every
    // field.
    mix(static_cast<std::size_t>(k.pixelSize) | static_cast<std::size_t>(k.minSize) << 16 |
        static_cast<std::size_t>(k.maxSize) << 32);
    mix(static_cast<std::size_t>(k.bold) | static_cast<std::size_t>(k.wrap) << 1 |
        static_cast<std::size_t>(k.horizontal) << 2 | static_cast<std::size_t>(k.vertical) << 4);
    return h;
}

const TextLayout& WidgetPainter::layoutFor(const std::string& s, const TextStyle& st, const Rect& box) {
    // The position belongs to the key because the quads of a layout hold absolute screen
    // coordinates: a label that moves gets a new entry. The two zeros stand in for the best-fit
    // limits, which a layout doesn't use.
    const TextKey key{s, box.x, box.y, box.width, box.height, st.pixelSize, 0, 0, st.bold, st.wrap, st.horizontal, st.vertical};
    // A missing key creates an entry whose frame is 0. Because prepare() raises frame_ before any
    // text is handled, 0 can only mean that the entry has not been filled yet.
    CachedLayout& c = layouts_[key];
    // A new atlas generation makes the stored glyph places stale, so the text is laid out again
    // even if it hasn't changed.
    if (c.frame == 0 || c.generation != font_->generation()) {
        c.layout = layoutText(*font_, s, st, box.x, box.y, box.width, box.height);
        c.generation = font_->generation();
    }
    // The stamp keeps the entry through the clean-up in draw(). The returned reference survives
    // later insertions into the map, but not the erasure of its own entry.
    c.frame = frame_;
    return c.layout;
}

int WidgetPainter::fitFor(const std::string& s, const TextStyle& st, const Rect& box, int minSize, int maxSize) {
    // Alignment is fixed to Start and the pixel size to 0 because neither affects the fitted size;
    // labels that differ only in alignment share an entry.
    const TextKey key{s, box.x, box.y, box.width, box.height, 0, minSize, maxSize, st.bold, st.wrap, Align::Start, Align::Start};
    CachedFit& c = fits_[key];
    // The fit is computed once per entry and, unlike a layout, does not depend on the atlas
    // generation, since it holds a size and no glyph places.
    if (c.frame == 0) c.size = fitPixelSize(*font_, s, st, box.width, box.height, minSize, maxSize);
    c.frame = frame_;
    return c.size;
}

irr::video::ITexture* WidgetPainter::pageTexture(int page) {
    const auto& pages = font_->pages();
    // A region of zero width means that the page has nothing new. Otherwise the upload comes
    // before the texture is handed out, so a quad never refers to glyphs that are still waiting.
    const FontAtlas::Region r = font_->takeChanged(page);
    if (r.width > 0) cache_.updateRegion(pages[page], r.x, r.y, r.width, r.height);
    return cache_.texture(pages[page], false);
}

void WidgetPainter::prepare(engine::World& world) {
    // Must come first: the caches compare against this number, and the value 0 is reserved for
    // unfilled entries.
    ++frame_;
    items_ = world.ui().drawList();
    const double now = world.time().unscaledTime;
    // No clip or rotation is set in this pass, as muted shapes are dropped anyway. Unmuting
    // afterwards is essential, or draw() would produce nothing.
    batch_.setMuted(true);
    for (const engine::DrawItem& item : items_)
        if (item.widget) drawItem(item, now);
    batch_.setMuted(false);
    // Goes over all pages, including those that no text quad asked for during the muted pass, so
    // that their pending changes are uploaded now rather than in the middle of drawing.
    if (font_)
        for (std::size_t p = 0; p < font_->pages().size(); ++p) pageTexture(static_cast<int>(p));
    prepared_ = true;
}

void WidgetPainter::draw(engine::World& world, int width, int height) {
    if (!prepared_) prepare(world);
    // The flag is used up here, so the next draw() without its own prepare() builds a new list
    // instead of reusing the emptied one.
    prepared_ = false;
    batch_.begin(width, height);
    const double now = world.time().unscaledTime;
    // Rects, clips and rotations come from the list made in prepare(), but widget state is read
    // again. A text changed between the two calls misses the cache and is laid out during drawing.
    for (const engine::DrawItem& item : items_) {
        if (!item.widget) continue;
        // Clip and rotation are set for every item, even to none, because the batch keeps them and
        // the previous item's values would otherwise carry over.
        batch_.setClip(item.clipped ? &item.clip : nullptr);
        batch_.setRotation(item.rotation, item.pivot);
        drawItem(item, now);
    }
    batch_.setClip(nullptr);
    batch_.setRotation(0, {});
    batch_.end();
    items_.clear();
    // Texts not drawn this frame are forgotten: a cache the size of what is on screen.
    auto forget = [this](auto& map) {
        // erase() returns the next valid iterator, which makes removal during the walk possible. A
        // text last drawn in frame 7 is removed at the end of draw() for frame 8.
        for (auto it = map.begin(); it != map.end();) it = it->second.frame == frame_ ? std::next(it) : map.erase(it);
    };
    forget(layouts_);
    forget(fits_);
}

void WidgetPainter::drawItem(const engine::DrawItem& item, double now) {
    engine::Widget& w = *item.widget;
    const float s = item.scale;
    // An open list is a separate item with the same widget as its closed box, so it has to be told
    // apart by part before the switch on kind. Its rectangle comes from the dropdown itself, not
    // from the item.
    if (item.part == engine::DrawItem::Part::DropdownList) {
        if (auto* d = dynamic_cast<engine::Dropdown*>(&w)) drawDropdownList(*d, s);
        return;
    }
    // The casts below are unchecked and rely on kind() matching the real type. A new kind routed
    // to drawImage() must derive from Image, and one routed to drawButton() must derive from
    // Button as well.
    switch (w.kind()) {
        case engine::WidgetKind::Label:
            drawLabel(static_cast<engine::Label&>(w), item.rect, s);
            break;
        case engine::WidgetKind::Image:
        case engine::WidgetKind::ScrollView:
            drawImage(static_cast<engine::Image&>(w), item.rect, s, false);
            break;
        case engine::WidgetKind::Panel:
            drawImage(static_cast<engine::Image&>(w), item.rect, s, true);
            break;
        case engine::WidgetKind::Button:
        case engine::WidgetKind::HoldButton:
            drawButton(static_cast<engine::Image&>(w), item.rect, s);
            break;
        case engine::WidgetKind::PointerArea:
            // Invisible unless authored with a colour or picture (a drag pad may have one).
            drawImage(static_cast<engine::Image&>(w), item.rect, s, false);
            break;
        case engine::WidgetKind::Slider:
            drawSlider(static_cast<engine::Slider&>(w), item.rect, s);
            break;
        case engine::WidgetKind::Dropdown:
            drawDropdown(static_cast<engine::Dropdown&>(w), item.rect, s);
            break;
        case engine::WidgetKind::InputField:
            drawInputField(static_cast<engine::InputField&>(w), item.rect, s, now);
            break;
        case engine::WidgetKind::Toggle:
            drawToggle(static_cast<engine::Toggle&>(w), item.rect, s);
            break;
    }
}

void WidgetPainter::shadow(const Rect& r, float radius, float scale, float strength) {
    // Two offset layers fake a soft drop shadow without a blur pass.
    const float o = std::max(1.0f, 2.0f * scale);
    batch_.roundRect({r.x, r.y + o, r.width, r.height + o * 0.5f}, radius + o, Color(0, 0, 0, 0.10f * strength));
    batch_.roundRect({r.x + o * 0.25f, r.y + o * 0.5f, r.width - o * 0.5f, r.height + o * 0.25f}, radius,
                     Color(0, 0, 0, 0.14f * strength));
}

void WidgetPainter::drawImage(const engine::Image& img, const Rect& r0, float scale, bool rounded) {
    const Color c = img.drawColor();
    // Returning before the texture lookup means that an invisible image causes no texture work, in
    // the muted pass either.
    if (c.a <= 0.001f) return;
    irr::video::ITexture* tex = img.texture ? cache_.texture(img.texture, false) : nullptr;
    Rect r = r0;
    // Fits the whole picture inside the box and centres it. A 200 × 100 texture in a 100 × 100 box
    // has ratio 2 against 1, so it becomes 100 × 50, moved down by 25. The height checks prevent a
    // division by zero.
    if (tex && img.preserveAspect && img.texture->height() > 0 && r.height > 0) {
        const float ta = static_cast<float>(img.texture->width()) / img.texture->height();
        const float ra = r.width / r.height;
        if (ta > ra) {
            const float h = r.width / ta;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        } else {
            const float w = r.height * ta;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        }
    }
    const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    switch (img.fillMethod) {
        case engine::Image::FillMethod::None:
            // Corners are rounded only for an untextured panel without a fill method; the partial
            // fills below use plain quads or a pie slice.
            if (!tex && rounded)
                batch_.roundRect(r, kPanelRadius * scale, c);
            else
                batch_.quad(tex, r, c);
            break;
        case engine::Image::FillMethod::Horizontal:
            // The quad and its u range are cut by the same amount, so the picture is revealed
            // instead of squeezed: at 0.25 the left quarter shows u from 0 to 0.25.
            batch_.quad(tex, {r.x, r.y, r.width * fill, r.height}, 0, 0, fill, 1, c, c);
            break;
        case engine::Image::FillMethod::Vertical:
            // Fills from the bottom up. As y and v run downwards, a fill of 0.25 starts three
            // quarters down the box and shows v from 0.75 to 1.
            batch_.quad(tex, {r.x, r.yMax() - r.height * fill, r.width, r.height * fill}, 0, 1 - fill, 1, 1, c, c);
            break;
        case engine::Image::FillMethod::Radial360:
            batch_.radial(tex, r, fill, c);
            break;
    }
}

void WidgetPainter::drawButton(const engine::Image& img, const Rect& r, float scale) {
    // The parameter is an Image, but the object must be a Button; drawItem() sends only the two
    // button kinds here.
    const auto& b = static_cast<const engine::Button&>(img);
    const Color c = b.drawColor();
    if (c.a <= 0.001f) return;
    const float radius = kButtonRadius * scale;
    irr::video::ITexture* tex = b.texture ? cache_.texture(b.texture, false) : nullptr;
    const bool pressed = b.isPressed();
    // Pressed sinks by a pixel or two and loses its shadow; disabled stays flat.
    const float sink = pressed ? std::max(1.0f, 1.5f * scale) : 0.0f;
    const Rect face{r.x, r.y + sink, r.width, r.height};
    // The shadow uses the unsunk rectangle and fades with the button's own alpha.
    if (!pressed && b.interactable) shadow(r, radius, scale, c.a);
    if (tex) {
        batch_.quad(tex, face, c);
        if (pressed) batch_.quad(tex, face, Color(0, 0, 0, 0.12f));
    } else {
        // A faint top highlight gives the flat face a little body.
        batch_.roundRect(face, radius, c);
        const Rect hi{face.x, face.y, face.width, face.height * 0.5f};
        // The highlight is the full rounded face drawn again but clipped to its upper half, so its
        // top corners match the face exactly. Intersecting keeps any clip the item already has,
        // and restoring puts it back for later shapes.
        const auto saved = batch_.clipState();
        batch_.intersectClip(hi);
        batch_.roundRect(face, radius, Color(1, 1, 1, pressed ? 0.02f : 0.08f * c.a));
        batch_.restoreClip(saved);
    }
}

void WidgetPainter::text(const std::string& s, const Rect& box, int pixelSize, bool bold, Align h, Align v, bool wrap,
                         const Color& c) {
    // This is the null check for the font that layoutFor() and pageTexture() depend on; both
    // dereference it without looking.
    if (!font_ || s.empty() || c.a <= 0.001f) return;
    TextStyle st;
    st.pixelSize = pixelSize;
    st.bold = bold;
    st.horizontal = h;
    st.vertical = v;
    st.wrap = wrap;
    const TextLayout& lay = layoutFor(s, st, box);
    // Counted after the layout, so pages that the layout has just added are included.
    const int pageCount = static_cast<int>(font_->pages().size());
    int lastPage = -1;
    irr::video::ITexture* tex = nullptr;
    for (const GlyphQuad& q : lay.quads) {
        if (q.page < 0 || q.page >= pageCount) continue;
        // Quads in a row on the same page share one lookup. Starting from -1 forces the lookup for
        // the first glyph.
        if (q.page != lastPage) {
            tex = pageTexture(q.page);
            lastPage = q.page;
        }
        // Glyph places are in atlas pixels, while the batch wants 0 to 1, so an edge halfway
        // across the page becomes 0.5.
        const float n = static_cast<float>(FontAtlas::kPageSize);
        batch_.quad(tex, {q.x, q.y, q.w, q.h}, q.srcX / n, q.srcY / n, (q.srcX + q.srcW) / n, (q.srcY + q.srcH) / n, c, c);
    }
}

void WidgetPainter::drawLabel(const engine::Label& l, const Rect& r, float scale) {
    if (l.text.empty()) return;
    Color c = l.color;
    // Multiplies the label's own alpha: 0.8 becomes 0.36.
    if (insideDisabledControl(l)) c = withAlpha(c, 0.45f);
    int size = px(l.fontSize, scale);
    if (l.bestFit && font_) {
        TextStyle st;
        st.bold = l.bold;
        st.wrap = l.wrap;
        // Best fit replaces the authored font size. Both limits go through px(), so they scale
        // with the window and stay at 4 or more.
        size = fitFor(l.text, st, r, px(l.bestFitMinSize, scale), px(l.bestFitMaxSize, scale));
    }
    text(l.text, r, size, l.bold, toAlign(l.horizontal), toAlign(l.vertical), l.wrap, c);
}

void WidgetPainter::drawSlider(const engine::Slider& s, const Rect& r, float scale) {
    using D = engine::Slider::Direction;
    const bool vertical = s.direction == D::BottomToTop || s.direction == D::TopToBottom;
    const float t = s.normalizedValue();
    const float dim = alpha(s.interactable);
    const float thick = std::max(4.0f, (vertical ? r.width : r.height) * 0.32f);
    // knob is a radius, taken from the side across the slider's direction. A 200 × 40 horizontal
    // slider at scale 1 gets a knob of 17 and a track 12.8 thick.
    const float knob = std::min(vertical ? r.width : r.height, 34 * scale) * 0.5f;
    // The track is shortened by one knob radius at each end, so the resting handle stays within
    // the box at both extremes. In the 200-pixel example it runs from 17 to 183, and a value of
    // 0.5 puts the handle at 100.
    Rect track = vertical ? Rect{r.center().x - thick * 0.5f, r.y + knob, thick, r.height - 2 * knob}
                          : Rect{r.x + knob, r.center().y - thick * 0.5f, r.width - 2 * knob, thick};
    batch_.roundRect(track, thick * 0.5f, withAlpha(s.backgroundColor, dim));
    Rect fill = track;
    engine::Vec2 handle;
    switch (s.direction) {
        case D::LeftToRight:
            fill.width = track.width * t;
            handle = {track.x + track.width * t, track.center().y};
            break;
        case D::RightToLeft:
            // Reversed directions anchor the fill at the far edge and let its near edge move, and
            // the handle sits on that moving edge. BottomToTop does the same vertically, because y
            // grows downwards.
            fill = {track.xMax() - track.width * t, track.y, track.width * t, track.height};
            handle = {fill.x, track.center().y};
            break;
        case D::BottomToTop:
            fill = {track.x, track.yMax() - track.height * t, track.width, track.height * t};
            handle = {track.center().x, fill.y};
            break;
        case D::TopToBottom:
            fill.height = track.height * t;
            handle = {track.center().x, track.y + track.height * t};
            break;
    }
    // At zero the fill has no length, so it is skipped.
    if (t > 0) batch_.roundRect(fill, thick * 0.5f, withAlpha(s.fillColor, dim));
    const float o = std::max(1.0f, 1.5f * scale);
    // Order matters here: shadow first, then the knob, then a small dot in the fill colour on top.
    // Dragging enlarges the knob but not its shadow or dot.
    batch_.circle({handle.x, handle.y + o}, knob, Color(0, 0, 0, 0.22f * dim));
    const float grow = s.isDragging() ? 1.08f : 1.0f;
    batch_.circle(handle, knob * grow, withAlpha(s.handleColor, dim));
    batch_.circle(handle, knob * 0.38f, withAlpha(s.fillColor, dim));
}

float WidgetPainter::alpha(bool interactable) { return interactable ? 1.0f : 0.5f; }

void WidgetPainter::drawDropdown(const engine::Dropdown& d, const Rect& r, float scale) {
    const float dim = alpha(d.interactable);
    const float radius = kFieldRadius * scale;
    // An open or disabled box loses its shadow and looks flat.
    if (d.interactable && !d.isOpen()) shadow(r, radius, scale, d.backgroundColor.a * 0.8f);
    batch_.roundRect(r, radius, withAlpha(d.backgroundColor, dim));
    const float pad = 12 * scale;
    const float arrowW = std::min(r.height * 0.5f, 26 * scale);
    // Leaves room for padding on both sides and for the arrow. A 200 × 40 box at scale 1 has 12 of
    // padding and a 20 wide arrow, so the text gets 156; a very narrow box gets 0.
    const Rect textBox{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad - arrowW), r.height};
    text(d.captionText(), textBox, px(d.fontSize, scale), false, Align::Start, Align::Center, false,
         withAlpha(d.textColor, dim));
    // A chevron: down when closed, up when the list is open.
    const float cx = r.xMax() - pad - arrowW * 0.5f, cy = r.center().y, aw = arrowW * 0.35f, ah = arrowW * 0.2f;
    const Color ac = withAlpha(d.textColor, 0.8f * dim);
    if (d.isOpen())
        batch_.triangle({cx - aw, cy + ah}, {cx + aw, cy + ah}, {cx, cy - ah}, ac);
    else
        batch_.triangle({cx - aw, cy - ah}, {cx + aw, cy - ah}, {cx, cy + ah}, ac);
}

void WidgetPainter::drawDropdownList(const engine::Dropdown& d, float scale) {
    const Rect list = d.listRect();
    if (list.width <= 0 || list.height <= 0) return;
    const float radius = kFieldRadius * scale;
    // Doubling the scale doubles the shadow's offset, which lifts the list further off the page
    // than a closed control.
    shadow(list, radius, scale * 2, 1.0f);
    batch_.roundRect(list, radius, d.listColor);
    const auto saved = batch_.clipState();
    // Keeps rows and their text inside the list's rectangle; the clip is restored at the end of
    // the method.
    batch_.intersectClip(list);
    const int first = d.firstVisibleOption();
    const int count = d.visibleOptionCount();
    const float pad = 12 * scale;
    // Checks the option count as well as the visible range, so a range reaching past the last
    // option cannot index outside the vector.
    for (int i = first; i < first + count && i < static_cast<int>(d.options.size()); ++i) {
        const Rect row = d.optionRect(i);
        if (row.width <= 0) continue;
        // The highlight goes down first, then the separator and the text, so both stay visible on
        // the selected row. The first visible row has no line above it.
        if (i == d.value()) batch_.fill(row, d.highlightColor);
        if (i > first) batch_.fill({row.x + pad, row.y, row.width - 2 * pad, std::max(1.0f, scale)}, Color(0, 0, 0, 0.06f));
        text(d.options[i], {row.x + pad, row.y, row.width - 2 * pad, row.height}, px(d.fontSize, scale), i == d.value(),
             Align::Start, Align::Center, false, d.textColor);
    }
    // A thin bar shows that the list scrolls.
    const int total = static_cast<int>(d.options.size());
    if (total > count && count > 0) {
        // The bar's length is the visible share and its top the scrolled share. With 20 options, 5
        // visible and the first at 10, a 200-pixel list gets h = 50 and y = 100 below its top; the
        // drawn bar is 2 pixels shorter at each end. The float height comes first, so nothing is
        // lost to integer division.
        const float h = list.height * count / total, y = list.y + list.height * first / total;
        batch_.roundRect({list.xMax() - 5 * scale, y + 2, 3 * scale, h - 4}, 1.5f * scale, Color(0, 0, 0, 0.25f));
    }
    batch_.restoreClip(saved);
}

void WidgetPainter::drawInputField(const engine::InputField& f, const Rect& r, float scale, double now) {
    const float dim = alpha(f.interactable);
    const float radius = kFieldRadius * scale;
    batch_.roundRect(r, radius, withAlpha(f.backgroundColor, dim));
    // The focused field shows an accent ring.
    const float ring = std::max(1.0f, 2 * scale);
    if (f.isFocused()) {
        const Color accent(0.18f, 0.62f, 0.86f, 1);
        // The focus mark is a strip along the full bottom edge. Without focus the line is thinner,
        // faint, and starts and ends clear of the rounded corners.
        batch_.roundRect({r.x, r.yMax() - ring, r.width, ring}, 0, accent);
    } else {
        batch_.roundRect({r.x + radius, r.yMax() - std::max(1.0f, scale), r.width - 2 * radius, std::max(1.0f, scale)}, 0,
                         Color(0, 0, 0, 0.18f));
    }
    const float pad = 10 * scale;
    const Rect box{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
    const int size = px(f.fontSize, scale);
    const bool empty = f.text().empty();
    if (!font_) return;
    // Long text scrolls left so the caret stays in view.
    const std::string before = f.text().substr(0, std::min(f.caret(), f.text().size()));
    const float caretX = measureLine(*font_, engine::utf8::decode(before), size, false);
    // Zero while the caret fits. With the caret at 250 in a box 200 wide the shift is 52, which
    // leaves the caret at 198, just inside the right edge.
    const float shift = std::max(0.0f, caretX - box.width + 2);
    const auto saved = batch_.clipState();
    batch_.intersectClip(box);
    if (empty)
        text(f.placeholder, box, size, false, Align::Start, Align::Center, false, withAlpha(f.placeholderColor, dim));
    else
        text(f.text(), {box.x - shift, box.y, box.width + shift, box.height}, size, false, Align::Start, Align::Center, false,
             withAlpha(f.textColor, dim));
    // Restored before the caret is drawn, so the text box's clip does not cut the caret.
    batch_.restoreClip(saved);
    // Caret blinks twice a second while focused.
    if (f.isFocused() && std::fmod(now, 1.0) < 0.6) {
        const float h = size * 1.15f;
        // The same shift as the text keeps the caret at its character, and rounding puts it on a
        // whole pixel.
        const float x = std::round(box.x + caretX - shift);
        batch_.fill({x, r.center().y - h * 0.5f, std::max(1.0f, 1.5f * scale), h}, f.textColor);
    }
}

void WidgetPainter::drawToggle(const engine::Toggle& t, const Rect& r, float scale) {
    const float dim = alpha(t.interactable);
    // The box is a square no taller than the row, at the left edge and centred vertically.
    const float side = std::min(r.height, 28 * scale);
    const Rect box{r.x, r.center().y - side * 0.5f, side, side};
    // The border is a darker full square with the slightly smaller background square drawn over
    // it, so only the rim remains visible.
    batch_.roundRect(box, 6 * scale, withAlpha(shade(t.backgroundColor, 0.8f), dim));
    batch_.roundRect(inset(box, std::max(1.0f, 1.5f * scale)), 5 * scale, withAlpha(t.backgroundColor, dim));
    // The mark is a smaller filled square: a side of 28 is inset by 5.6 and leaves 16.8.
    if (t.isOn()) batch_.roundRect(inset(box, side * 0.2f), 4 * scale, withAlpha(t.checkColor, dim));
}

}  // namespace app
