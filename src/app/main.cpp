// The program: reads the command line and runs the game.
#include <iostream>

#include "app/options.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::parseOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "tucunavi: " << parsed.error << "\n" << app::usageText();
        return 2;
    }
    if (parsed.options.showHelp) {
        std::cout << app::usageText();
        return 0;
    }
    if (parsed.options.showVersion) {
        std::cout << app::versionText() << "\n";
        return 0;
    }
    return 0;
}
