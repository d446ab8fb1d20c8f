// The game's title, "TUCUNAVI", painted as a texture.
#pragma once

#include <memory>

namespace engine {
class Texture;
}

/// A new texture with the title in gold block letters over a river wave, on a
/// transparent background (about 700 x 190 pixels).
std::shared_ptr<engine::Texture> makeTitleTexture();
