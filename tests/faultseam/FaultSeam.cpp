// Preloaded into a process (LD_PRELOAD), this counts every call that changes
// a file: writes, truncations and syncs of regular files, and the opens,
// renames and removals of paths that can create, empty or drop one.
// BROODY_FAULT_AT=N kills the process with SIGKILL just before the Nth such
// call, as a phone ends a game without a word; BROODY_FAULT_COUNT=PATH
// writes the count to PATH when the process exits, to learn how many kill
// points a run has. Calls on pipes, terminals and sockets are not counted:
// the script's answers change no file.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> g_calls{0};

long killAt() {
  static const long at = [] {
    const char* text = std::getenv("BROODY_FAULT_AT");
    return text ? std::atol(text) : 0;
  }();
  return at;
}

void count() {
  long n = ++g_calls;
  if (n == killAt()) ::kill(::getpid(), SIGKILL);
}

void countFd(int fd) {
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) count();
}

bool changesFile(int flags) {
  // O_TMPFILE includes O_DIRECTORY, so it is asked for whole.
  if ((flags & O_TMPFILE) == O_TMPFILE) return true;
  return (flags & (O_CREAT | O_TRUNC)) != 0 && (flags & O_ACCMODE) != O_RDONLY;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The count is written with raw system calls, so that writing it is not
// counted and no interposed function runs after the C library began to end.
__attribute__((destructor)) void reportCount() {
  const char* path = std::getenv("BROODY_FAULT_COUNT");
  if (!path) return;
  char text[32];
  int length = std::snprintf(text, sizeof text, "%ld\n", g_calls.load());
  int fd =
      static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, 0644));
  if (fd < 0) return;
  ::syscall(SYS_write, fd, text, static_cast<size_t>(length));
  ::syscall(SYS_close, fd);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  countFd(fd);
  return real(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  countFd(fd);
  return real(fd, buf, n, at);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
  static auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  countFd(fd);
  return real(fd, buf, n, at);
}
ssize_t writev(int fd, const struct iovec* iov, int n) {
  static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  countFd(fd);
  return real(fd, iov, n);
}
int ftruncate(int fd, off_t length) {
  static auto real = next<int (*)(int, off_t)>("ftruncate");
  countFd(fd);
  return real(fd, length);
}
int ftruncate64(int fd, off64_t length) {
  static auto real = next<int (*)(int, off64_t)>("ftruncate64");
  countFd(fd);
  return real(fd, length);
}
int fsync(int fd) {
  static auto real = next<int (*)(int)>("fsync");
  countFd(fd);
  return real(fd);
}
int fdatasync(int fd) {
  static auto real = next<int (*)(int)>("fdatasync");
  countFd(fd);
  return real(fd);
}
int fallocate(int fd, int mode, off_t at, off_t length) {
  static auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
  countFd(fd);
  return real(fd, mode, at, length);
}
int posix_fallocate(int fd, off_t at, off_t length) {
  static auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
  countFd(fd);
  return real(fd, at, length);
}
int unlink(const char* path) {
  static auto real = next<int (*)(const char*)>("unlink");
  count();
  return real(path);
}
int unlinkat(int dir, const char* path, int flags) {
  static auto real = next<int (*)(int, const char*, int)>("unlinkat");
  count();
  return real(dir, path, flags);
}
int rename(const char* from, const char* to) {
  static auto real = next<int (*)(const char*, const char*)>("rename");
  count();
  return real(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  count();
  return real(fromDir, from, toDir, to);
}

// The opens take a mode only when they may create a file.
static mode_t modeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int open(const char* path, int flags, ...) {
  static auto real = next<int (*)(const char*, int, ...)>("open");
  va_list args;
  va_start(args, flags);
  mode_t mode = modeOf(flags, args);
  va_end(args);
  if (changesFile(flags)) count();
  return real(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  va_list args;
  va_start(args, flags);
  mode_t mode = modeOf(flags, args);
  va_end(args);
  if (changesFile(flags)) count();
  return real(path, flags, mode);
}
int openat(int dir, const char* path, int flags, ...) {
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  va_list args;
  va_start(args, flags);
  mode_t mode = modeOf(flags, args);
  va_end(args);
  if (changesFile(flags)) count();
  return real(dir, path, flags, mode);
}
int openat64(int dir, const char* path, int flags, ...) {
  static auto real = next<int (*)(int, const char*, int, ...)>("openat64");
  va_list args;
  va_start(args, flags);
  mode_t mode = modeOf(flags, args);
  va_end(args);
  if (changesFile(flags)) count();
  return real(dir, path, flags, mode);
}

}  // extern "C"
