/*
 * Turns the command line into an Options value, or into one error message, and holds the texts for
 * --help and usage. parse() starts from the defaults, walks the arguments once from left to right,
 * checks each value as it is read and settles the mode at the end. parseFrame(), frameProblem()
 * and isLanguageCode() are the checks it leans on; they keep no state, so other code can use the
 * same rules, as the setup does for the desktop's language.
 */
#include "Options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "AssetLocation.h"

#ifndef BROODY_ASSETS_DIR
// Without a definition from the build, the fallback is a relative path and so depends on the
// folder the program is started in.
#define BROODY_ASSETS_DIR "assets"
#endif

namespace {

// Accepts plain digits from 1 to max; signs, blanks and zero are refused. The limit of six
// characters keeps the value at 999999 or less, so strtol cannot overflow. out may have been
// written even when the answer is false, so callers must look at the result first.
bool wholeNumber(const std::string& s, long max, long& out) {
  if (s.empty() || s.size() > 6) return false;
  // The cast matters for bytes above 127: isdigit is undefined for a negative char.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::strtol(s.c_str(), nullptr, 10);
  return out >= 1 && out <= max;
}

}  // namespace

const char* Options::usage() {
  return "usage: broody [--frame WxH] [--lang CODE] [--platform android|ios] [--save PATH] "
         "[--assets DIR] [--remote-config FILE] [--headless [--out DIR] | --script FILE|-] "
         "[--help] [--version]";
}

// This text and usage() are written by hand, not built from parse(), so a new option or a changed
// default has to be entered in each of them.
const char* Options::help() {
  return "Broody: a casual monster-collecting game.\n"
         "\n"
         "  broody                   play in a window\n"
         "  broody --headless        play without a display: a short automatic run that\n"
         "                           writes screenshots and prints what it wrote\n"
         "  broody --script FILE     run a script of commands on a fixed 1/60 s frame clock\n"
         "                           (FILE - reads standard input); queries print JSON lines\n"
         "\n"
         "Options:\n"
         "  --frame WxH              the device frame in pixels (default 640x1136)\n"
         "  --lang CODE              the device language, e.g. en, ja, fr\n"
         "  --platform android|ios   the target platform (default android)\n"
         "  --save PATH              the save file (default: $XDG_DATA_HOME/broody/save.db\n"
         "                           in a window, a temporary file otherwise)\n"
         "  --assets DIR             the game's resources (default: share/broody beside an\n"
         "                           installed program, else the source tree's assets)\n"
         "  --remote-config FILE     remote configuration for the game, lines \"TYPE TEXT\"\n"
         "                           (window and headless play)\n"
         "  --out DIR                where --headless writes its screenshots (default out)\n"
         "  --help                   this text\n"
         "  --version                the version\n"
         "\n"
         "Script lines: a command and its arguments separated by blanks; # starts a\n"
         "comment; \"quoted text\" keeps blanks (escapes \\\" \\\\ \\n). A bad line stops\n"
         "the run with status 2 and \"line N: message\" on standard error.\n"
         "\n"
         "Script setup (before launch):\n"
         "  frame W H                the device frame in pixels\n"
         "  language CODE            the device language\n"
         "  platform android|ios     the target platform\n"
         "  save PATH                the save file (before the save opens)\n"
         "  save set KEY TYPE VALUE  write a saved value (TYPE int, bool or string)\n"
         "  host answer METHOD VALUE  the recording host's answer from now on\n"
         "\n"
         "Script play:\n"
         "  launch                   start the game and run one frame\n"
         "  frames N                 run N frames of 1/60 s\n"
         "  seed N                   seed the random numbers\n"
         "  clock YYYY-MM-DDTHH:MM:SS  set the local wall clock\n"
         "  wait SECONDS             let the wall clock run without frames\n"
         "  tap X Y                  a touch down and up at a canvas point, one frame\n"
         "  down X Y, move X Y, up X Y  one touch phase with the next frame\n"
         "  key back                 the back key, one frame\n"
         "  tilt X                   one accelerometer reading\n"
         "  background, foreground   the app leaves or comes back\n"
         "  host call METHOD ARGS...  a native callback from the host\n"
         "\n"
         "Script queries (one JSON line each on standard output):\n"
         "  scene                    the running scene's name\n"
         "  tree                     the running scene's nodes\n"
         "  find KIND PATTERN        nodes by text, name, frame or tag\n"
         "  save get KEY, save dump  saved values\n"
         "  save trace               the save after every change, from then on\n"
         "  host calls, audio calls  the calls since the last such query\n"
         "  screenshot PATH          the frame as a PNG\n"
         "\n"
         "In a window: F11 or Alt+Enter switches to fullscreen and back; Escape or\n"
         "Backspace is the back key; the left and right arrows tilt. Closing the window\n"
         "leaves the game as minimising does. The window's size is kept in\n"
         "$XDG_CONFIG_HOME/broody/window-size (default ~/.config/broody/).\n"
         "\n"
         "Environment: BROODY_FONT names the font file every label uses;\n"
         "BROODY_START_REPORT, when set, has a window or the headless demo say\n"
         "\"broody: field ready, N ms asleep\" on standard error once the field first\n"
         "takes input (N: the time spent waiting for the frames' beat until then).\n";
}

