// A window that cannot open is a plain message, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace

TEST(WindowFailure, NoDisplayGivesAReasonInsteadOfAWindow) {
    struct Case {
        const char* display;
        const char* mentions;
    };
    // Display 198 has no server: tests that start Xvfb stop below it.
    const Case cases[] = {{nullptr, "DISPLAY"}, {"", "DISPLAY"}, {":198", ":198"}};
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
