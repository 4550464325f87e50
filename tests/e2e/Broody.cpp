/*
 * Runs the program once, to its end, through the shell and returns its exit status and both
 * outputs. Every run gets a temporary directory for the input and the captured outputs, which is
 * read back and then deleted. The public calls differ only in the arguments, input and environment
 * words they pass to launch().
 */
#include "Broody.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string quoteForShell(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    // Single quotes keep everything literal except a quote, so each one closes the string, adds an
    // escaped quote and reopens it: a'b becomes 'a'\''b'.
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Broody::Result launch(const std::string& input, const std::vector<std::string>& args,
                      const std::string& env) {
  // The process id keeps test programs running side by side apart, the counter the runs within
  // one.
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("broody-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::create_directories(dir);
  { std::ofstream(dir / "in") << input; }
  // Built word by word: GCC 12 misreads chains of string additions in
  // optimised builds as overlapping copies (-Wrestrict).
  std::vector<std::string> words{env, quoteForShell(BROODY_EXE)};
  for (const std::string& a : args) words.push_back(quoteForShell(a));
  const char* redirects[][2] = {{"<", "in"}, {">", "out"}, {"2>", "err"}};
  for (const auto& [op, file] : redirects) {
    words.push_back(op);
    words.push_back(quoteForShell((dir / file).string()));
  }
  std::string command;
  // env goes in unquoted, so the shell reads its words as assignments before the command.
  for (const std::string& w : words) {
    command.append(w);
    command.push_back(' ');
  }
  int raw = std::system(command.c_str());
  Broody::Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream out(slurp(dir / "out"));
  // Empty output gives no lines, and a last line without a newline still counts.
  for (std::string line; std::getline(out, line);) r.lines.push_back(line);
  r.err = slurp(dir / "err");
  fs::remove_all(dir);
  return r;
}

}  // namespace

Broody::Result Broody::script(const std::string& text, const std::vector<std::string>& args,
                              const std::string& env) {
  std::vector<std::string> all{"--script", "-"};
  all.insert(all.end(), args.begin(), args.end());
  return launch(text, all, env);
}

Broody::Result Broody::run(const std::vector<std::string>& args) {
  return launch("", args, "");
}
