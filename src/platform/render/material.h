// Surface appearance of a sub-mesh.
#pragma once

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
    BlendMode blendMode = BlendMode::Opaque;
    Color emission = Color::black();       ///< light the surface gives off by itself (lit windows); black: none
    float smoothness = 0.2f;               ///< 0..1, size and strength of the specular highlight
    bool doubleSided = false;              ///< drawn from behind too (sails, flags, thin panels)
    bool unlit = false;                    ///< ignores lights and fog tint: shows `color` as is

    /// True when the renderer must sort and blend this surface.
    bool isTransparent() const {
        return blendMode == BlendMode::Transparent || blendMode == BlendMode::Additive;
    }
    /// An independent copy (same texture object) that can be edited without touching this one.
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
