#include "BackdropArtist.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "FieldItemArtist.h"
#include "MonsterArtist.h"
#include "MonsterDesigner.h"
#include "Painter.h"
#include "Rng.h"
#include "Style.h"

namespace {

constexpr double pi = std::numbers::pi;

struct SkyLook {
  int top[3];
  int bottom[3];
};

// The bottom colour is also the light of the day-part: the ground lets a
// part of it through (see ground()), so the meadow is pale gold in the
// morning, warm at sunset and dim blue at night.
SkyLook skyLook(int part) {
  switch (part) {
    case 1:
      return {{77, 255, 241}, {255, 240, 204}};
    case 2:
      return {{0, 102, 255}, {214, 236, 255}};
    case 3:
      return {{255, 102, 0}, {255, 196, 130}};
    default:
      return {{0, 0, 91}, {24, 26, 88}};
  }
}

// The top band keeps the exact colour, then eases into the horizon colour.
constexpr int solidRows = 48;

// The sky's rows hidden behind the ground: the ground's picture stands on the
// bottom edge, so its horizon falls on this row of a 1136-row sky, and
// nothing taller than its trees reaches above row groundTopRow. Suns, moons,
// clouds and stars stay above that row: the ground is not fully opaque.
constexpr int horizonRow = BackdropArtist::skyHeight - 716;
constexpr int groundTopRow = BackdropArtist::skyHeight - BackdropArtist::groundHeight - 6;

// Rows from solidRows to endRow ease into the bottom colour; below it the
// bottom colour stays flat.
void fillSky(Image& img, const SkyLook& look, int endRow) {
  cairo_surface_flush(img.surface());
  unsigned char* data = cairo_image_surface_get_data(img.surface());
  const int stride = cairo_image_surface_get_stride(img.surface());
  for (int py = 0; py < img.pixelHeight(); ++py) {
    const double y = (py + 0.5) / img.density() - 0.5;
    const double t =
        y < solidRows ? 0.0
                      : std::pow(std::min(1.0, (y - solidRows) / double(endRow - solidRows)), 1.35);
    std::uint32_t px = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
      const int v = static_cast<int>(std::lround(look.top[c] + (look.bottom[c] - look.top[c]) * t));
      px |= static_cast<std::uint32_t>(v) << (16 - 8 * c);
    }
    auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
    for (int x = 0; x < img.pixelWidth(); ++x) {
      row[x] = px;
    }
  }
  cairo_surface_mark_dirty(img.surface());
}

