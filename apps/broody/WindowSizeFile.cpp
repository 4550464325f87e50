/*
 * Keeps a window size as one line of text, such as 1280x720, which load parses with
 * Options::parseFrame.
 */
#include "WindowSizeFile.h"

#include <fstream>

#include "Options.h"
#include "engine/Log.h"

std::optional<engine::Size> WindowSizeFile::load(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  engine::Size size;
  if (!in || !std::getline(in, line) || !Options::parseFrame(line, size)) return std::nullopt;
  return size;
}

bool WindowSizeFile::save(const std::string& path, int width, int height) {
  std::ofstream out(path, std::ios::trunc);
  out << width << 'x' << height << '\n';
  // Closing flushes the buffer, so a write that fails only then is still caught below.
  out.close();
  if (!out) {
    engine::logLine("WindowSizeFile: cannot write " + path);
    return false;
  }
  return true;
}
