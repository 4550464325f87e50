/*
 * Checks what the broody executable tells its caller, judging each child process only by its exit
 * status, output lines and standard error. Bad arguments and an unreadable script must end with 2,
 * a missing picture in the headless demo with 1, and a blocked save with 0 because play goes on.
 * The last two tests build their own folder under the temp directory, named by process id so that
 * parallel runs don't collide, and remove it at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Broody.h"

using testing::HasSubstr;

namespace {

TEST(CommandLine, BadOptionsExitWithTwoAndTheUsageLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fly"},
      {"extra"},
      {"--frame"},
      {"--frame", "640"},
      {"--frame", "0x1136"},
      // Frames whose canvas would not fit in memory.
      {"--frame", "1x16384"},
      {"--frame", "16384x1"},
      {"--frame", "8193x8193"},
      {"--frame", "640x1136x2"},
      {"--lang", "EN"},
      {"--platform", "windows"},
      {"--save"},
      {"--headless", "--script", "-"},
      {"--headless=yes"},
  };
  for (const auto& args : cases) {
    auto r = Broody::run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_THAT(r.err, HasSubstr("broody: ")) << args[0];
    EXPECT_THAT(r.err, HasSubstr("usage: broody ")) << args[0];
    // The complaint belongs on standard error alone, so a caller reading standard output gets
    // nothing to mistake for an answer.
    EXPECT_TRUE(r.lines.empty()) << args[0];
  }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionPrintsTheVersion) {
  auto help = Broody::run({"--help"});
  EXPECT_EQ(help.status, 0);
  std::string text;
  for (const auto& l : help.lines) text += l + "\n";
  for (const char* option :
       {"--frame WxH", "--lang CODE", "--platform android|ios", "--save PATH", "--assets DIR",
        "--headless", "--out DIR", "--script FILE", "--help", "--version"})
    EXPECT_THAT(text, HasSubstr(option));
  auto version = Broody::run({"--version"});
  EXPECT_EQ(version.status, 0);
  // MatchesRegex must match the whole line: "broody 1.2.3" passes, "broody 1.2" or a trailing word
  // does not.
  EXPECT_THAT(version.lines,
              testing::ElementsAre(testing::MatchesRegex("broody [0-9]+\\.[0-9]+\\.[0-9]+")));
}

TEST(CommandLine, AMissingScriptFileIsAnError) {
  auto r = Broody::run({"--script", "/nonexistent/script.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr("cannot read the script /nonexistent/script.txt"));
}

}  // namespace

TEST(CommandLine, TheHeadlessDemoWithoutTheFieldsPicturesSaysWhatIsMissing) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("broody-no-shadow-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "assets");
  // Links stand in for copies of every asset but one. A relative link target would resolve from
  // the link's own folder, so BROODY_SOURCE_DIR has to be absolute.
  for (const fs::directory_entry& e : fs::directory_iterator(BROODY_SOURCE_DIR "/assets"))
    if (e.path().filename() != "shadow.png")
      fs::create_symlink(e.path(), dir / "assets" / e.path().filename());
  auto r = Broody::run(
      {"--headless", "--assets", (dir / "assets").string(), "--out", (dir / "out").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("shadow.png"));
  // remove_all deletes the links themselves and doesn't follow them, so the real assets stay.
  fs::remove_all(dir);
}

// A save that cannot be opened does not stop the game: it plays with its
// progress in memory (the notice on screen says why), and what could not be
// written is told at the end, not dropped in silence.
TEST(CommandLine, AGameWhoseSaveCannotBeOpenedPlaysOnAndSaysWhy) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("broody-blocked-save-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A plain file sits where the save's parent folder should be, so save.db can be neither opened
  // nor created. The temporary stream closes at the end of this statement, before the child
  // starts.
  std::ofstream(dir / "data") << "not a folder";
  std::string save = (dir / "data" / "save.db").string();
  auto r = Broody::script("save " + save + "\nlaunch\nframes 120\nsave get tutorial\nscene\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Only the two queries print: "save get" gives the first line and "scene" the second.
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1], "{\"scene\":\"GameLayer\"}");
  EXPECT_THAT(r.err, HasSubstr("the game goes on with its progress in memory"));
  EXPECT_THAT(r.err, HasSubstr("are lost: the save could not be written before it closed"));
  fs::remove_all(dir);
}
