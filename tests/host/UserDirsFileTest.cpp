/*
 * Checks how the pictures folder is picked out of a user-dirs file, first on plain text with find
 * and then on real paths with load. The home folder is passed in as an argument, so the results do
 * not depend on who runs the tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "desktop/UserDirsFile.h"

namespace {

namespace fs = std::filesystem;

const std::string kName = "XDG_PICTURES_DIR";

// Each text is read as `xdg-user-dir PICTURES` reads it, with /home/ana as
// the home folder.
TEST(UserDirsFile, AFolderIsReadAsTheShellReadsTheLine) {
  // Single quotes keep $HOME literal, so '/single/$HOME' is an absolute folder while '$HOME/x' is
  // relative and refused. The last usable line wins: "/second" replaces "/first", but "relative"
  // does not displace "/kept".
  struct Case {
    std::string text;
    std::optional<std::string> folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
      {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\\\ \\$1\"", "/home/ana/My \"Pics\" \\ $1"},
      {"XDG_PICTURES_DIR=\"$HOME/Fotos\" # the camera's", "/home/ana/Fotos"},
      {"XDG_PICTURES_DIR=\"$HOME/two words\"", "/home/ana/two words"},
      {"XDG_PICTURES_DIR=\"${HOME}/Braces\"", "/home/ana/Braces"},
      {"XDG_PICTURES_DIR=$HOME/Bare", "/home/ana/Bare"},
      {"XDG_PICTURES_DIR=$HOME/a\\ b", "/home/ana/a b"},
      {"XDG_PICTURES_DIR='/single/$HOME'", "/single/$HOME"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ana"},
      {"XDG_PICTURES_DIR=\"$HOME/日本\"", "/home/ana/日本"},
      {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", "/second"},
      {"XDG_PICTURES_DIR=\"/kept\"\nXDG_PICTURES_DIR=\"relative\"\n", "/kept"},
      // Not a pictures folder.
      {"", std::nullopt},
      {"# XDG_PICTURES_DIR=\"/commented\"", std::nullopt},
      {"XDG_PICTURES_DIR='$HOME/x'", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMELAND/x\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"relative/dir\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"/never closed", std::nullopt},
      {"XDG_PICTURES_DIR = \"/spaced\"", std::nullopt},
      {"XDG_PICTURES_DIRS=\"/other\"", std::nullopt},
      {"MY_XDG_PICTURES_DIR=\"/other\"", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<fs::path> found = UserDirsFile::find(c.text, kName, "/home/ana");
    std::optional<std::string> got;
    // Comparing strings checks the exact spelling of the path and keeps a missing folder distinct
    // from an empty one.
    if (found) got = found->string();
    EXPECT_EQ(got, c.folder) << c.text;
  }
}

TEST(UserDirsFile, AFolderUnderTheHomeNeedsAHome) {
  // Putting an empty home in place of $HOME would give "/Pictures", an absolute path that looks
  // valid, so the line must be refused instead.
  EXPECT_EQ(UserDirsFile::find("XDG_PICTURES_DIR=\"$HOME/Pictures\"", kName, ""), std::nullopt);
  EXPECT_EQ(UserDirsFile::find("XDG_PICTURES_DIR=\"/srv\"", kName, ""), fs::path("/srv"));
}

TEST(UserDirsFile, AnEndlessFileIsReadOnlyAsFarAsTheBound) {
  // /dev/zero has no end, so this returns only because load stops at a bound.
  EXPECT_EQ(UserDirsFile::load("/dev/zero", kName, "/home/ana"), std::nullopt);
  TempFolder dir;
  EXPECT_EQ(UserDirsFile::load(dir.path() / "absent", kName, "/home/ana"), std::nullopt);
  EXPECT_EQ(UserDirsFile::load(dir.write("user-dirs.dirs", "XDG_PICTURES_DIR=\"/p\"\n"), kName,
                               "/home/ana"),
            fs::path("/p"));
}

}  // namespace
