// A window that cannot open is a plain message, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/render/desktop_renderer.h"

namespace {

/// Sets DISPLAY for one scope and puts the old value back.
class DisplayVariable {
public:
    explicit DisplayVariable(const char* value) {
        if (const char* d = std::getenv("DISPLAY")) {
            had_ = true;
            old_ = d;
        }
        if (value)
            ::setenv("DISPLAY", value, 1);
        else
            ::unsetenv("DISPLAY");
    }
    ~DisplayVariable() {
        if (had_)
            ::setenv("DISPLAY", old_.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }

private:
    bool had_ = false;
    std::string old_;
};

/// A display number no X server holds: other runs start theirs on low numbers and on
/// numbers from 99 to 199, so look well above those for one without a lock or a socket.
std::string DisplayWithoutServer() {
    for (int n = 900; n < 1000; ++n) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (::access(lock.c_str(), F_OK) != 0 && ::access(socket.c_str(), F_OK) != 0) return ":" + std::to_string(n);
    }
    return ":999";
}

}  // namespace

TEST(WindowFailure, NoDisplayGivesAReasonInsteadOfAWindow) {
    struct Case {
        const char* display;
        const char* mentions;
    };
    const std::string free = DisplayWithoutServer();
    const Case cases[] = {{nullptr, "DISPLAY"}, {"", "DISPLAY"}, {free.c_str(), free.c_str()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "(unset)");
        DisplayVariable scope(c.display);
        std::string error;
        auto r = app::DesktopRenderer::create(app::RendererOptions{}, error);
        EXPECT_EQ(r, nullptr);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}
