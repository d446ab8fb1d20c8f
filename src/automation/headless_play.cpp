/*
 * Alternates runner ticks and world steps until the script ends or the frame limit is reached.
 */
#include "automation/headless_play.h"

#include "platform/core/world.h"

namespace automation {

HeadlessResult playHeadless(engine::World& world, AutomationRunner& runner, std::int64_t frameLimit,
                            float frameSeconds) {
    HeadlessResult result;
    while (result.frames < frameLimit) {
        // The tick that ends the script steps no frame: "wait 3" counts 3 frames but needs a limit
        // of at least 4 to report Finished.
        if (runner.tick(world) != AutomationRunner::Status::Running) break;
        world.step(frameSeconds);
        ++result.frames;
    }
    result.status = runner.status();
    result.error = runner.error();
    return result;
}

HeadlessResult playHeadless(engine::World& world, const std::string& text, std::int64_t frameLimit,
                            const CommandRegistry* commands) {
    AutomationRunner runner(commands ? parseScript(text, *commands) : parseScript(text), /*canCapture=*/false);
    return playHeadless(world, runner, frameLimit);
}

}  // namespace automation
