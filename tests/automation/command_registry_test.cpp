// Commands added from outside the runner: parsed with the script, stepped once per frame,
// failing with "line N: reason" like the runner's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "../platform/core/test_world.h"
#include "automation/command_registry.h"
#include "automation/headless_play.h"
#include "platform/core/world.h"
#include "platform/ui/input.h"
#include "platform/ui/widgets.h"

using namespace engine;
using automation::CommandRegistry;
using automation::CommandStep;
using automation::StepResult;

namespace {

/// A behaviour that counts the frames in which "w" is held: a stand-in for a vessel
/// that a command drives through the keyboard.
struct Motor : BehaviourOf<Motor> {
    // Counts updates that saw the key down, so it shows what the game received and not what the
    // command sent.
    int heldFrames = 0;
    void update() override {
        if (world().input().getKey("w")) ++heldFrames;
    }
};

// Registers "throttle" and records when it is stepped. The scene builder and the command capture
// this fixture, so they may run only while it lives.
class Registered : public ::testing::Test {
protected:
    enginetest::TestWorld world;
    CommandRegistry commands;
    std::vector<std::int64_t> stepFrames;  ///< the world's frame count at each step of "throttle"
    Motor* motor = nullptr;

    void SetUp() override {
        // The builder stores the motor for later checks; the pointer is null until the scene is
        // loaded.
        world->registerScene("Rio", [this](World& w) {
            SceneObject* canvas = w.createObject("Canvas");
            canvas->addComponent<Canvas>();
            w.createObject("Placa", canvas)->addComponent<Label>("parado");
            motor = w.createObject("Barco")->addComponent<Motor>();
        });
        world->loadSceneNow("Rio");

        // throttle N: holds "w" for N frames, then lets go and says so on the sign.
        ASSERT_TRUE(commands.add("throttle", [this](const std::vector<std::string>& a, std::string& reason) -> CommandStep {
            // atoi gives 0 for text that is no number, so "zero", "0" and negative counts are all
            // refused by one comparison.
            if (a.size() != 1 || std::atoi(a[0].c_str()) <= 0) {
                reason = "throttle needs a number of frames";
                // An empty step means refusal, and the reason set above becomes the text after
                // "line N: ".
                return {};
            }
            const int frames = std::atoi(a[0].c_str());
            // Lives in shared memory because the step lambda is not mutable and a std::function
            // may be copied; copies go on with the same count.
            auto done = std::make_shared<int>(0);
            return [this, frames, done](World& w, std::string&) {
                stepFrames.push_back(w.time().frameCount);
                // Tested before counting, so N frames take N + 1 steps: throttle 3 answers Running
                // three times and Done on the fourth.
                if (*done == frames) {
                    // Letting go before Done keeps the key from staying down for the commands that
                    // follow.
                    w.input().keyUp("w");
                    w.findObject("Placa")->getComponent<Label>()->text = "chegou";
                    return StepResult::Done;
                }
                // Pressed on the first step alone; the input state keeps it down until keyUp.
                if (*done == 0) w.input().keyDown("w");
                ++*done;
                return StepResult::Running;
            };
        }));
    }
    // Stops after 500 frames at the latest, and passes the registry that makes "throttle" known to
    // the parser.
    automation::HeadlessResult play(const std::string& text) { return automation::playHeadless(*world, text, 500, &commands); }
};

// The wait uses frames 0 and 1. The command steps in frames 2, 3 and 4 and ends in frame 5, where
// expect-text passes and the last wait begins, so frame 5 is counted once and the total is 6.
TEST_F(Registered, StepsOncePerFrameAndTheNextCommandRunsInTheFrameItEnds) {
    automation::HeadlessResult r = play("wait 2\nthrottle 3\nexpect-text chegou\nwait 1\n");
    ASSERT_EQ(r.status, automation::AutomationRunner::Status::Finished) << r.error;
    EXPECT_EQ(stepFrames, (std::vector<std::int64_t>{2, 3, 4, 5})) << "first step in the frame the wait ends, then one a frame";
    EXPECT_EQ(motor->heldFrames, 3) << "the key reached the game as a player's would";
    EXPECT_EQ(r.frames, 2 + 3 + 1);
}

// The fixture has registered the command, but this call leaves the registry out, so the name must
// be unknown. No frame and no step may have happened by then.
TEST_F(Registered, CommandsTheScriptDoesNotKnowStopItBeforeTheFirstFrame) {
    automation::HeadlessResult unregistered = automation::playHeadless(*world, "throttle 3\n", 500);
    EXPECT_EQ(unregistered.error, "line 1: unknown command 'throttle'");
    EXPECT_EQ(unregistered.frames, 0);
    EXPECT_TRUE(stepFrames.empty());
}

struct FailingCase {
    const char* name;
    const char* script;
    const char* error;
    long frames;  ///< frames stepped before the run stopped
};

// Adds commands that fail in chosen ways to those of the base fixture, which has to be set up
// first because it loads the scene.
class RegisteredFailures : public Registered, public ::testing::WithParamInterface<FailingCase> {
protected:
    void SetUp() override {
        Registered::SetUp();
        // stall N REASON: runs N frames, then fails with REASON ("-" for none, "!" throws).
        commands.add("stall", [](const std::vector<std::string>& a, std::string&) -> CommandStep {
            // Throws where "throttle" fills in a reason, to show that an exception from a parser
            // also becomes a line error.
            if (a.size() != 2) throw std::invalid_argument("stall takes two words");
            const int frames = std::atoi(a[0].c_str());
            // Copied, as the step runs after the parser has returned and the argument list may be
            // gone.
            const std::string why = a[1];
            auto ran = std::make_shared<int>(0);
            return [frames, why, ran](World&, std::string& out) {
                // The count rises after the comparison, so N steps run on and step N + 1 fails.
                // With 0 the first step fails and no frame is completed.
                if ((*ran)++ < frames) return StepResult::Running;
                if (why == "!") throw std::runtime_error("the rudder broke");
                // For "-" the reason stays unset, and the runner has to make up its own: "stall
                // failed".
                if (why != "-") out = why;
                return StepResult::Failed;
            };
        });
        // Refuses whatever it is given without a reason, so the message must come from the
        // parser's fallback text.
        commands.add("refuse", [](const std::vector<std::string>&, std::string&) { return CommandStep(); });
    }
};

TEST_P(RegisteredFailures, StopTheRunWithLineAndReason) {
    automation::HeadlessResult r = play(GetParam().script);
    EXPECT_EQ(r.status, automation::AutomationRunner::Status::Failed);
    EXPECT_EQ(r.exitStatus(), 1);
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_EQ(r.frames, GetParam().frames);
}

// Parser failures report 0 frames even after "wait 5", as the whole script is parsed before it
// plays. Step failures count the frames before them: "wait 2" and "stall 4" make 6. The names
// become test name suffixes, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisteredFailures,
    ::testing::Values(
        FailingCase{"ParserReason", "wait 5\nthrottle zero\n", "line 2: throttle needs a number of frames", 0},
        FailingCase{"ParserSaysNothing", "refuse\n", "line 1: refuse: the arguments were not accepted", 0},
        FailingCase{"ParserThrows", "wait 1\n\nstall 1\n", "line 3: stall: stall takes two words", 0},
        FailingCase{"StepReason", "wait 2\nstall 4 \"ran aground 4 times\"\n", "line 2: ran aground 4 times", 6},
        FailingCase{"StepSaysNothing", "stall 0 -\n", "line 1: stall failed", 0},
        FailingCase{"StepThrows", "stall 3 !\n", "line 1: stall: the rudder broke", 3}),
    [](const ::testing::TestParamInfo<FailingCase>& info) { return std::string(info.param.name); });

