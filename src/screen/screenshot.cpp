/*
 * Makes the folder first, then requests the capture and returns its path at once, without learning
 * whether the image was written.
 */
#include "screen/screenshot.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/storage.h"

std::string Screenshot::CriarScreenshots() {
    engine::World& w = engine::World::current();
    const std::string pasta = w.storage().picturesDirectory() + "/" + w.productName();
    std::string erro;
    if (!engine::createDirectories(pasta, &erro)) {
        engine::log::warning("Screenshot: cannot make " + pasta + ": " + erro);
        return {};
    }
    // The tick count keeps photos taken at different times apart.
    const std::string caminho = pasta + "/" + w.productName() + "_" + std::to_string(engine::localTimeTicks()) + ".png";
    w.requestScreenshot(caminho);
    return caminho;
}
