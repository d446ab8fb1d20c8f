// Irrlicht window events into the engine's input state.
#pragma once

#include <irrlicht.h>

namespace engine {
class Input;
}

namespace app {

/// Feeds one mouse or keyboard event: pointer moves, the primary (left) button,
/// the wheel, keys by engine name, and typed characters as UTF-8 text.
/// Other events are ignored.
void feedEvent(engine::Input& input, const irr::SEvent& event);

}  // namespace app
