#pragma once

#include <string>

struct SDL_Surface;

namespace engine::sdl {

// Writes a picture to a PNG file and says true only when every byte reached
// the file. SDL_image's own file writer reports success even when the disk
// refuses the data (a full disk answers only when the file is flushed and
// closed), so the picture is encoded in memory first and written as a new
// file that then takes the path's name (NewFile): a link at the path is
// never followed, and a failed write leaves no partial picture behind.
class PngWriter {
 public:
  static bool write(SDL_Surface* picture, const std::string& path);
};

}  // namespace engine::sdl
