// The command line: what each option sets, and the one-line errors.
#include <gtest/gtest.h>

#include "app/options.h"

using app::parseOptions;

// Feeds parseOptions argument lists held in memory and reads back its ParseResult: the options on
// success, also carried on into a WorldConfig, or the exact error text on failure. Good command
// lines have tests of their own. Bad ones are rows of a table that one parameterized test runs
// through, so a new error case needs only a new row.
TEST(Options, DefaultsAreAWindowedStart) {
    app::ParseResult r = parseOptions(std::vector<std::string>{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
    EXPECT_FALSE(r.options.frames.has_value());
    EXPECT_FALSE(r.options.seed.has_value());
}

TEST(Options, EveryOptionReachesTheOptionsAndTheWorldConfig) {
    // Values come in both spellings, after an equals sign and as the next argument. "a b.txt" is
    // one argument, so its space must survive.
    app::ParseResult r = parseOptions(std::vector<std::string>{
        "--headless", "--script", "a b.txt", "--data-dir=/tmp/d", "--pictures-dir", "/tmp/p", "--seed", "42",
        "--size", "800x600", "--fullscreen", "--frames=120"});
    ASSERT_TRUE(r.ok()) << r.error;
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scriptPath, "a b.txt");
    // frames is an optional: an empty one compares unequal to 120, so a lost value fails here
    // without being dereferenced.
    EXPECT_EQ(o.frames, 120);
    engine::WorldConfig c = o.worldConfig();
    EXPECT_EQ(c.dataDirectory, "/tmp/d");
    EXPECT_EQ(c.picturesDirectory, "/tmp/p");
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.screenWidth, 800);
    EXPECT_EQ(c.screenHeight, 600);
}

TEST(Options, HelpAndVersion) {
    EXPECT_TRUE(parseOptions(std::vector<std::string>{"--help"}).options.showHelp);
    EXPECT_TRUE(parseOptions(std::vector<std::string>{"--version"}).options.showVersion);
    EXPECT_TRUE(parseOptions(std::vector<std::string>{"--demo", "--data-dir", "/tmp/d"}).options.demo);
    // rfind with position 0 can match only at the very start, which makes this a "begins with"
    // check.
    EXPECT_EQ(app::versionText().rfind("Tucunavi ", 0), 0u);
    for (const char* name : {"--headless", "--script", "--data-dir", "--pictures-dir", "--seed", "--size",
                             "--fullscreen", "--frames", "--demo", "--version", "--help"})
        EXPECT_NE(app::usageText().find(name), std::string::npos) << name;
}

struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

class OptionErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(OptionErrors, GiveOneLine) {
    app::ParseResult r = parseOptions(GetParam().args);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, GetParam().error);
}

// The seed's limit is 2^64 - 1, so the twenty nines must be refused, not wrapped round. The "-3"
// after --seed is taken as its value, not as an unknown option. "0x720" has the right shape but a
// width of 0, below 160, while "1280" has no height at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionErrors,
    ::testing::Values(
        BadLine{{"--windowed"}, "unknown option --windowed"},
        BadLine{{"-x"}, "unknown option -x"},
        BadLine{{"jogo.save"}, "unexpected argument 'jogo.save'"},
        BadLine{{"--script"}, "option --script needs a value"},
        BadLine{{"--data-dir="}, "option --data-dir needs a non-empty value"},
        BadLine{{"--headless=yes"}, "option --headless takes no value"},
        BadLine{{"--seed", "-3"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-3'"},
        BadLine{{"--seed", "99999999999999999999"},
                "--seed needs a whole number from 0 to 18446744073709551615, not '99999999999999999999'"},
        BadLine{{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels, each from 160 to 16384, not '1280'"},
        BadLine{{"--size", "0x720"}, "--size needs WIDTHxHEIGHT in pixels, each from 160 to 16384, not '0x720'"},
        BadLine{{"--size", "1280x-720"},
                "--size needs WIDTHxHEIGHT in pixels, each from 160 to 16384, not '1280x-720'"},
        BadLine{{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
        BadLine{{"--demo", "--script", "a.txt"}, "--demo plays its own script and takes no --script"},
        BadLine{{"--demo=1"}, "option --demo takes no value"}));
