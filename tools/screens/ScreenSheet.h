#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

// One index sheet of a language's screenshots: a grid of cells, one per
// screen, each with the screen's name over its pictures on every device
// frame side by side, all scaled to one height, so that a change to art or
// text can be checked on every screen at a glance. A screen missing on a
// frame leaves a grey box in its place.
class ScreenSheet {
 public:
  // A device frame: its folder name ("640x960") and its shape.
  struct Frame {
    std::string name;
    int width = 0, height = 0;
  };

  // thumbHeight: the height of every picture on the sheet, in pixels.
  ScreenSheet(std::vector<Frame> frames, int thumbHeight);

  // Reads dir/FRAME/*.png for every frame and writes the sheet to out;
  // false with a reason when the font or a picture cannot be read or the
  // sheet cannot be written.
  bool write(const std::filesystem::path& dir, const std::filesystem::path& out,
             const std::string& fontFile, std::string& error) const;

  // "640x960" -> {640, 960}; false when the text is not WIDTHxHEIGHT.
  static bool parseFrame(const std::string& text, Frame& out);

 private:
  int thumbWidth(const Frame& f) const { return thumbHeight_ * f.width / f.height; }
  int cellWidth() const;
  bool drawCell(SDL_Surface* sheet, TTF_Font* font, const std::filesystem::path& dir,
                const std::string& screen, int x, int y, std::string& error) const;

  std::vector<Frame> frames_;
  int thumbHeight_;
};
