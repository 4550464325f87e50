/*
 * Turns flock's outcome on a file beside the save into held, held elsewhere or impossible.
 */
#include "SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::Result SaveLock::take(const std::string& path) {
  // A second call ignores its path.
  if (fd_ >= 0) return Result::Held;
  std::string lockPath = path + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::NoLockPossible;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read errno before close, which may overwrite it.
    bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return elsewhere ? Result::HeldElsewhere : Result::NoLockPossible;
  }
  fd_ = fd;
  return Result::Held;
}