// Lets the day-part's light through the ground: every pixel keeps its look
// over a white sky (the noon haze is nearly white) but becomes translucent,
// down to minAlpha for light colours; dark lines stay nearly opaque. Over
// the night sky the same ground is dim and blue. Works on cairo's
// premultiplied pixels: over white, c' + (1 - a') equals c + (1 - a).
void letLightThrough(Image& img, double minAlpha) {
  cairo_surface_flush(img.surface());
  unsigned char* data = cairo_image_surface_get_data(img.surface());
  const int stride = cairo_image_surface_get_stride(img.surface());
  for (int y = 0; y < img.pixelHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < img.pixelWidth(); ++x) {
      const std::uint32_t px = row[x];
      const int a = static_cast<int>(px >> 24);
      if (a == 0) {
        continue;
      }
      int c[3];
      for (int k = 0; k < 3; ++k) {
        c[k] = static_cast<int>((px >> (16 - 8 * k)) & 0xFF);
      }
      const double darkest = std::min({c[0], c[1], c[2]}) / double(a);
      const double keep = std::max(minAlpha, 1 - darkest);
      const int cut = static_cast<int>(std::lround(a * (1 - keep)));
      std::uint32_t out = static_cast<std::uint32_t>(a - cut) << 24;
      for (int k = 0; k < 3; ++k) {
        out |= static_cast<std::uint32_t>(std::max(0, c[k] - cut)) << (16 - 8 * k);
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(img.surface());
}

// A crescent: the disc minus a disc shifted up and to the right, drawn on
// its own layer so that the sky shows through the cut.
void crescent(Painter& p, double cx, double cy, double r, const Color& face, const Color& rim) {
  const int size = static_cast<int>(std::ceil(2 * r + 12));
  Image moon(size, size);
  {
    Painter m(moon);
    const double c = size / 2.0;
    m.ellipse(c, c, r, r);
    m.fillOutline(face, rim, 4);
    cairo_set_operator(m.cr(), CAIRO_OPERATOR_CLEAR);
    m.ellipse(c + r * 0.42, c - r * 0.26, r * 0.84, r * 0.84);
    m.fill(style::white());
    cairo_set_operator(m.cr(), CAIRO_OPERATOR_OVER);
    m.ellipse(c, c, r + 2, r + 2);
    m.clip();
    m.ellipse(c + r * 0.42, c - r * 0.26, r * 0.84, r * 0.84);
    m.stroke(rim, 4);
  }
  cairo_set_source_surface(p.cr(), moon.surface(), cx - size / 2.0, cy - size / 2.0);
  cairo_paint(p.cr());
}

void cloud(Painter& p, double x, double y, double s, const Color& c) {
  const double parts[5][3] = {{0, 0, 26}, {-30, 8, 18}, {30, 8, 20}, {-12, -12, 20}, {14, -14, 22}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& b : parts) {
      p.ellipse(x + b[0] * s, y + b[1] * s, b[2] * s, b[2] * s);
      if (pass == 0) {
        p.stroke(c.darker(0.25).withAlpha(c.a), 4);
      } else {
        p.fill(c);
      }
    }
  }
}

void tree(Painter& p, double x, double base, double h, const Color& leaf, const Color& trunk) {
  p.roundRect(x - 5, base - h * 0.45, 10, h * 0.45, 3);
  p.fillOutline(trunk, style::ink(), 2.5);
  p.ellipse(x, base - h * 0.62, h * 0.28, h * 0.36);
  p.fillOutline(leaf, style::ink(), 2.5);
  p.ellipse(x - h * 0.08, base - h * 0.72, h * 0.09, h * 0.08);
  p.fill(leaf.lighter(0.3));
}

void drawMonster(Painter& p, int number, int frame, double x, double bottom, double scale,
                 bool mirror) {
  const MonsterGenome g = MonsterDesigner::design(number);
  MonsterArtist artist(g);
  const Image f = artist.walk(frame);
  p.save();
  p.translate(x, bottom);
  p.scale(mirror ? -scale : scale, scale);
  cairo_set_source_surface(p.cr(), f.surface(), -MonsterArtist::frameWidth / 2.0,
                           -MonsterArtist::frameHeight);
  cairo_paint(p.cr());
  p.restore();
}

void logo(Painter& p, double cx, double cy, double size) {
  const Color outline = style::ink();
  const Color white = style::white();
  p.text("Broody", cx + size * 0.04, cy + size * 0.06, size, outline, &outline, size * 0.22);
  p.text("Broody", cx, cy, size, Color::rgb(255, 190, 60), &outline, size * 0.16);
  p.text("Broody", cx, cy, size, Color::rgb(255, 214, 90), &white, size * 0.05);
}

}  // namespace

// Suns and the moon sit about row 260, just above the trees: a 960-high
// screen shows the sky's rows from 176 down, under the clock strip.
Image BackdropArtist::sky(int part) {
  Image img(skyWidth, skyHeight);
  fillSky(img, skyLook(part), horizonRow);
  Painter p(img);
  Rng rng(1000 + part);
  switch (part) {
    case 1:
      // The sun has just cleared the hills.
      p.ellipse(470, 262, 62, 62);
      p.fill(Color::rgb(255, 250, 200, 0.55));
      p.ellipse(470, 262, 46, 46);
      p.fillOutline(Color::rgb(255, 236, 150), Color::rgb(255, 200, 90), 4);
      cloud(p, 150, 270, 1.1, Color::rgb(255, 255, 255, 0.92));
      cloud(p, 520, 200, 0.8, Color::rgb(255, 255, 255, 0.85));
      cloud(p, 260, 150, 0.7, Color::rgb(255, 250, 240, 0.9));
      break;
    case 2:
      p.ellipse(520, 258, 66, 66);
      p.fill(Color::rgb(255, 255, 220, 0.35));
      p.ellipse(520, 258, 50, 50);
      p.fillOutline(Color::rgb(255, 244, 120), Color::rgb(255, 190, 40), 4);
      cloud(p, 120, 250, 1.3, style::white());
      cloud(p, 400, 200, 1.0, style::white());
      cloud(p, 590, 215, 0.8, style::white());
      break;
    case 3:
      // The setting sun: a bright disc, paler than the orange sky around
      // it, in a soft glow, low over the hills.
      p.ellipse(150, 254, 72, 72);
      p.fill(Color::rgb(255, 236, 170, 0.35));
      p.ellipse(150, 254, 60, 60);
      p.fill(Color::rgb(255, 244, 196));
      p.ellipse(150, 254, 50, 50);
      p.fill(Color::rgb(255, 252, 226));
      cloud(p, 470, 260, 0.9, Color::rgb(255, 190, 160, 0.95));
      cloud(p, 540, 170, 1.2, Color::rgb(255, 170, 150, 0.95));
      break;
    default:
      for (int i = 0; i < 90; ++i) {
        const double x = rng.range(10, 630);
        const double y = rng.range(solidRows + 20, groundTopRow - 12);
        const double s = rng.range(1.2, 3.2);
        if (i % 6 == 0) {
          p.star(x, y, s * 2.4, s * 0.9, 4, 0);
        } else {
          p.ellipse(x, y, s * 0.8, s * 0.8);
        }
        p.fill(Color::rgb(255, 250, 200, rng.range(0.6, 1.0)));
      }
      crescent(p, 470, 256, 52, Color::rgb(255, 244, 190), Color::rgb(230, 200, 110));
      break;
  }
  return img;
}

