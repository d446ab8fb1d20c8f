// Reading automation scripts: what is accepted and the errors with their line numbers.
#include <gtest/gtest.h>

#include "automation/script.h"

using namespace automation;

// The script has 16 lines, of which the comment and the blank one give no command, leaving 14. The
// trailing comment, the leading tab and the carriage return before the last newline must all
// vanish without changing an argument.
TEST(ScriptParser, ReadsEveryCommandWithItsArgumentsAndLine) {
    ParsedScript s = parseScript(
        "# a comment line\n"
        "\n"
        "wait 3\n"
        "wait 1.5s   # trailing comment\n"
        "click \"Nova viagem\"\n"
        "hold Buzina 2s\n"
        "drag Volante -40 12.5\n"
        "type \"São Paulo \\\"SP\\\"\"\n"
        "key w press\n"
        "key \"left shift\" down\n"
        "select Municipio 2\n"
        "slider VolumeValor 0.25\n"
        "expect-text \"R$ 100\"\n"
        "expect-scene MenudeJogo\n"
        "screenshot out/menu.png\n"
        "\tquit\r\n");
    ASSERT_TRUE(s.ok()) << s.error;
    // Fatal, because the checks below index up to 13 and would read past the end of a shorter
    // list.
    ASSERT_EQ(s.commands.size(), 14u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CommandKind::WaitFrames);
    EXPECT_EQ(c[0].frames, 3);
    EXPECT_EQ(c[0].line, 3);
    // The trailing s alone tells seconds from frames, and each form has its own kind and field.
    EXPECT_EQ(c[1].kind, CommandKind::WaitSeconds);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].text, "Nova viagem");
    EXPECT_EQ(c[3].kind, CommandKind::Hold);
    EXPECT_DOUBLE_EQ(c[3].seconds, 2.0);
    EXPECT_DOUBLE_EQ(c[4].dx, -40);
    EXPECT_DOUBLE_EQ(c[4].dy, 12.5);
    // Escaped quotes inside a quoted argument become plain ones, while the outer pair is dropped.
    EXPECT_EQ(c[5].text, "São Paulo \"SP\"");
    EXPECT_EQ(c[6].keyAction, KeyAction::Press);
    // A key name with a space needs quotes to stay one argument.
    EXPECT_EQ(c[7].text, "left shift");
    EXPECT_EQ(c[7].keyAction, KeyAction::Down);
    EXPECT_EQ(c[8].index, 2);
    EXPECT_FLOAT_EQ(c[9].value, 0.25f);
    EXPECT_EQ(c[10].text, "R$ 100");
    EXPECT_EQ(c[11].kind, CommandKind::ExpectScene);
    EXPECT_EQ(c[12].text, "out/menu.png");
    EXPECT_EQ(c[13].kind, CommandKind::Quit);
    EXPECT_EQ(c[13].line, 16);
}

// The sign of the angle must survive, as it gives the direction. The last argument is the time to
// hold after turning, not the time the turn takes.
TEST(ScriptParser, ReadsATurnRoundAWidget) {
    ParsedScript s = parseScript("turn Volante -300 2.5s\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Turn);
    EXPECT_EQ(s.commands[0].text, "Volante");
    EXPECT_DOUBLE_EQ(s.commands[0].degrees, -300);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 2.5);
}

// Editors may put these three bytes at the start of a UTF-8 file. Left in place, they would join
// the first word and make "wait" an unknown command. A pair of quotes with nothing between still
// counts as an argument, so expect-text gets the one it needs.
TEST(ScriptParser, AcceptsByteOrderMarkAndEmptyQuotedArgument) {
    ParsedScript s = parseScript("\xEF\xBB\xBFwait 0\nexpect-text \"\"\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].text, "");
}

struct BadScript {
    const char* script;
    const char* error;  // the whole message
};

// Needs no fixture of its own, since parseScript is a plain function of its text.
class ScriptParserErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptParserErrors, StopsAtTheFirstBadLineWithItsNumber) {
    ParsedScript s = parseScript(GetParam().script);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error, GetParam().error);
    EXPECT_TRUE(s.commands.empty()) << "nothing of a bad script may run";
}

// Commands and key names are case sensitive, as 'Click' and 'W' show. "2.5" fails because frames
// are whole and the s is missing. "infs", "nan" and "0x10" matter because the C number functions
// accept infinity, not-a-number and hexadecimal, so the parser has to turn them away itself. Wrong
// argument counts quote the usage line, and unclosed or misplaced quotes are reported before any
// command is looked up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserErrors,
    ::testing::Values(
        BadScript{"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        BadScript{"Click OK", "line 1: unknown command 'Click'"},
        BadScript{"# ok\n\nclick \"Nova viagem\n", "line 3: unterminated quote"},
        BadScript{"click Nova\"viagem\"", "line 1: stray quote after 'Nova': quote the whole argument"},
        BadScript{"click \"Nova\"viagem", "line 1: a closing quote must be followed by a space"},
        BadScript{"click Nova viagem", "line 1: click takes 1 argument, got 2 (usage: click TEXT)"},
        BadScript{"click", "line 1: click takes 1 argument, got 0 (usage: click TEXT)"},
        BadScript{"quit now", "line 1: quit takes 0 arguments, got 1 (usage: quit)"},
        BadScript{"wait -1", "line 1: wait needs a whole number of frames or seconds like 1.5s, not '-1'"},
        BadScript{"wait 2.5", "line 1: wait needs a whole number of frames or seconds like 1.5s, not '2.5'"},
        BadScript{"wait xs", "line 1: wait needs a whole number of frames or seconds like 1.5s, not 'xs'"},
        BadScript{"wait infs", "line 1: wait needs a whole number of frames or seconds like 1.5s, not 'infs'"},
        BadScript{"hold OK 2", "line 1: hold needs a duration in seconds like 2s, not '2'"},
        BadScript{"drag OK 10", "line 1: drag takes 3 arguments, got 2 (usage: drag TEXT DX DY)"},
        BadScript{"drag OK 10 0x10", "line 1: drag needs two distances in pixels, not '10' '0x10'"},
        BadScript{"turn Volante 90", "line 1: turn takes 3 arguments, got 2 (usage: turn TEXT DEGREES SECONDSs)"},
        BadScript{"turn Volante muito 1s", "line 1: turn needs an angle in degrees, not 'muito'"},
        BadScript{"turn Volante 90 1", "line 1: turn needs a time to hold in seconds like 2s, not '1'"},
        BadScript{"key w hit", "line 1: key needs down, up or press, not 'hit'"},
        BadScript{"key W press", "line 1: unknown key 'W'"},
        BadScript{"select Porto -1", "line 1: select needs an option index (0, 1, ...), not '-1'"},
        BadScript{"slider Volume alto", "line 1: slider needs a number, not 'alto'"},
        BadScript{"slider Volume nan", "line 1: slider needs a number, not 'nan'"}));
