// The whole program after the command line, headless: boot scene, script, exit status.
#include <gtest/gtest.h>

#include <filesystem>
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

// The game's own commands are known to every script: a wrong `pilot` line stops the run
// before its first frame with the pilot's own reason, not as an unknown command.
TEST_F(RunGameTest, ScriptsKnowTheGamesPilotCommand) {
    EXPECT_EQ(run("wait 1\npilot\n"), 1);
    EXPECT_EQ(err, "line 2: pilot needs a TARGET: an object's name or x z\n");
    EXPECT_EQ(run("pilot PS-01 depressa\n"), 1);
    EXPECT_EQ(err, "line 1: pilot's SPEED must be a positive number, not \"depressa\"\n");
}

TEST_F(RunGameTest, TheDemoNeverPlaysOverSavedProgress) {
    std::filesystem::create_directories(options.dataDirectory);
    std::ofstream(options.dataDirectory + "/Progresso.save") << "x";
    options.demo = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::runGame(options), 1);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("holds saved progress"), std::string::npos) << err;
}

// In a directory of its own, or a temporary one that is gone afterwards, the demo's script
// parses and plays its first frames (the whole voyage is the e2e test's business).
TEST_F(RunGameTest, TheDemoStartsInANewOrATemporaryDirectory) {
    options.demo = true;
    options.frames = 30;
    auto temporárias = [] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            n += e.path().filename().string().rfind("tucunavi-demo-", 0) == 0;
        return n;
    };
    const int antes = temporárias();
    for (const std::string& pasta : {options.dataDirectory, std::string()}) {
        options.dataDirectory = pasta;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::runGame(options), 0) << pasta;
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("line "), std::string::npos) << err;
    }
    EXPECT_EQ(temporárias(), antes) << "the demo's temporary directory is removed at the end";
}