Image BackdropArtist::ground(int background) {
  Image img(groundWidth, groundHeight);
  Painter p(img);
  Rng rng(2000 + background);
  struct Look {
    Color hillFar;
    Color hillNear;
    Color top;
    Color bottom;
    Color speck;
    Color tuft;
  };
  Look look;
  switch (background) {
    case 2:
      look = {Color::rgb(120, 200, 230), Color::rgb(90, 170, 220),  Color::rgb(255, 236, 180),
              Color::rgb(246, 210, 140), Color::rgb(255, 250, 230), Color::rgb(230, 180, 110)};
      break;
    case 3:
      look = {Color::rgb(200, 220, 245), Color::rgb(225, 236, 252), Color::rgb(248, 252, 255),
              Color::rgb(220, 232, 248), Color::rgb(255, 255, 255), Color::rgb(180, 200, 230)};
      break;
    case 4:
      look = {Color::rgb(200, 120, 70), Color::rgb(230, 150, 70), Color::rgb(226, 190, 120),
              Color::rgb(196, 150, 90), Color::rgb(240, 120, 60), Color::rgb(170, 120, 70)};
      break;
    default:
      look = {Color::rgb(120, 200, 110), Color::rgb(150, 220, 110), Color::rgb(170, 230, 120),
              Color::rgb(110, 196, 90),  Color::rgb(255, 250, 250), Color::rgb(90, 170, 70)};
      break;
  }
  const double horizon = 92;
  cairo_t* cr = p.cr();

  // Far hills (or the sea on the beach), then the near horizon line.
  if (background == 2) {
    p.roundRect(-10, horizon - 40, groundWidth + 20, 80, 0);
    p.fillOutline(look.hillFar, style::ink(), 3);
    for (int i = 0; i < 10; ++i) {
      const double x = 30 + i * 64 + rng.range(-10, 10);
      cairo_move_to(cr, x - 14, horizon - 22 + (i % 3) * 9);
      cairo_line_to(cr, x + 14, horizon - 22 + (i % 3) * 9);
      p.stroke(Color::rgb(230, 250, 255), 3);
    }
  } else {
    // Only the hills' top line is outlined, not the picture's edges.
    for (int x = 0; x <= groundWidth; x += 8) {
      cairo_line_to(
          cr, x, horizon - 36 + 22 * std::sin(x * 0.012 + background) + 10 * std::sin(x * 0.031));
    }
    p.stroke(style::ink(), 3, true);
    cairo_line_to(cr, groundWidth, groundHeight);
    cairo_line_to(cr, 0, groundHeight);
    cairo_close_path(cr);
    p.fill(look.hillFar);
    if (background == 1 || background == 4) {
      const Color leaf = background == 1 ? Color::rgb(80, 170, 90) : Color::rgb(230, 110, 50);
      const Color leaf2 = background == 1 ? Color::rgb(110, 190, 80) : Color::rgb(250, 170, 60);
      for (int i = 0; i < 7; ++i) {
        const double x = 40 + i * 92 + rng.range(-16, 16);
        tree(p, x, horizon - 6 + rng.range(-6, 6), rng.range(60, 90), i % 2 ? leaf : leaf2,
             Color::rgb(150, 100, 60));
      }
    } else {
      for (int i = 0; i < 6; ++i) {
        const double x = 50 + i * 110 + rng.range(-20, 20);
        const double base = horizon - 4;
        const double h = rng.range(50, 80);
        p.polygon({{x - 22, base}, {x, base - h}, {x + 22, base}});
        p.fillOutline(Color::rgb(90, 150, 130), style::ink(), 2.5);
        p.polygon({{x - 10, base - h * 0.55}, {x, base - h}, {x + 10, base - h * 0.55}});
        p.fill(style::white());
      }
    }
  }
  for (int x = 0; x <= groundWidth; x += 8) {
    cairo_line_to(cr, x, horizon + 6 * std::sin(x * 0.02 + background * 2));
  }
  cairo_line_to(cr, groundWidth, groundHeight);
  cairo_line_to(cr, 0, groundHeight);
  cairo_close_path(cr);
  p.verticalGradient(horizon, groundHeight, look.top, look.bottom);
  for (int x = 0; x <= groundWidth; x += 8) {
    cairo_line_to(cr, x, horizon + 6 * std::sin(x * 0.02 + background * 2));
  }
  p.stroke(style::ink(), 3);

  // Tufts, specks and flowers, denser near the front for depth.
  for (int i = 0; i < 160; ++i) {
    const double depth = rng.unit();
    const double y = horizon + 20 + depth * (groundHeight - horizon - 30);
    const double x = rng.range(8, groundWidth - 8);
    const double s = 0.6 + depth * 0.9;
    cairo_move_to(cr, x - 6 * s, y);
    cairo_line_to(cr, x - 3 * s, y - 8 * s);
    cairo_line_to(cr, x, y - 2 * s);
    cairo_line_to(cr, x + 3 * s, y - 9 * s);
    cairo_line_to(cr, x + 6 * s, y);
    p.stroke(look.tuft, 2.2 * s);
  }
  for (int i = 0; i < 40; ++i) {
    const double depth = rng.unit();
    const double y = horizon + 30 + depth * (groundHeight - horizon - 40);
    const double x = rng.range(10, groundWidth - 10);
    const double s = 0.7 + depth * 0.8;
    switch (background) {
      case 1: {
        const Color petals[3] = {Color::rgb(255, 255, 255), Color::rgb(255, 220, 80),
                                 Color::rgb(255, 150, 190)};
        for (int k = 0; k < 5; ++k) {
          const double a = k * 2 * pi / 5;
          p.ellipse(x + std::cos(a) * 4 * s, y + std::sin(a) * 4 * s, 3.4 * s, 3.4 * s);
          p.fill(petals[i % 3]);
        }
        p.ellipse(x, y, 2.6 * s, 2.6 * s);
        p.fill(Color::rgb(255, 180, 40));
        break;
      }
      case 2:
        if (i % 3 == 0) {
          p.star(x, y, 7 * s, 3 * s, 5, rng.range(0, 1));
          p.fillOutline(Color::rgb(255, 150, 120), style::ink(), 1.5);
        } else {
          p.ellipse(x, y, 5 * s, 3.5 * s);
          p.fillOutline(Color::rgb(255, 230, 220), style::ink(), 1.5);
        }
        break;
      case 3:
        p.ellipse(x, y, 7 * s, 3 * s);
        p.fill(Color::rgb(200, 220, 245));
        break;
      default:
        p.save();
        p.translate(x, y);
        p.rotate(rng.range(0, 2 * pi));
        p.ellipse(0, 0, 6 * s, 3 * s);
        p.fillOutline(i % 2 ? Color::rgb(240, 120, 50) : Color::rgb(250, 190, 60),
                      Color::rgb(150, 80, 40), 1.2);
        p.restore();
        break;
    }
  }
  letLightThrough(img, 0.42);
  return img;
}

