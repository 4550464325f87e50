/*
 * Packs the added frames into one picture and writes it with a plist that says where each frame
 * lies. write first gives every frame its place, then paints the sheet and lists the frames from
 * those same places, so picture and plist agree. The frames have to be added before write is
 * called.
 */
#include "SpriteSheet.h"

#include <algorithm>

namespace {
// A gap between frames, so that linear filtering never bleeds a neighbour in.
constexpr int gap = 2;

std::string rect(int x, int y, int w, int h) {
  return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
         std::to_string(h) + "}}";
}
}  // namespace

void SpriteSheet::add(const std::string& frameName, Image frame) {
  frames_.push_back({frameName, std::move(frame)});
}

bool SpriteSheet::write(AssetWriter& out, const std::string& name) {
  // Shelf packing in the order the frames were added keeps sheets stable.
  int x = 0;
  int y = 0;
  int shelf = 0;
  int width = 0;
  for (Frame& f : frames_) {
    // With a maximum of 100 and three frames of 40 by 20, the first two land at x 0 and 42. The
    // third would end at 84 + 40 = 124, so it starts a new shelf at y 0 + 20 + 2 = 22. The test x
    // > 0 lets a frame wider than the maximum stand alone on its shelf, and the sheet grows to its
    // width.
    if (x > 0 && x + f.image.width() > maxWidth_) {
      x = 0;
      y += shelf + gap;
      shelf = 0;
    }
    f.x = x;
    f.y = y;
    x += f.image.width() + gap;
    shelf = std::max(shelf, f.image.height());
    width = std::max(width, f.x + f.image.width());
  }
  // No gap follows the last shelf: in the example above the height is 22 + 20 = 42.
  const int height = y + shelf;

  Image sheet(width, height);
  cairo_t* cr = cairo_create(sheet.surface());
  for (const Frame& f : frames_) {
    cairo_set_source_surface(cr, f.image.surface(), f.x, f.y);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  // The result is kept until the end, so the plist is written even when the picture fails.
  const bool pngOk = out.image(name + ".png", sheet);

  std::string p;
  p += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  p += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
  for (const Frame& f : frames_) {
    const int w = f.image.width();
    const int h = f.image.height();
    p += "        <key>" + f.name + "</key>\n        <dict>\n";
    p +=
        "            <key>frame</key>\n            <string>" + rect(f.x, f.y, w, h) + "</string>\n";
    p += "            <key>offset</key>\n            <string>{0,0}</string>\n";
    p += "            <key>rotated</key>\n            <false/>\n";
    p += "            <key>sourceColorRect</key>\n            <string>" + rect(0, 0, w, h) +
         "</string>\n";
    p += "            <key>sourceSize</key>\n            <string>{" + std::to_string(w) + "," +
         std::to_string(h) + "}</string>\n";
    p += "        </dict>\n";
  }
  p += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
  p += "        <key>format</key>\n        <integer>2</integer>\n";
  p += "        <key>realTextureFileName</key>\n        <string>" + name + ".png</string>\n";
  p += "        <key>size</key>\n        <string>{" + std::to_string(width) + "," +
       std::to_string(height) + "}</string>\n";
  p += "        <key>textureFileName</key>\n        <string>" + name + ".png</string>\n";
  p += "    </dict>\n</dict>\n</plist>\n";
  return out.text(name + ".plist", p) && pngOk;
}
