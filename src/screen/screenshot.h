// Photos of the voyage: a PNG of the screen in the user's pictures folder.
#pragma once

#include <string>

class Screenshot {
public:
    /// Asks for a picture of this frame as <pictures>/<product>/<product>_<ticks>.png (the
    /// folder is made when missing) and returns its path; empty, with a log line, when the
    /// folder cannot be made.
    static std::string CriarScreenshots();
};
