// What the graphics quality levels and shadow resolutions mean for the renderer.
#pragma once

#include <string>

#include "platform/render/light.h"

namespace app {

/// Real render settings of one graphics quality level.
struct QualitySettings {
    const char* name;        ///< the level's name in the options ("Muito Baixo" … "Ultra")
    float renderScale;       ///< 3D scene drawn at this fraction of the window size, then stretched, 0.5..1
    bool shadows;            ///< stencil shadows of the sun
    float shadowDistance;    ///< world units from the camera within which meshes cast shadows
    float particleDensity;   ///< fraction of emission rate and particle cap, 0..1
    bool fog;                ///< distance fog (the camera's far clip still limits the view)
    bool antiAliasing;       ///< multisampling of the scene, when the window has it
    bool bilinearFiltering;  ///< smooth texture sampling (else nearest)
    bool anisotropic;        ///< sharper textures at grazing angles
    int maxLights;           ///< lights drawn at once, those that light most of the view first (lightShare)
    float detailDistance;    ///< fraction of the far clip beyond which small objects are skipped (1: none)
};

/// The six levels 0..5; a level outside is clamped.
const QualitySettings& qualityFor(int level);

/// The sun's shadow reach for a light's shadow resolution, as a factor on the level's shadowDistance.
float shadowDistanceFactor(engine::ShadowResolution r);

/// Shadow reach in world units for a level and a light's shadow resolution (0 when shadows are off).
float shadowReach(int level, engine::ShadowResolution r);

/// How much of the view a point or spot light can light, for choosing the few lights drawn
/// at once: its range over its distance from the eye (how large its lit sphere looks; above
/// 1 around the eye). 0 for a light without intensity or range, which lights nothing.
float lightShare(float distance, float range, float intensity);

}  // namespace app
