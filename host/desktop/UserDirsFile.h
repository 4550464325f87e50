#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The desktop's list of the user's folders (~/.config/user-dirs.dirs), read
// the way `xdg-user-dir` reads it: the shell sources it, so each line is
// NAME=VALUE, later lines win, '#' starts a comment, and a value may be in
// double quotes (backslash escapes ", \, $ and `), in single quotes (taken
// as is) or bare. "$HOME" (or "${HOME}") at the start of a value is the home
// folder. A value that is not an absolute path after that is not a folder.
class UserDirsFile {
 public:
  // The file is a few lines; more than this is not one.
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  // The folder the text names for `name` (e.g. "XDG_PICTURES_DIR").
  static std::optional<std::filesystem::path> find(const std::string& text, const std::string& name,
                                                   const std::filesystem::path& home);
  // The same, from the file at path; nullopt when it cannot be read.
  static std::optional<std::filesystem::path> load(const std::filesystem::path& file,
                                                   const std::string& name,
                                                   const std::filesystem::path& home);
};
