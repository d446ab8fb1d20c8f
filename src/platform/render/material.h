// Surface appearance of a sub-mesh.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {

/// How a material mixes with what is behind it.
enum class BlendMode {
    Opaque,       ///< alpha ignored
    Transparent,  ///< alpha-blended by colour alpha times texture alpha (glass, water)
    Cutout,       ///< texture alpha below 0.5 is a hole (foliage, flags with holes)
    Additive,     ///< adds its light (glows, sprays)
};

/// Colour, texture and blending of a surface. Shared by std::shared_ptr among
/// every renderer that uses it: to recolour one vessel, give its renderer a new
/// material array instead of editing a shared material.
class Material {
public:
    Material() = default;
    explicit Material(std::string name_, Color color_ = Color::white()) : name(std::move(name_)), color(color_) {}

    std::string name;                      ///< authored name, e.g. "Vermelho"
    Color color = Color::white();          ///< multiplied with the texture; a = opacity when Transparent
    std::shared_ptr<Texture> mainTexture;  ///< nullptr: plain colour
    Vec2 textureScale{1, 1};               ///< uv multiplier (tiling)
    Vec2 textureOffset{0, 0};              ///< uv offset, in texture widths
    /// Added to the offset every second of game time (a river's flow, a moving
    /// sign). The offset grows, so the picture moves toward −u/−v: to move it
    /// toward +x on a surface whose u runs along +x, give a negative x.
    Vec2 textureScroll{0, 0};
    BlendMode blendMode = BlendMode::Opaque;
    Color emission = Color::black();       ///< light the surface gives off by itself (lit windows); black: none
    float smoothness = 0.2f;               ///< 0..1, size and strength of the specular highlight
    bool doubleSided = false;              ///< drawn from behind too (sails, flags, thin panels)
    bool unlit = false;                    ///< ignores lights and fog tint: shows `color` as is

    /// True when the renderer must sort and blend this surface.
    bool isTransparent() const {
        return blendMode == BlendMode::Transparent || blendMode == BlendMode::Additive;
    }
    /// The uv offset at game time `seconds`: the offset plus the scroll so far,
    /// wrapped into [0, 1) where the texture repeats anyway, so a long voyage
    /// does not lose the float precision a growing offset would.
    Vec2 textureOffsetAt(double seconds) const {
        auto wrap = [](double v) {
            v -= std::floor(v);
            return static_cast<float>(v >= 1.0 ? 0.0 : v);
        };
        if (textureScroll == Vec2(0, 0)) return textureOffset;
        return {wrap(textureOffset.x + textureScroll.x * seconds), wrap(textureOffset.y + textureScroll.y * seconds)};
    }
    /// An independent copy (same texture object) that can be edited without touching this one.
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
