/*
 * Rasterises characters with FreeType on first use and packs them into shared texture pages, white
 * with the glyph's coverage in alpha. glyph() looks in its cache, renders what is missing,
 * reserves room through place(), copies the pixels and widens the page's changed region, which
 * takeChanged() hands out and resets. advance(), metrics() and kerning() measure without using
 * page space. All of them share two faces whose pixel size is mutable state, so each sets the size
 * before asking FreeType for anything that depends on it. When the pages run out, clearAll()
 * empties them and raises generation_.
 */
#include "app/render/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace app {

// Owns one FreeType face and remembers its pixel size, so repeated requests at one size skip the
// resizing. currentSize starts at 0, below the smallest clamped size, so the first request does
// set it.
struct FontAtlas::Face {
    FT_Face face = nullptr;
    int currentSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    void setSize(int px) {
        if (px != currentSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            currentSize = px;
        }
    }
};

namespace {

// One library for every atlas: FreeType's library object is cheap to keep and
// the faces must be released before it.
FT_Library library() {
    // Initialised once; a failed start stays null and is not tried again. The library is not
    // released here, so an atlas destroyed late can still close its faces.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// The clamped size is also part of the cache keys, so requests for 256 and 300 pixels share one
// entry.
int clampSize(int px) { return std::clamp(px, 4, 256); }

}  // namespace

FontAtlas::FontAtlas() = default;

// Defined here because destroying the faces needs the complete Face type.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::open(const std::string& regularPath, const std::string& boldPath,
                                           std::string& error) {
    FT_Library lib = library();
    if (!lib) {
        error = "FreeType could not start";
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->regular_ = std::make_unique<Face>();
    atlas->bold_ = std::make_unique<Face>();
    if (FT_New_Face(lib, regularPath.c_str(), 0, &atlas->regular_->face) != 0) {
        // A null face tells ~Face() that there is nothing to release.
        atlas->regular_->face = nullptr;
        error = "cannot open font " + regularPath;
        return nullptr;
    }
    if (FT_New_Face(lib, boldPath.c_str(), 0, &atlas->bold_->face) != 0) {
        // A missing bold face is no reason to show no text: fall back to regular.
        atlas->bold_->face = nullptr;
        if (FT_New_Face(lib, regularPath.c_str(), 0, &atlas->bold_->face) != 0) {
            atlas->bold_->face = nullptr;
            error = "cannot open font " + boldPath;
            return nullptr;
        }
    }
    atlas->clearAll();
    return atlas;
}

std::unique_ptr<FontAtlas> FontAtlas::openDefault(std::string& error) {
    return open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
}

// Also ends every reference glyph() has returned. advances_ is kept, since an advance depends on
// the character, size and weight and not on where its pixels lie.
void FontAtlas::clearAll() {
    glyphs_.clear();
    pages_.clear();
    changed_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Fills a page in rows, left to right, each as tall as its tallest glyph. On an empty page a 10x12
// glyph goes to (0, 0) and the next to x = 11; if nothing taller joins the row, the next row
// starts at y = 13. Only the last page takes new glyphs. Returns false for a glyph larger than a
// page or when no further page is allowed.
bool FontAtlas::place(int w, int h, int& page, int& x, int& y) {
    constexpr int pad = 1;  // keeps bilinear sampling from bleeding neighbours in
    if (w + pad > kPageSize || h + pad > kPageSize) return false;
    if (pages_.empty()) {
        pages_.push_back(std::make_shared<engine::Texture>("font-atlas-0", kPageSize, kPageSize, engine::Color(1, 1, 1, 0)));
        pages_.back()->wrap = engine::Texture::Wrap::Clamp;
    }
    if (shelfX_ + w + pad > kPageSize) {  // next shelf
        shelfY_ += shelfHeight_ + pad;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + pad > kPageSize) {  // next page
        if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
        pages_.push_back(std::make_shared<engine::Texture>("font-atlas-" + std::to_string(pages_.size()), kPageSize,
                                                           kPageSize, engine::Color(1, 1, 1, 0)));
        pages_.back()->wrap = engine::Texture::Wrap::Clamp;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + pad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// The returned reference points into glyphs_, so a later call that has to clear the atlas ends it.
// A glyph that fails to load is cached too, empty, and not tried again.
const Glyph& FontAtlas::glyph(char32_t cp, int pixelSize, bool bold) {
    const int px = clampSize(pixelSize);
    const auto key = std::make_tuple(cp, px, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Face& f = bold ? *bold_ : *regular_;
    f.setSize(px);
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(f.face, cp);  // 0: the font's .notdef box
    if (FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot slot = f.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // FreeType counts advances in 1/64 pixel: 640 means 10 pixels.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        // A space has no bitmap but keeps its advance. Bitmaps that are not 8-bit gray get zero
        // size, because the copy below reads one byte per pixel.
        if (g.width > 0 && g.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int page = 0, x = 0, y = 0;
            if (!place(g.width, g.height, page, x, y)) {
                // Every page is full: start over. Callers lay text out again each
                // frame, so only this frame's earlier quads can point at old pixels.
                clearAll();
                f.setSize(px);
                FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
                // With the pages just emptied, this fails only for a glyph too large for a page.
                // It then has no picture but still takes up its advance.
                if (!place(g.width, g.height, page, x, y)) g.width = g.height = 0;
            }
            if (g.width > 0) {
                g.page = page;
                g.x = x;
                g.y = y;
                if (changed_.size() < pages_.size()) changed_.resize(pages_.size());
                Region& ch = changed_[page];
                if (ch.width == 0) {
                    ch = {x, y, g.width, g.height};
                } else {
                    // Grows the region to cover both rectangles: {0, 0, 10, 12} and an 8x14 glyph
                    // at (11, 0) give {0, 0, 19, 14}. The far edges are computed first, since they
                    // need the old x and y.
                    const int x1 = std::max(ch.x + ch.width, x + g.width), y1 = std::max(ch.y + ch.height, y + g.height);
                    ch.x = std::min(ch.x, x);
                    ch.y = std::min(ch.y, y);
                    ch.width = x1 - ch.x;
                    ch.height = y1 - ch.y;
                }
                auto& pixels = pages_[page]->editPixels();
                const FT_Bitmap& b = f.face->glyph->bitmap;
                for (int row = 0; row < g.height; ++row) {
                    // Rows are pitch bytes apart, which can be more than the glyph's width.
                    const unsigned char* src = b.buffer + row * b.pitch;
                    for (int col = 0; col < g.width; ++col)
                        pixels[((static_cast<std::size_t>(y + row) * kPageSize) + x + col) * 4 + 3] = src[col];
                }
            }
        } else {
            g.width = g.height = 0;
        }
    }
    // Inserted last, because a clearAll() above would have wiped an earlier entry.
    return glyphs_.emplace(key, g).first->second;
}

// Reading resets the region, so the caller must use what it gets. Zero width means nothing
// changed.
FontAtlas::Region FontAtlas::takeChanged(int page) {
    if (page < 0 || page >= static_cast<int>(changed_.size())) return {};
    const Region r = changed_[page];
    changed_[page] = {};
    return r;
}

// Loads the glyph without rendering it. The result goes into advances_, so measuring text cannot
// fill the pages.
float FontAtlas::advance(char32_t cp, int pixelSize, bool bold) {
    const int px = clampSize(pixelSize);
    const auto key = std::make_tuple(cp, px, bold);
    if (auto g = glyphs_.find(key); g != glyphs_.end()) return g->second.advance;
    if (auto a = advances_.find(key); a != advances_.end()) return a->second;
    Face& f = bold ? *bold_ : *regular_;
    f.setSize(px);
    float adv = 0;
    // The same hinting as glyph(), so a measured line is as wide as the drawn one.
    if (FT_Load_Glyph(f.face, FT_Get_Char_Index(f.face, cp), FT_LOAD_TARGET_LIGHT) == 0)
        adv = static_cast<float>(f.face->glyph->advance.x) / 64.0f;
    advances_.emplace(key, adv);
    return adv;
}

FontMetrics FontAtlas::metrics(int pixelSize, bool bold) {
    const int px = clampSize(pixelSize);
    Face& f = bold ? *bold_ : *regular_;
    f.setSize(px);
    FontMetrics m;
    m.ascender = static_cast<float>(f.face->size->metrics.ascender) / 64.0f;
    // FreeType gives the descender as negative below the baseline; the sign is turned so that -256
    // becomes 4 pixels.
    m.descender = -static_cast<float>(f.face->size->metrics.descender) / 64.0f;
    m.lineHeight = std::round(px * 1.2f);
    return m;
}

float FontAtlas::kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    Face& f = bold ? *bold_ : *regular_;
    if (!FT_HAS_KERNING(f.face)) return 0;
    f.setSize(clampSize(pixelSize));
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(f.face, FT_Get_Char_Index(f.face, left), FT_Get_Char_Index(f.face, right), FT_KERNING_DEFAULT,
                       &k) != 0)
        return 0;
    return static_cast<float>(k.x) / 64.0f;
}

}  // namespace app
