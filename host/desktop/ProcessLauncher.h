#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts programs without a shell: argv goes to the program as it is, so no
// character of an argument (";", "$(...)", blanks) is ever interpreted. The
// child reads nothing and writes its standard output to our standard error,
// which keeps the script driver's standard output clean.
class ProcessLauncher {
 public:
  // argv[0] is looked up in PATH. The child's id, or -1 (one log line).
  static pid_t start(const std::vector<std::string>& argv);
  // start, with the child reaped in the background so it leaves no zombie.
  static bool startDetached(const std::vector<std::string>& argv);
};
