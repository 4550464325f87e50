/*
 * Ties a directory's life to the object's; both paths stay empty if it cannot be made.
 */
#include "TemporarySave.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "engine/Log.h"

TemporarySave::TemporarySave() {
  std::string pattern = (std::filesystem::temp_directory_path() / "broody-save-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    engine::logLine("TemporarySave: cannot make a temporary directory");
    return;
  }
  dir_ = buf.data();
  path_ = dir_ + "/save.db";
}

TemporarySave::~TemporarySave() {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
