// PNG captures of the frame being drawn.
#pragma once

#include <irrlicht.h>

#include <string>

namespace app {

/// Reads the back buffer (before the frame is shown: the front buffer reads
/// black under Xvfb) and writes it as a PNG at `path`, creating missing
/// folders. Returns "" on success, else why it failed.
std::string writeBackBufferPng(irr::video::IVideoDriver* driver, int width, int height, const std::string& path);

}  // namespace app
