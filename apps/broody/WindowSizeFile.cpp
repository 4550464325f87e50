/*
 * Keeps the window size as one line of text: save writes what load parses, and fitted shrinks a
 * loaded size to the screen.
 */
#include "WindowSizeFile.h"

#include <algorithm>
#include <cmath>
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

engine::Size WindowSizeFile::fitted(engine::Size kept, engine::Size usable) {
  float scale = 1;
  if (usable.width > 0 && kept.width > usable.width) scale = usable.width / kept.width;
  // Height is tested after the width's scale, so a replacement can only be smaller and both sides
  // fit: 2000x1500 on 1000x600 goes from 0.5 to 0.4, giving 800x600.
  if (usable.height > 0 && kept.height * scale > usable.height) scale = usable.height / kept.height;
  return {std::max(1.0f, std::floor(kept.width * scale)),
          std::max(1.0f, std::floor(kept.height * scale))};
}

bool WindowSizeFile::save(const std::string& path, int width, int height) {
  std::ofstream out(path, std::ios::trunc);
  out << width << 'x' << height << '\n';
  // Closing flushes the buffered text, so the test below also catches a failed write.
  out.close();
  if (!out) {
    engine::logLine("WindowSizeFile: cannot write " + path);
    return false;
  }
  return true;
}
