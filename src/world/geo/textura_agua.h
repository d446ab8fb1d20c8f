// The river surface's detail: a picture of the current, drawn in code.
#pragma once

#include <memory>

#include "platform/render/texture.h"

/// Scene units of river one repeat of the current texture covers.
inline constexpr float kPeríodoCorrenteza = 48.0f;
/// How fast the texture drifts downstream (+x, the way the river runs across the map),
/// in units per second: a slow river, read from the bank as "it flows".
inline constexpr float kVelocidadeCorrenteza = 1.2f;

/// A `lado` × `lado` (clamped to 16..512, rounded down to a power of two) greyscale
/// picture that tiles both ways: long ripples lying along u (the flow) over a fine
/// grain, in 0.74..1.0 so it only darkens the vertex colours it multiplies. Opaque.
std::shared_ptr<engine::Texture> TexturaCorrenteza(int lado = 128);
