#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Geometry.h"

// The command line of `broody`.
struct Options {
  enum class Mode { Window, Headless, Script, Help, Version };

  Mode mode = Mode::Window;
  // The device frame in pixels.
  engine::Size frame{640, 1136};
  // Two- or three-letter language code; unset: the desktop's (window) or "en".
  std::optional<std::string> language;
  engine::Platform platform = engine::Platform::Android;
  // The save file; empty: the user's data directory (window), a temporary
  // file (headless and scripts).
  std::string savePath;
  std::string assetsDir;
  std::string script;  // a file, or "-" for standard input
  std::string outDir = "out";
  // Remote configuration lines "TYPE TEXT" for the desktop host; empty: none.
  std::string remoteConfigPath;

  // False with a message when an option is unknown, lacks its value or has a
  // bad one.
  static bool parse(const std::vector<std::string>& args, Options& out, std::string& error);
  static const char* usage();
  static const char* help();
  // "WxH" with two whole numbers from 1 to 16384.
  static bool parseFrame(const std::string& text, engine::Size& out);
  // Why a device frame cannot be played (empty when it can): a phone's or
  // tablet's frame is 160 to 8192 pixels a side and at most four times as
  // long as it is wide, and the canvas drawn for anything beyond would not fit
  // in memory.
  static std::string frameProblem(engine::Size frame);
  static bool isLanguageCode(const std::string& code);
};
