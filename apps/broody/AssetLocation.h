#pragma once

#include <string>

// Where the game's resources are: an installed `broody` keeps them in
// share/broody beside its bin/ folder (found from the executable's own path,
// so a moved prefix still works); a build tree's executable uses the source
// tree's assets.
class AssetLocation {
 public:
  // The folder that holds manifest.tsv next to `executable`
  // (EXE/../../share/broody for PREFIX/bin/EXE), else `builtIn`.
  static std::string forExecutable(const std::string& executable, const std::string& builtIn);
  // The same for the running process (/proc/self/exe).
  static std::string forThisProcess(const std::string& builtIn);
};
