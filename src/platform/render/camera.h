// Viewpoints the renderer draws the scene from.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {

/// Looks along its object's +z with y up. Every enabled camera on an object
/// active in the hierarchy draws, in increasing `depth`.
class Camera : public ComponentOf<Camera> {
public:
    enum class Clear {
        Sky,        ///< RenderSettings sky colour, depth cleared
        SolidColor, ///< `background`, depth cleared
        DepthOnly,  ///< keeps what earlier cameras drew (overlays)
    };
    /// Part of the screen, as fractions of its width and height, origin top-left.
    struct Viewport {
        float x = 0, y = 0, width = 1, height = 1;
    };

    std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit n set: objects on layer n are drawn
    float nearClip = 0.3f;                    ///< world units, > 0
    float farClip = 1000.0f;                  ///< world units, > nearClip; fog ends here
    float fieldOfView = 60.0f;                ///< degrees, vertical, 1..179 (perspective)
    bool orthographic = false;
    float orthographicSize = 5.0f;            ///< world units, half the view height (orthographic)
    float depth = 0.0f;                       ///< drawing order: lower first
    Viewport viewport;
    Clear clear = Clear::Sky;
    Color background = Color::black();        ///< for Clear::SolidColor
    /// When set, the camera draws into this texture instead of the screen
    /// (the minimap); its size is the texture's. Widgets and materials showing
    /// the same texture show the picture.
    std::shared_ptr<Texture> targetTexture;
    /// With a target texture: the least real time, in seconds, between two of its pictures;
    /// the texture keeps the last one in between (a minimap need not be drawn every frame).
    /// 0: every frame. A new or resized target is drawn at once.
    float refreshInterval = 0.0f;

    bool drawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
    }
    void showLayer(int layer) {
        if (layer >= 0 && layer < 32) cullingMask |= (1u << layer);
    }
    void hideLayer(int layer) {
        if (layer >= 0 && layer < 32) cullingMask &= ~(1u << layer);
    }
};

}  // namespace engine
