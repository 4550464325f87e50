/*
 * Draws the coins, eggs, puff and shadow, each into a new image of its own. Rank sets the colours,
 * size and markings of coins and eggs, while frame selects a step of the turning, rocking or
 * bursting motion. Whole and broken eggs use the same size formulas, colours and eggMarks, so one
 * can replace the other in place. Shapes are painted back to front, and eggMarks relies on its
 * caller having clipped to the shell.
 */
#include "FieldItemArtist.h"

#include <cmath>
#include <numbers>

#include "Painter.h"
#include "Style.h"

namespace {

constexpr double pi = std::numbers::pi;

struct Metal {
  Color face;
  Color rim;
  Color shine;
};

// Any rank other than 2 or 3 gets the default metal; eggOf falls back in the same way.
Metal metalOf(int rank) {
  switch (rank) {
    case 2:
      return {Color::rgb(214, 224, 236), Color::rgb(150, 164, 184), Color::rgb(255, 255, 255)};
    case 3:
      return {Color::rgb(255, 212, 64), Color::rgb(222, 150, 20), Color::rgb(255, 248, 190)};
    default:
      return {Color::rgb(222, 146, 88), Color::rgb(170, 96, 50), Color::rgb(255, 206, 160)};
  }
}

struct EggLook {
  Color shell;
  Color mark;
};

EggLook eggOf(int rank) {
  switch (rank) {
    case 2:
      return {Color::rgb(200, 232, 255), Color::rgb(90, 150, 230)};
    case 3:
      return {Color::rgb(255, 226, 120), Color::rgb(236, 96, 140)};
    default:
      return {Color::rgb(255, 246, 226), Color::rgb(120, 200, 120)};
  }
}

void eggPath(Painter& p, double cx, double bottom, double w, double h) {
  cairo_t* cr = p.cr();
  const double top = bottom - h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + w * 0.62, top, cx + w * 0.55, bottom, cx, bottom);
  cairo_curve_to(cr, cx - w * 0.55, bottom, cx - w * 0.62, top, cx, top);
  cairo_close_path(cr);
}

// Positions are fractions of w and h measured up from the bottom. The zigzag of rank 2 runs from
// cx - w to cx + w / 2, past the shell on both sides, so without the caller's clip it would stick
// out.
void eggMarks(Painter& p, int rank, double cx, double bottom, double w, double h, const Color& c) {
  cairo_t* cr = p.cr();
  if (rank == 1) {
    const double spots[4][3] = {
        {-0.2, 0.35, 6}, {0.18, 0.55, 5}, {-0.05, 0.72, 4}, {0.22, 0.28, 4}};
    for (const auto& s : spots) {
      p.ellipse(cx + s[0] * w, bottom - s[1] * h, s[2], s[2] * 0.9);
      p.fill(c);
    }
  } else if (rank == 2) {
    cairo_move_to(cr, cx - w, bottom - h * 0.42);
    for (int i = 0; i <= 8; ++i) {
      cairo_line_to(cr, cx - w / 2 + i * w / 8.0, bottom - h * (i % 2 == 0 ? 0.38 : 0.5));
    }
    p.stroke(c, 5);
  } else {
    p.star(cx, bottom - h * 0.45, h * 0.16, h * 0.07, 5, 0);
    p.fill(c);
    p.star(cx - w * 0.25, bottom - h * 0.72, 5, 2.2, 5, 0.3);
    p.fill(Color::rgb(255, 255, 255));
    p.star(cx + w * 0.26, bottom - h * 0.25, 4, 1.8, 5, 0.2);
    p.fill(Color::rgb(255, 255, 255));
  }
}

}  // namespace

