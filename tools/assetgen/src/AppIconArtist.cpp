#include "AppIconArtist.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "AssetWriter.h"
#include "MonsterArtist.h"
#include "MonsterDesigner.h"
#include "Painter.h"
#include "Style.h"

namespace {

// The icon is drawn in a 256-unit square, scaled to each size.
constexpr double kDesign = 256;
// The tile leaves a margin as icon themes do, so it sits with its neighbours.
constexpr double kMargin = 12;
constexpr double kCorner = 48;
// The walk frame that stands on the ground with both feet.
constexpr int kStandingFrame = 3;
constexpr int kZoom = 4;

struct Box {
  int left, top, right, bottom;
};

// The drawn part of a picture: the smallest box holding every pixel that is
// not fully transparent.
Box drawnBox(const Image& img) {
  cairo_surface_t* s = img.surface();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  Box box{img.width(), img.height(), 0, 0};
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < img.width(); ++x) {
      if ((row[x] >> 24) == 0) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box;
}

}  // namespace

const std::vector<int>& AppIconArtist::sizes() {
  static const std::vector<int> all = {16, 24, 32, 48, 64, 128, 256, 512};
  return all;
}

Image AppIconArtist::icon(int size) {
  // Drawn at four times the game's size, so the 512 icon is not blown up.
  const MonsterGenome genome = MonsterDesigner::design(1);
  MonsterArtist artist(genome, kZoom);
  const Image monster = artist.walk(kStandingFrame);

  Image img(size, size);
  Painter p(img);
  p.scale(size / kDesign, size / kDesign);
  const double inner = kDesign - 2 * kMargin;
  p.roundRect(kMargin, kMargin, inner, inner, kCorner);
  p.save();
  p.clip();
  p.roundRect(kMargin, kMargin, inner, inner, kCorner);
  p.verticalGradient(kMargin, kDesign - kMargin, style::sky(), style::cream());
  p.ellipse(kDesign / 2, kDesign - 10, 170, 62);
  p.fill(style::mint());
  // The monster stands on the meadow, as big as fits 168 units high and 176
  // wide, its drawn part centred.
  const Box box = drawnBox(monster);
  const double w = box.right - box.left, h = box.bottom - box.top;
  const double scale = std::min(168 / h, 176 / w);
  p.translate(kDesign / 2 - w * scale / 2, kDesign - 34 - h * scale);
  p.scale(scale, scale);
  cairo_set_source_surface(p.cr(), monster.surface(), -box.left, -box.top);
  cairo_pattern_set_filter(cairo_get_source(p.cr()), CAIRO_FILTER_BEST);
  cairo_paint(p.cr());
  p.restore();
  p.roundRect(kMargin, kMargin, inner, inner, kCorner);
  p.stroke(style::ink(), 6);
  return img;
}

bool AppIconArtist::writeAll(const std::string& dir) {
  AssetWriter out(dir);
  for (int size : sizes()) out.image("broody-" + std::to_string(size) + ".png", icon(size));
  std::printf("assetgen: %d icons written\n", out.imageCount());
  return out.ok();
}
