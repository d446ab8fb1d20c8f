// Names of Irrlicht's key codes in the engine's key vocabulary.
#pragma once

#include <string>

namespace app {

/// The engine key name ("w", "space", "left shift", ...) of an Irrlicht EKEY_CODE
/// value, or "" for a key the game does not know.
std::string keyName(int irrlichtKeyCode);

}  // namespace app