// Splits at the first 'x': "640x1136" gives 640 and 1136, while "640x1136x2" fails because
// "1136x2" is not all digits. out changes only on success. The limit of 16384 is wider than the
// playable range on purpose of the message: 9000x9000 parses here and is then refused by
// frameProblem() with the reason.
bool Options::parseFrame(const std::string& text, engine::Size& out) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!wholeNumber(text.substr(0, x), 16384, w) || !wholeNumber(text.substr(x + 1), 16384, h))
    return false;
  out = engine::Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

// An empty result means the frame can be played. 640x1136 passes, as 1136 is at most 4 * 640 =
// 2560; 160x640 just passes and 160x641 does not. The limits appear again as words in the message,
// so change both together.
std::string Options::frameProblem(engine::Size frame) {
  constexpr float kShortest = 160, kLongest = 8192, kMostStretched = 4;
  float shorter = std::min(frame.width, frame.height), longer = std::max(frame.width, frame.height);
  if (shorter >= kShortest && longer <= kLongest && longer <= shorter * kMostStretched) return {};
  char text[160];
  std::snprintf(text, sizeof text,
                "a frame of %.0fx%.0f cannot be played: each side is 160 to 8192 pixels and the "
                "long side at most four times the short one",
                static_cast<double>(frame.width), static_cast<double>(frame.height));
  return text;
}

// Two or three lowercase ASCII letters, so "ja" passes while "EN" and "en-US" do not. This checks
// the form only, not whether the language exists.
bool Options::isLanguageCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

// out is reset first, so nothing from an earlier call remains. After a false result it may be half
// filled and only error is of use. When an option is repeated, the last value wins.
bool Options::parse(const std::vector<std::string>& args, Options& out, std::string& error) {
  out = Options();
  out.assetsDir = AssetLocation::forThisProcess(BROODY_ASSETS_DIR);
  bool headless = false, script = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so "--save=a=b" gives the name "--save" and the value "a=b".
    // Arguments without the leading "--" are left whole.
    if (size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // An inline value goes first, even an empty one. Otherwise the next argument is taken whatever
    // it looks like, which lets "--script -" work, and moving i on keeps the loop from reading it
    // again as an option.
    auto value = [&](std::string& v) {
      if (inlineValue) {
        v = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    auto flag = [&]() {
      if (!inlineValue) return true;
      error = name + " takes no value";
      return false;
    };
    std::string v;
    // Help and version return at once, so later arguments are not checked and the clash of modes
    // below is not looked at. A bad argument before them is still reported.
    if (name == "--help" || name == "-h") {
      if (!flag()) return false;
      out.mode = Mode::Help;
      return true;
    } else if (name == "--version") {
      if (!flag()) return false;
      out.mode = Mode::Version;
      return true;
    } else if (name == "--headless") {
      if (!flag()) return false;
      headless = true;
    } else if (name == "--script") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--script needs a file name or -";
        return false;
      }
      out.script = v;
      script = true;
    } else if (name == "--frame") {
      if (!value(v)) return false;
      if (!parseFrame(v, out.frame)) {
        error = "--frame wants WxH in pixels, e.g. 640x1136 (got '" + v + "')";
        return false;
      }
      // The frame has the right form by now; this second check refuses sizes that cannot be
      // played.
      if (std::string problem = frameProblem(out.frame); !problem.empty()) {
        error = "--frame: " + problem;
        return false;
      }
    } else if (name == "--lang") {
      if (!value(v)) return false;
      if (!isLanguageCode(v)) {
        error = "--lang wants a lowercase language code such as en or ja (got '" + v + "')";
        return false;
      }
      // When this stays unset, the setup picks the language itself.
      out.language = v;
    } else if (name == "--platform") {
      if (!value(v)) return false;
      if (v != "android" && v != "ios") {
        error = "--platform is android or ios (got '" + v + "')";
        return false;
      }
      out.platform = v == "ios" ? engine::Platform::IOS : engine::Platform::Android;
    } else if (name == "--save" || name == "--assets" || name == "--out" ||
               name == "--remote-config") {
      if (!value(v)) return false;
      // An empty path has a meaning of its own elsewhere: no save path makes the setup choose one,
      // and no remote configuration path means none. "--save=" is therefore refused and not taken
      // as the default.
      if (v.empty()) {
        error = name + " needs a path";
        return false;
      }
      (name == "--save"            ? out.savePath
       : name == "--assets"        ? out.assetsDir
       : name == "--remote-config" ? out.remoteConfigPath
                                   : out.outDir) = v;
    } else {
      // The message quotes the argument as typed, with any "=value" that was cut from name.
      error = "unknown option '" + args[i] + "'";
      return false;
    }
  }
  // Checked after the loop, so the order of the two options makes no difference.
  if (headless && script) {
    error = "--headless and --script do not go together";
    return false;
  }
  out.mode = script ? Mode::Script : headless ? Mode::Headless : Mode::Window;
  return true;
}
