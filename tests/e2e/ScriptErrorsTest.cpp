/*
 * Checks that a script with a bad line stops there with status 2 and an error text that names the
 * line. The table pairs scripts with the message and line number expected, and one parameterized
 * test runs once for each row through Broody::script. A last test covers the other half of the
 * rule: lines before the bad one have already taken effect, and those after it don't run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Broody.h"

using testing::HasSubstr;

namespace {

// The rows are filled in by position, so the order of these fields must match the order in the
// table.
struct BadLine {
  // The whole script, including any good lines needed to reach the error, such as a launch before
  // a command that needs one.
  const char* script;
  const char* message;  // what stderr says, after "line N: "
  // Counts from 1 and includes comments and blank lines: in "# fine\n\nlaunch\nfly away\n" the bad
  // line is 4.
  int line;
};

// Each script stops at its bad line with status 2, naming the line.
const BadLine kBadLines[] = {
    {"jump\n", "unknown command 'jump'", 1},
    {"# fine\n\nlaunch\nfly away\n", "unknown command 'fly'", 4},
    {"frame 640\n", "frame wants W H", 1},
    {"frame 0 1136\n", "frame wants W H", 1},
    {"frame 16384 1\n", "a frame of 16384x1 cannot be played", 1},
    {"frame 100 1136\n", "a frame of 100x1136 cannot be played", 1},
    {"launch\nframe 640 960\n", "frame must come before launch", 2},
    {"launch\nlanguage ja\n", "language must come before launch", 2},
    {"language Japanese\n", "language wants a lowercase code", 1},
    {"launch\nplatform ios\n", "platform must come before launch", 2},
    {"platform windows\n", "platform is android or ios", 1},
    {"seed -1\n", "seed wants a whole number", 1},
    {"seed twelve\n", "seed wants a whole number", 1},
    {"clock 2024-05-01 09:30:00\n", "clock wants a local time", 1},
    {"clock 2024-13-01T09:30:00\n", "clock wants a local time", 1},
    {"clock 2023-02-29T09:30:00\n", "clock wants a local time", 1},
    {"clock 2024-05-01T24:00:00\n", "clock wants a local time", 1},
    {"save get\n", "save wants PATH, set KEY TYPE VALUE, get KEY, dump or trace", 1},
    {"save set k int\n", "save wants PATH, set KEY TYPE VALUE, get KEY, dump or trace", 1},
    {"save dump all\n", "save wants PATH, set KEY TYPE VALUE, get KEY, dump or trace", 1},
    {"save set k float 1.5\n", "save set: the type is int, bool or string", 1},
    {"save set k int 1.5\n", "save set: '1.5' is not a whole number that fits an int", 1},
    {"save set k int 2147483648\n", "save set: '2147483648' is not a whole number that fits an int",
     1},
    {"save set k bool yes\n", "save set: a bool is true or false", 1},
    {"save get k\nsave /tmp/other.db\n",
     "save PATH must come before the save is opened (line 1 opened it)", 2},
    {"launch\nsave /tmp/other.db\n",
     "save PATH must come before the save is opened (line 1 opened it)", 2},
    {"launch\nlaunch\n", "the app is already launched", 2},
    {"launch now\n", "launch takes no arguments", 1},
    {"frames 10\n", "frames needs a launched app", 1},
    {"launch\nframes -1\n", "frames wants a whole number", 2},
    {"launch\nframes many\n", "frames wants a whole number", 2},
    {"wait -5\n", "wait wants a number of seconds", 1},
    {"wait soon\n", "wait wants a number of seconds", 1},
    {"tap 10 10\n", "tap needs a launched app", 1},
    {"launch\ntap 10\n", "tap wants X Y", 2},
    {"launch\nmove ten 10\n", "move wants X Y", 2},
    {"down 1 1\n", "down needs a launched app", 1},
    {"launch\nkey home\n", "key knows only: key back", 2},
    {"key back\n", "key needs a launched app", 1},
    {"launch\ntilt left\n", "tilt wants the acceleration X", 2},
    {"background\n", "background needs a launched app", 1},
    {"launch\nforeground now\n", "foreground takes no arguments", 2},
    {"host answer getUserCountry\n", "host wants: answer METHOD VALUE", 1},
    {"host answer getUsercountry DE\n", "no host method 'getUsercountry'", 1},
    {"launch\nhost call finishMovieAd now\n", "finishMovieAd takes no arguments", 2},
    {"host call showMeTheMoney\n", "unknown host callback 'showMeTheMoney'", 1},
    {"host call processRemoteConfig one Drops\n", "processRemoteConfig wants TYPE TEXT", 1},
    {"host calls please\n", "host wants: answer METHOD VALUE", 1},
    {"host\n", "host wants: answer METHOD VALUE", 1},
    {"launch\nfind colour red\n", "find wants KIND PATTERN", 2},
    {"launch\nfind text\n", "find wants KIND PATTERN", 2},
    {"audio plays\n", "audio knows only: audio calls", 1},
    {"screenshot out.png\n", "screenshot needs a launched app", 1},
    {"launch\nscreenshot /proc/nowhere/shot.png\n",
     "screenshot: cannot write /proc/nowhere/shot.png", 2},
    {"scene now\n", "scene takes no arguments", 1},
    {"find text \"open\n", "unterminated quoted text", 1},
    {"find text \"a\\tb\"\n", "unknown escape \\t in a quoted text", 1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it a failing row would be shown as raw bytes; PrintToString also quotes the script and
// keeps its newlines as escapes, on one line.
void PrintTo(const BadLine& bad, std::ostream* os) {
  *os << testing::PrintToString(bad.script);
}

class ScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, ABadLineStopsTheRunWithStatusTwoAndItsNumber) {
  const BadLine& bad = GetParam();
  auto r = Broody::script(bad.script);
  EXPECT_EQ(r.status, 2) << bad.script;
  // Number and message are looked for as one piece, so the right message with the wrong line
  // fails. It is a substring, so a row may give just the start of a longer message, as the "frame
  // wants W H" rows can.
  EXPECT_THAT(r.err, HasSubstr("line " + std::to_string(bad.line) + ": " + bad.message))
      << bad.script;
}

// A new row in the table becomes a test without further code. Tests are numbered by position, so a
// row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors, testing::ValuesIn(kBadLines));

TEST(Script, LinesBeforeAnErrorHaveRunAndPrinted) {
  auto r = Broody::script("launch\nscene\nexplode\nscene\n");
  EXPECT_EQ(r.status, 2);
  // Exactly one line: the first `scene` had printed before the error, and the one after `explode`
  // was never reached.
  EXPECT_EQ(r.lines, std::vector<std::string>{R"({"scene":"DefaultLayer"})"});
  // Position 0 means the error text begins with this message, with nothing printed to stderr
  // before it.
  EXPECT_EQ(r.err.find("line 3: unknown command 'explode'"), 0u) << r.err;
}

}  // namespace