Image FieldItemArtist::coin(int rank, int frame) {
  Image img(coinSize, coinSize);
  Painter p(img);
  const Metal m = metalOf(rank);
  // Radii are 28, 32 and 36 for ranks 1 to 3; cy follows r, so every size stands 4 pixels above
  // the bottom edge.
  const double r = 24 + rank * 4;
  const double cx = coinSize / 2.0;
  const double cy = coinSize - r - 4;
  // Turning: full face, three-quarter, edge-on, three-quarter from behind.
  const double widths[4] = {1.0, 0.55, 0.14, 0.55};
  const double k = widths[frame % 4];
  const Color ink = style::ink();
  // Edge-on, a rank 1 face would be only 2 * 28 * 0.14 = 7.8 pixels wide, so a plain bar replaces
  // it and the emblem and shine are left out.
  if (k < 0.3) {
    p.roundRect(cx - 5, cy - r, 10, 2 * r, 5);
    p.fillOutline(m.rim, ink, style::line);
    return img;
  }
  // The edge shows as a thicker rim on the side turning away.
  p.ellipse(cx + (1 - k) * 5 * (frame == 3 ? -1 : 1), cy, r * k, r);
  p.fillOutline(m.rim, ink, style::line);
  // At k = 0.55 the rim behind sits 2.25 pixels to the side; at k = 1 this face covers it
  // completely.
  p.ellipse(cx, cy, r * k, r);
  p.fillOutline(m.face, ink, style::line);
  p.ellipse(cx, cy, r * k * 0.72, r * 0.72);
  p.stroke(m.rim, 3);
  p.save();
  p.translate(cx, cy);
  // Narrows the emblem by the same factor as the face. It is filled, not stroked, so no line width
  // gets distorted.
  p.scale(k, 1);
  if (frame == 3) {
    // The back shows a plain ring, so the spin reads.
    p.ellipse(0, 0, r * 0.3, r * 0.3);
    p.fill(m.rim);
  } else {
    p.star(0, 1, r * 0.42, r * 0.19, 5, 0);
    p.fill(m.rim);
  }
  p.restore();
  p.ellipse(cx - r * k * 0.4, cy - r * 0.45, r * k * 0.16, r * 0.22);
  p.fill(m.shine.withAlpha(0.85));
  return img;
}

Image FieldItemArtist::egg(int rank, int frame) {
  Image img(eggWidth, eggHeight);
  Painter p(img);
  const EggLook look = eggOf(rank);
  const double w = 50 + rank * 5;
  const double h = 64 + rank * 6;
  const double angles[4] = {0, 0.16, 0, -0.16};
  const double bottom = eggHeight - 3;
  p.save();
  // The origin moves to the egg's foot, so the rotation rocks it about the point it stands on, by
  // 0.16 radians or about 9 degrees; upward is negative y from here.
  p.translate(eggWidth / 2.0, bottom);
  p.rotate(angles[frame % 4]);
  eggPath(p, 0, 0, w, h);
  p.fill(look.shell, true);
  p.save();
  // Clipping uses up the path kept by the fill. The outline therefore needs eggPath again, and
  // comes after restore, since the clip would cut off the outer half of its line.
  p.clip();
  eggMarks(p, rank, 0, 0, w, h, look.mark);
  p.ellipse(-w * 0.5, -h * 0.3, w * 0.25, h * 0.6);
  p.fill(look.shell.darker(0.12).withAlpha(0.6));
  p.restore();
  eggPath(p, 0, 0, w, h);
  p.stroke(style::ink(), style::line);
  p.ellipse(w * 0.16, -h * 0.72, w * 0.09, h * 0.1);
  p.fill(Color::rgb(255, 255, 255, 0.8));
  p.restore();
  return img;
}