// A name must be one plain word in a script, so blanks, quotes and a leading # are out, as are
// built-in commands and names already added. Hyphens and accented letters are allowed.
TEST(CommandRegistry, RefusesNamesAScriptCouldNotCallOrThatAreTaken) {
    CommandRegistry r;
    // Valid for every name below, so a refusal can come only from the name itself.
    auto parser = [](const std::vector<std::string>&, std::string&) { return CommandStep(); };
    ASSERT_TRUE(r.add("pilot", parser));
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case& c : {Case{"", false}, Case{"wait", false}, Case{"expect-text", false}, Case{"pilot", false},
                          Case{"two words", false}, Case{"#pilot", false}, Case{"say\"hi", false},
                          Case{"pilot-to", true}, Case{"velocidade-máxima", true}})
        EXPECT_EQ(r.add(c.name, parser), c.accepted) << "'" << c.name << "'";
    // The name is free, so the missing parser is what gets it refused.
    EXPECT_FALSE(r.add("no-parser", nullptr));
    // Refused names must leave no trace. This list reads the same in order of adding and in
    // alphabetical order, so it does not settle which one names() follows.
    EXPECT_EQ(r.names(), (std::vector<std::string>{"pilot", "pilot-to", "velocidade-máxima"}));
}

}  // namespace
