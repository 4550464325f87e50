/*
 * Spawns a program with its own argument list and returns its id to the caller. start leaves the
 * child to be waited for by whoever holds the id, while startDetached gives that duty to a
 * background thread.
 */
#include "desktop/ProcessLauncher.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <system_error>
#include <thread>

#include "engine/Log.h"

extern char** environ;

pid_t ProcessLauncher::start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    engine::logLine("launcher: no program to start");
    return -1;
  }
#ifdef __EMSCRIPTEN__
  // A page starts no programs; the web host opens links itself.
  engine::logLine("launcher: a page cannot start " + argv[0]);
  return -1;
#else
  // posix_spawnp wants writable char pointers and a null at the end. They point into owned, which
  // must stay unchanged until the spawn returns.
  std::vector<std::string> owned = argv;
  std::vector<char*> args;
  for (std::string& a : owned) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = -1;
  // The error comes back as the result, not in errno, so err is what strerror gets.
  int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    engine::logLine("launcher: cannot start " + argv[0] + ": " + std::strerror(err));
    return -1;
  }
  return pid;
#endif
}

bool ProcessLauncher::startDetached(const std::vector<std::string>& argv) {
  pid_t pid = start(argv);
  if (pid < 0) return false;
  try {
    // The thread holds pid by value, because this function returns while the child may still run.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  } catch (const std::system_error& e) {
    // The program runs; only its exit status stays unclaimed.
    engine::logLine(std::string("launcher: cannot watch the started program: ") + e.what());
  }
  return true;
}