Image BackdropArtist::splash() {
  Image img(640, 1252);
  fillSky(img, {{77, 255, 241}, {255, 246, 220}}, img.height());
  Painter p(img);
  const Image g = ground(1);
  cairo_set_source_surface(p.cr(), g.surface(), 0, 1252 - groundHeight + 170);
  cairo_paint(p.cr());
  cloud(p, 130, 250, 1.1, style::white());
  cloud(p, 520, 180, 0.9, style::white());
  logo(p, 320, 430, 120);
  // A big egg among the monsters, the game in one picture.
  const Image egg = FieldItemArtist::egg(3, 1);
  p.save();
  p.translate(320, 900);
  p.scale(2.2, 2.2);
  cairo_set_source_surface(p.cr(), egg.surface(), -FieldItemArtist::eggWidth / 2.0,
                           -FieldItemArtist::eggHeight);
  cairo_paint(p.cr());
  p.restore();
  drawMonster(p, 3, 0, 140, 930, 1.3, false);
  drawMonster(p, 26, 2, 500, 940, 1.3, true);
  drawMonster(p, 1, 4, 230, 1010, 1.2, false);
  drawMonster(p, 13, 6, 420, 1020, 1.2, true);
  return img;
}

Image BackdropArtist::banner() {
  Image img(480, 150);
  Painter p(img);
  p.roundRect(4, 4, 472, 142, 30);
  p.verticalGradient(4, 146, Color::rgb(140, 235, 225), Color::rgb(255, 246, 214), true);
  p.stroke(style::ink(), 4);
  logo(p, 290, 72, 64);
  drawMonster(p, 3, 0, 70, 142, 0.62, false);
  drawMonster(p, 1, 0, 424, 142, 0.62, true);
  const Image egg = FieldItemArtist::egg(2, 1);
  p.save();
  p.translate(140, 142);
  p.scale(0.7, 0.7);
  cairo_set_source_surface(p.cr(), egg.surface(), -FieldItemArtist::eggWidth / 2.0,
                           -FieldItemArtist::eggHeight);
  cairo_paint(p.cr());
  p.restore();
  return img;
}
