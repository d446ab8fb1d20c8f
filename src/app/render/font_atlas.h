// Glyphs rasterised by FreeType into atlas textures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/texture.h"

namespace app {

/// One rasterised glyph: where it sits in its atlas page and how it advances the pen.
struct Glyph {
    int page = -1;         ///< atlas page index; -1 for a glyph without pixels (space)
    int x = 0, y = 0;      ///< top-left in the page, pixels
    int width = 0, height = 0;  ///< pixels
    int bearingX = 0;      ///< pixels from the pen to the bitmap's left edge
    int bearingY = 0;      ///< pixels from the baseline up to the bitmap's top edge
    float advance = 0;     ///< pixels the pen moves after the glyph
};

/// Vertical metrics of a font at one pixel size.
struct FontMetrics {
    float ascender = 0;    ///< pixels above the baseline
    float descender = 0;   ///< pixels below the baseline (positive)
    float lineHeight = 0;  ///< pixels from one baseline to the next
};

/// DejaVu Sans (regular and bold) rasterised on demand into 1024×1024 pages.
/// Pages are engine textures (white, coverage in alpha), so the renderer
/// uploads them like any other texture whenever a glyph is added.
class FontAtlas {
public:
    /// Opens the two faces; `error` says why when it fails (missing font file).
    static std::unique_ptr<FontAtlas> open(const std::string& regularPath, const std::string& boldPath,
                                           std::string& error);
    /// The usual system paths of DejaVu Sans.
    static std::unique_ptr<FontAtlas> openDefault(std::string& error);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of a code point at `pixelSize` (clamped to 4..256); a code point the
    /// font lacks gives the font's replacement box.
    const Glyph& glyph(char32_t codePoint, int pixelSize, bool bold);
    FontMetrics metrics(int pixelSize, bool bold);
    /// How far the pen moves after the code point, pixels: the glyph's advance,
    /// without rasterising it (measuring and best-fit search try many sizes).
    float advance(char32_t codePoint, int pixelSize, bool bold);
    /// Extra advance between two code points (kerning), pixels.
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold);

    const std::vector<std::shared_ptr<engine::Texture>>& pages() const { return pages_; }
    /// Pixels of a page written since the last call (x, y, width, height; width 0 when
    /// none), so that only the new glyphs are uploaded.
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Region takeChanged(int page);
    /// Bumped whenever the pages are thrown away and glyph coordinates become stale.
    std::uint64_t generation() const { return generation_; }

    static constexpr int kPageSize = 1024;  ///< pixels per page side
    static constexpr int kMaxPages = 4;     ///< beyond this every page is cleared and refilled

private:
    struct Face;
    FontAtlas();
    bool place(int w, int h, int& page, int& x, int& y);
    void clearAll();

    std::unique_ptr<Face> regular_, bold_;
    std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs_;
    std::map<std::tuple<char32_t, int, bool>, float> advances_;
    std::vector<Region> changed_;  ///< per page
    std::vector<std::shared_ptr<engine::Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace app
