// The whole program after the command line, headless: boot scene, script, exit status.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/core/test_world.h"
#include "app/game_loop.h"
#include "app/options.h"

namespace {

struct RunGameTest : ::testing::Test {
    enginetest::TempDir dir;
    app::Options options;
    std::string err;
    void SetUp() override {
        engine::log::setEcho(false);
        options.headless = true;
        options.dataDirectory = dir.str() + "/dados";
        options.picturesDirectory = dir.str() + "/fotos";
        options.seed = 7;
        options.frames = 600;  // a runaway run ends instead of hanging the test
    }
    int run(const std::string& script) {
        options.scriptPath = dir.str() + "/roteiro.txt";
        std::ofstream(options.scriptPath) << script;
        testing::internal::CaptureStderr();
        int status = app::runGame(options);
        err = testing::internal::GetCapturedStderr();
        return status;
    }
};

}  // namespace

TEST_F(RunGameTest, BootsIntoTheBootSceneAndEndsWithTheScript) {
    EXPECT_EQ(run("expect-scene Iniciando\nwait 2\nscreenshot foto.png\n"), 0) << err;
}

TEST_F(RunGameTest, AFailingScriptExitsWithOneAndTheLine) {
    EXPECT_EQ(run("wait 1\n\nexpect-scene Nenhuma\n"), 1);
    EXPECT_NE(err.find("line 3: the scene is"), std::string::npos) << err;
}

TEST_F(RunGameTest, AScriptThatDoesNotParseRunsNothing) {
    EXPECT_EQ(run("wait 1\nvoar alto\n"), 1);
    EXPECT_EQ(err, "line 2: unknown command 'voar'\n");
}

TEST_F(RunGameTest, MissingScriptIsAClearError) {
    options.scriptPath = dir.str() + "/nao-existe.txt";
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::runGame(options), 1);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
}

TEST_F(RunGameTest, FrameLimitEndsAHeadlessRunWithoutScript) {
    options.frames = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::runGame(options), 0);
    testing::internal::GetCapturedStderr();
}
