#pragma once

#include <string>
#include <vector>

// Runs the real broody executable as a child process with a script on its
// standard input, and keeps what it printed.
class Broody {
 public:
  struct Result {
    int status = -1;
    std::vector<std::string> lines;  // standard output, one entry a line
    std::string err;                 // standard error
  };

  // `broody --script - ARGS...` with `env` (NAME=value words) before it.
  static Result script(const std::string& text, const std::vector<std::string>& args = {},
                       const std::string& env = "");
  // `broody ARGS...` with nothing on standard input.
  static Result run(const std::vector<std::string>& args);
};
