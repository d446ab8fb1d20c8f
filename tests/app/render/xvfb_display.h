// A private X display for tests that open a window.
#pragma once

#include <string>

namespace test_support {

/// Starts Xvfb on the first free display between 150 and 197 and points
/// DISPLAY at it; stops that Xvfb (and only it) when destroyed.
class XvfbDisplay {
public:
    XvfbDisplay(int width = 1280, int height = 720);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    /// True once the server accepts connections.
    bool ok() const { return pid_ > 0 && ready_; }
    /// Why it did not start.
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }  ///< ":N"

private:
    int pid_ = -1;
    bool ready_ = false;
    std::string name_;
    std::string error_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

/// Keeps Mesa's DRI drivers that are loaded now from being unloaded at exit, so
/// that the leak checker can still name (and so suppress) their allocations.
void keepGlDriversLoaded();

}  // namespace test_support