Image FieldItemArtist::brokenEgg(int rank) {
  Image img(eggWidth, eggHeight);
  Painter p(img);
  const EggLook look = eggOf(rank);
  const double w = 50 + rank * 5;
  const double h = 64 + rank * 6;
  const double cx = eggWidth / 2.0;
  const double bottom = eggHeight - 3;
  const double crack = bottom - h * 0.5;
  cairo_t* cr = p.cr();

  // Lower shell with a jagged rim.
  auto lower = [&]() {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w * 0.49, crack);
    // Odd steps rise 9 pixels. Step 8 is even, so the rim ends level at cx + w * 0.49, where the
    // curve round the bottom takes over.
    for (int i = 1; i <= 8; ++i) {
      cairo_line_to(cr, cx - w * 0.49 + i * w * 0.98 / 8, crack + (i % 2 == 0 ? 0 : -9));
    }
    cairo_curve_to(cr, cx + w * 0.5, crack + h * 0.35, cx + w * 0.3, bottom, cx, bottom);
    cairo_curve_to(cr, cx - w * 0.3, bottom, cx - w * 0.5, crack + h * 0.35, cx - w * 0.49, crack);
    cairo_close_path(cr);
  };
  // The dark inside first, then the shell.
  p.ellipse(cx, crack - 2, w * 0.46, 7);
  p.fillOutline(look.shell.darker(0.45), style::ink(), style::line);
  lower();
  p.fill(look.shell, true);
  p.save();
  p.clip();
  eggMarks(p, rank, cx, bottom, w, h, look.mark);
  p.restore();
  lower();
  p.stroke(style::ink(), style::line);

  // The cap lies tipped over at the side.
  p.save();
  p.translate(cx + w * 0.36, crack - h * 0.26);
  // Drawn about the middle of its open edge, the cap tips clockwise by about 40 degrees.
  p.rotate(0.7);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -w * 0.4, 0);
  cairo_curve_to(cr, -w * 0.4, -h * 0.42, w * 0.4, -h * 0.42, w * 0.4, 0);
  for (int i = 1; i <= 6; ++i) {
    cairo_line_to(cr, w * 0.4 - i * w * 0.8 / 6, (i % 2 == 0 ? 0 : 7));
  }
  cairo_close_path(cr);
  p.fillOutline(look.shell, style::ink(), style::line);
  p.restore();
  p.star(cx - w * 0.45, crack - h * 0.3, 7, 2.6, 4, 0);
  p.fill(style::gold(), true);
  p.stroke(style::ink(), 1.5);
  return img;
}

Image FieldItemArtist::puff(int frame) {
  Image img(puffWidth, puffHeight);
  Painter p(img);
  const double t = frame / 7.0;
  // Growth is quick at first and then slows, from 0.55 at frame 0 to 1.1 at frame 7. Fading starts
  // at frame 5 with 0.76 and reaches 0.28 at frame 7.
  const double grow = 0.55 + 0.55 * std::sin(t * pi * 0.5);
  const double fade = frame < 5 ? 1.0 : 1.0 - (frame - 4) * 0.24;
  const double cx = puffWidth / 2.0;
  const double cy = puffHeight - 62;
  const double blobs[7][3] = {{0, 0, 30},    {-30, 12, 22}, {30, 10, 24}, {-18, -24, 22},
                              {20, -26, 24}, {0, 26, 22},   {-2, -40, 16}};
  // The group lets the finished puff fade as one picture; fading each blob separately would show
  // the overlaps.
  cairo_push_group(p.cr());
  // All outlines come first, then the fills cover their inner parts, leaving one contour round the
  // whole cloud.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 7; ++i) {
      const double a = frame * 0.35 + i;
      const double x = cx + blobs[i][0] * grow + std::cos(a) * 2;
      const double y = cy + blobs[i][1] * grow + std::sin(a) * 2;
      const double r = blobs[i][2] * grow;
      p.ellipse(x, y, r, r);
      if (pass == 0) {
        p.stroke(style::ink(), 6);
      } else {
        p.fill(i % 2 == 0 ? Color::rgb(250, 250, 250) : Color::rgb(232, 232, 240));
      }
    }
  }
  // Small wisps fly out as the puff bursts.
  for (int i = 0; i < 6; ++i) {
    const double a = i * pi / 3 + 0.3;
    // From frame 0 to 7 the wisps move out from 34 to 56 pixels and shrink from radius 7 to 2.8.
    const double d = 34 + 22 * t;
    const double r = 7 * (1 - t * 0.6);
    p.ellipse(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, r, r);
    p.fillOutline(Color::rgb(245, 245, 250), style::ink(), 2.5);
  }
  cairo_pop_group_to_source(p.cr());
  cairo_paint_with_alpha(p.cr(), fade);
  return img;
}

Image FieldItemArtist::shadow() {
  Image img(120, 28);
  Painter p(img);
  p.ellipse(60, 14, 56, 12);
  p.fill(Color::rgb(30, 40, 20, 0.28));
  // The second ellipse deepens the middle to an alpha of 0.28 + 0.12 * 0.72, about 0.37, leaving a
  // lighter border.
  p.ellipse(60, 14, 40, 8);
  p.fill(Color::rgb(30, 40, 20, 0.12));
  return img;
}
