/*
 * Checks the path SaveLocation::userPath gives under two settings of HOME and XDG_DATA_HOME; Env
 * objects hold each setting for one block, so neither case leaks into the next.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SaveLocation.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's length.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    // Copied at once, because setenv below may overwrite the text getenv points to.
    if (const char* old = getenv(name)) old_ = old;
    // Tells a variable set to empty from an unset one; old_ is empty for both.
    had_ = getenv(name) != nullptr;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Env() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SaveLocation, ARelativeXdgFolderIsIgnoredAndNoHomeMeansTheAccountsOwnHome) {
  fs::path home = fs::temp_directory_path() / ("broody-home-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  {
    Env h("HOME", home.c_str());
    Env x("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(SaveLocation::userPath(), (home / ".local/share/broody/save.db").string());
  }
  {
    Env h("HOME", nullptr);
    Env x("XDG_DATA_HOME", nullptr);
    std::string path = SaveLocation::userPath();
    // Not found at position 0 means the path doesn't begin with the temp folder, where the first
    // case's HOME was.
    EXPECT_EQ(path.rfind(fs::temp_directory_path().string(), 0), std::string::npos) << path;
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(path, (fs::path(account->pw_dir) / ".local/share/broody/save.db").string());
  }
  fs::remove_all(home);
}

}  // namespace
