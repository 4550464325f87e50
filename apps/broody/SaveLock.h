#pragma once

#include <string>

// Holds an exclusive lock on a save for as long as it lives, so that a second
// copy of the game on the same save cannot count the same coin twice. The
// lock is a file beside the save (PATH.lock) locked with flock, which the
// system lets go of when the process ends in any way, a kill included.
class SaveLock {
 public:
  enum class Result { Held, HeldElsewhere, NoLockPossible };

  SaveLock() = default;
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // Takes the lock for the save at `path` without waiting. NoLockPossible
  // when the lock file cannot be made (a folder that cannot be written: the
  // save cannot be written there either, so the game goes on).
  Result take(const std::string& path);

 private:
  int fd_ = -1;
};
