#pragma once

#include <string>

// A save file in a fresh temporary directory, for runs that must not touch
// the player's save. The directory goes, with everything SQLite put beside
// the file, when this object does.
class TemporarySave {
 public:
  TemporarySave();
  ~TemporarySave();
  TemporarySave(const TemporarySave&) = delete;
  TemporarySave& operator=(const TemporarySave&) = delete;

  // Empty when no temporary directory could be made.
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};
