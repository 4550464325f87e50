// broody: play in a window, headless, or run a script (see --help).
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GameApp.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "ScriptDriver.h"
#include "WindowPlayer.h"

#ifndef BROODY_VERSION
// Stands in when the build defines no version, so Version mode still has text to print.
#define BROODY_VERSION "unknown"
#endif

namespace {

int runScript(const Options& options) {
  // Declared outside the branch because the stream reference below must stay valid until the
  // driver has run; for "-" it stays unopened and standard input is read.
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "broody: cannot read the script " << options.script << std::endl;
      // The same status as a malformed script line or bad arguments.
      return 2;
    }
  }
  std::istream& in = options.script == "-" ? std::cin : file;
  ScriptDriver driver(GameApp::forMode(options), options, std::cout, std::cerr);
  return driver.run(in);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  std::string error;
  if (!Options::parse(args, options, error)) {
    std::cerr << "broody: " << error << "\n" << Options::usage() << std::endl;
    return 2;
  }
  int status = 0;
  switch (options.mode) {
    case Options::Mode::Help:
      std::cout << Options::usage() << "\n\n" << Options::help();
      // Help and Version return straight from the switch: no app has been made, so they skip the
      // SDL shutdown.
      return 0;
    case Options::Mode::Version:
      std::cout << "broody " << BROODY_VERSION << std::endl;
      return 0;
    case Options::Mode::Script:
      status = runScript(options);
      break;
    case Options::Mode::Headless:
      status = HeadlessRun::run(GameApp::forMode(options), options, std::cout);
      break;
    case Options::Mode::Window:
      status = WindowPlayer::run(GameApp::forMode(options), options);
      break;
  }
  // Comes after the mode's call has returned, so the script driver, a local of runScript, has
  // already released its window and renderer.
  SDL_Quit();
  return status;
}
