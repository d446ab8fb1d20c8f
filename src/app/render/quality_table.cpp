#include "app/render/quality_table.h"

#include <algorithm>

namespace app {

namespace {

// Mesa's software rasteriser is what most of these machines draw with, so the
// low levels trade resolution first: pixels are what it pays for.
const QualitySettings kLevels[6] = {
    //  name            scale shadows dist  particles fog  aa     bilinear aniso lights detail
    {"Muito Baixo",     0.5f,  false,  0.f,  0.25f,   false, false, false,   false, 2,     0.5f},
    {"Baixo",           0.75f, false,  0.f,  0.5f,    true,  false, true,    false, 4,     0.7f},
    {"Médio",           1.0f,  true,   40.f, 0.75f,   true,  false, true,    false, 6,     0.85f},
    {"Alto",            1.0f,  true,   80.f, 1.0f,    true,  true,  true,    false, 8,     1.0f},
    {"Muito Alto",      1.0f,  true,   150.f, 1.0f,   true,  true,  true,    true,  8,     1.0f},
    {"Ultra",           1.0f,  true,   250.f, 1.0f,   true,  true,  true,    true,  8,     1.0f},
};

}  // namespace

float lightShare(float distance, float range, float intensity) {
    if (!(intensity > 0) || !(range > 0)) return 0;  // also NaN
    return range / std::max(distance, 0.5f);
}

const QualitySettings& qualityFor(int level) { return kLevels[std::clamp(level, 0, 5)]; }

float shadowDistanceFactor(engine::ShadowResolution r) {
    switch (r) {
        case engine::ShadowResolution::Low: return 0.5f;
        case engine::ShadowResolution::Medium: return 1.0f;
        case engine::ShadowResolution::High: return 1.5f;
        case engine::ShadowResolution::VeryHigh: return 2.0f;
    }
    return 1.0f;
}

float shadowReach(int level, engine::ShadowResolution r) {
    const QualitySettings& q = qualityFor(level);
    return q.shadows ? q.shadowDistance * shadowDistanceFactor(r) : 0.0f;
}

}  // namespace app
