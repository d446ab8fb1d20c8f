/*
 * Copies the back buffer out of OpenGL into an Irrlicht image and has the driver encode that image
 * to disk. It reads with raw GL calls, so the driver's GL context must be current on the calling
 * thread. Failures come back as a short text, and an empty string means the picture was written.
 */
#include "app/render/screenshot.h"

#include <GL/gl.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

using namespace irr;

std::string writeBackBufferPng(video::IVideoDriver* driver, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) return "empty window";
    std::error_code ec;
    const std::filesystem::path p(path);
    // An error is not reported here: a folder that is still missing makes the write at the end
    // fail.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);

    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return "the back buffer could not be read";

    video::IImage* img = driver->createImage(video::ECF_R8G8B8, core::dimension2du(width, height));
    if (!img) return "no memory for the image";
    auto* dst = static_cast<unsigned char*>(img->lock());
    // Destination rows are stepped by the image's own pitch in bytes, which may exceed width * 3.
    const u32 pitch = img->getPitch();
    // GL rows start at the bottom; PNG rows at the top. Irrlicht's R8G8B8 is
    // stored red first, which its PNG writer expects.
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = &rgba[static_cast<std::size_t>(height - 1 - y) * width * 4];
        unsigned char* row = dst + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    img->unlock();
    const bool ok = driver->writeImageToFile(img, path.c_str());
    img->drop();
    return ok ? "" : "cannot write " + path;
}

}  // namespace app
