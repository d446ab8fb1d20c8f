// Pictures of the voyage HUD painted by the game: the cargo icons and the steering wheel.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

/// One icon per cargo kind, index = layer − 11: passenger, merchandise, fish, truck,
/// animal, fuel drum, vehicle. A white symbol on a dark rounded tile, 64 × 64.
std::vector<std::shared_ptr<engine::Texture>> IconesEmbarcaveis();

/// The on-screen steering wheel: a wooden rim with handles, three spokes and a yellow mark
/// at the top, on a clear background, 160 × 160.
std::shared_ptr<engine::Texture> TexturaVolante();
