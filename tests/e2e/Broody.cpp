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
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("broody-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::create_directories(dir);
  { std::ofstream(dir / "in") << input; }
  std::string command = env + " " + quoteForShell(BROODY_EXE);
  for (const std::string& a : args) command += " " + quoteForShell(a);
  command += " < " + quoteForShell((dir / "in").string()) + " > " +
             quoteForShell((dir / "out").string()) + " 2> " + quoteForShell((dir / "err").string());
  int raw = std::system(command.c_str());
  Broody::Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream out(slurp(dir / "out"));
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
