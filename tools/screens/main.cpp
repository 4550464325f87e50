// screen_sheet: draws the index sheet of one language's screenshots.
//   screen_sheet --out SHEET.png --dir LANGDIR [--font FILE] [--height PX] WxH...
// LANGDIR holds one folder per device frame (named WxH); the sheet shows
// every screen on the frames in the order given.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ScreenSheet.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

int usage() {
  std::cerr << "usage: screen_sheet --out SHEET.png --dir LANGDIR [--font FILE] [--height PX] "
               "WxH...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, dir, font;
  if (const char* f = std::getenv("BROODY_FONT"); f && *f) font = f;
  if (font.empty()) font = kDefaultFont;
  int height = 300;
  std::vector<ScreenSheet::Frame> frames;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) {
      out = argv[++i];
    } else if (a == "--dir" && hasValue) {
      dir = argv[++i];
    } else if (a == "--font" && hasValue) {
      font = argv[++i];
    } else if (a == "--height" && hasValue) {
      height = std::atoi(argv[++i]);
      if (height < 16) return usage();
    } else {
      ScreenSheet::Frame frame;
      if (!ScreenSheet::parseFrame(a, frame)) return usage();
      frames.push_back(frame);
    }
  }
  if (out.empty() || dir.empty() || frames.empty()) return usage();

  if (TTF_Init() != 0) {
    std::cerr << "screen_sheet: " << TTF_GetError() << "\n";
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  std::string error;
  bool ok = ScreenSheet(frames, height).write(dir, out, font, error);
  IMG_Quit();
  TTF_Quit();
  if (!ok) {
    std::cerr << "screen_sheet: " << error << "\n";
    return 1;
  }
  std::cout << out << "\n";
  return 0;
}
