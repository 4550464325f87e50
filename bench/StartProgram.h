#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

// Starts the program args[0] with its standard output thrown away and its
// standard error on a pipe, whose reading end goes to `err`: the benchmarks
// watch a game or its floor for the line that says it is ready. The child's
// id, or -1 (and `err` -1) when no pipe could be made.
inline pid_t startProgram(const std::vector<std::string>& args, int& err) {
  err = -1;
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  err = fds[0];
  return pid;
}
