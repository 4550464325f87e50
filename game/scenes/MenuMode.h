#pragma once

// The menu's two modes, which the field's two menu buttons open: the sister
// apps with their coin present, and the settings and help.
namespace menuMode {

enum Mode : int {
  kSisterApps = 1,
  kSettings = 2,
};

}  // namespace menuMode
