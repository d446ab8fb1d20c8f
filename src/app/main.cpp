// The program: reads the command line and runs the game.
#include <exception>
#include <iostream>

#include "app/game_loop.h"
#include "app/options.h"

// Exit status 2 is kept for a command line that could not be read, which tells it apart from the 1
// returned after an exception. Otherwise the status is the one runGame() returns.
int main(int argc, char** argv) {
    try {
        app::ParseResult parsed = app::parseOptions(argc, argv);
        if (!parsed.ok()) {
            std::cerr << "tucunavi: " << parsed.error << "\n" << app::usageText();
            return 2;
        }
        // Tested before --version, so giving both prints only the help.
        if (parsed.options.showHelp) {
            std::cout << app::usageText();
            return 0;
        }
        if (parsed.options.showVersion) {
            std::cout << app::versionText() << "\n";
            return 0;
        }
        return app::runGame(parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "tucunavi: stopped by an unexpected error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "tucunavi: stopped by an unexpected error\n";
    }
    return 1;
}
