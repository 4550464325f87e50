#include "engine/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/Log.h"

namespace engine {

namespace {

// Enough tries to get past names other writers hold at the same moment.
constexpr int kNameTries = 100;

std::string failure(const std::string& what, const std::string& path, int err) {
  return "NewFile: cannot " + what + " " + path + ": " + std::strerror(err);
}

// Writes the bytes into a new file beside `path` and gives its name; empty
// (one log line) when that failed, nothing left behind.
std::string writeBeside(const std::string& path, std::string_view bytes) {
  std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path();
  static thread_local std::mt19937_64 bits{std::random_device{}()};
  for (int i = 0; i < kNameTries; ++i) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.part", static_cast<unsigned long long>(bits()));
    std::string temp = (folder / ("." + target.filename().string() + suffix)).string();
    // O_EXCL refuses any existing name, a dangling link too; the folder's
    // usual permissions (the umask) apply to the new file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      logLine(failure("create a file for", path, errno));
      return {};
    }
    const char* at = bytes.data();
    size_t left = bytes.size();
    int err = 0;
    while (left > 0) {
      ssize_t n = ::write(fd, at, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        err = n < 0 ? errno : ENOSPC;
        break;
      }
      at += n;
      left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) return temp;
    ::unlink(temp.c_str());
    logLine(failure("write", path, err));
    return {};
  }
  logLine("NewFile: no free name beside " + path);
  return {};
}

}  // namespace

bool NewFile::replace(const std::string& path, std::string_view bytes) {
  // Only a file or a link is replaced: a device, a folder or a pipe at the
  // path is left in its place.
  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
    logLine("NewFile: " + path + " is not a file to replace");
    return false;
  }
  std::string temp = writeBeside(path, bytes);
  if (temp.empty()) return false;
  if (::rename(temp.c_str(), path.c_str()) == 0) return true;
  int err = errno;
  ::unlink(temp.c_str());
  logLine(failure("write", path, err));
  return false;
}

bool NewFile::create(const std::string& path, std::string_view bytes, bool& taken) {
  taken = false;
  std::string temp = writeBeside(path, bytes);
  if (temp.empty()) return false;
  // A hard link gives the new file the name only if the name is free, in one
  // step, so two savers never take the same one.
  int err = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
  ::unlink(temp.c_str());
  if (err == 0) return true;
  taken = err == EEXIST;
  if (!taken) logLine(failure("write", path, err));
  return false;
}

}  // namespace engine
