/*
 * Draws a perfume bottle whose look follows entirely from its number, so the same number gives the
 * same picture. The number picks a glass shape, a cap, a hue, a liquid level and an ornament by
 * simple arithmetic. Painting runs from back to front: neck, glass, liquid clipped to the glass,
 * outline, ornament, cap. The shape and cap helpers share the bottle's fixed coordinates, centred
 * on half the image width.
 */
#include "PerfumeArtist.h"

#include <cmath>
#include <numbers>

#include "Painter.h"
#include "Style.h"

namespace {

constexpr double pi = std::numbers::pi;

// bottle() casts a remainder to these two enums, so the order here decides which number gets which
// look, and the counts must match its % 9 and % 6.
enum class Shape { Flask, Square, Heart, Slim, Drop, Hexagon, Wide, Bell, Apple };
enum class Cap { Ball, Gem, Crown, Atomizer, Tower, Flower };

// Only adds the outline to the current path, which must be empty beforehand; the caller decides
// whether to fill, clip or stroke it. The shapes stand on or just above y 108, so the bottles
// share a base line.
void bodyPath(Painter& p, Shape s) {
  cairo_t* cr = p.cr();
  const double cx = PerfumeArtist::width / 2.0;
  const double bottom = 108;
  switch (s) {
    case Shape::Flask:
      p.ellipse(cx, 78, 34, 30);
      break;
    case Shape::Square:
      p.roundRect(cx - 32, 46, 64, 62, 12);
      break;
    case Shape::Heart:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx, bottom);
      cairo_curve_to(cr, cx - 52, 80, cx - 34, 30, cx, 56);
      cairo_curve_to(cr, cx + 34, 30, cx + 52, 80, cx, bottom);
      cairo_close_path(cr);
      break;
    case Shape::Slim:
      p.roundRect(cx - 20, 42, 40, 66, 14);
      break;
    case Shape::Drop:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx, 42);
      cairo_curve_to(cr, cx + 18, 62, cx + 36, 76, cx + 34, 88);
      cairo_curve_to(cr, cx + 32, 112, cx - 32, 112, cx - 34, 88);
      cairo_curve_to(cr, cx - 36, 76, cx - 18, 62, cx, 42);
      cairo_close_path(cr);
      break;
    case Shape::Hexagon: {
      std::vector<Point> v;
      for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the very top and bottom, y 46 and 108, with
        // upright sides between them.
        const double a = pi / 6 + i * pi / 3;
        v.push_back({cx + std::cos(a) * 36, 77 + std::sin(a) * 31});
      }
      p.polygon(v);
      break;
    }
    case Shape::Wide:
      p.roundRect(cx - 38, 62, 76, 46, 20);
      break;
    case Shape::Bell:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx - 12, 44);
      cairo_line_to(cr, cx + 12, 44);
      cairo_curve_to(cr, cx + 20, 70, cx + 38, 86, cx + 36, bottom);
      cairo_line_to(cr, cx - 36, bottom);
      cairo_curve_to(cr, cx - 38, 86, cx - 20, 70, cx - 12, 44);
      cairo_close_path(cr);
      break;
    case Shape::Apple:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, cx, 56);
      cairo_curve_to(cr, cx + 24, 40, cx + 44, 66, cx + 34, 90);
      cairo_curve_to(cr, cx + 26, 110, cx + 8, 108, cx, 104);
      cairo_curve_to(cr, cx - 8, 108, cx - 26, 110, cx - 34, 90);
      cairo_curve_to(cr, cx - 44, 66, cx - 24, 40, cx, 56);
      cairo_close_path(cr);
      break;
  }
}

// Paints around the centre line above the glass. The lowest edge of each cap reaches y 34 or
// further down, past the top of the neck at 32, so no gap shows between them.
void paintCap(Painter& p, Cap cap, const Color& c) {
  const double cx = PerfumeArtist::width / 2.0;
  const Color ink = style::ink();
  cairo_t* cr = p.cr();
  switch (cap) {
    case Cap::Ball:
      p.ellipse(cx, 22, 16, 16);
      p.fillOutline(c, ink, style::line);
      p.ellipse(cx - 5, 17, 5, 4);
      p.fill(style::white().withAlpha(0.7));
      break;
    case Cap::Gem:
      p.polygon({{cx - 16, 26}, {cx - 9, 8}, {cx + 9, 8}, {cx + 16, 26}, {cx, 40}});
      p.fillOutline(c, ink, style::line);
      cairo_move_to(cr, cx - 16, 26);
      cairo_line_to(cr, cx + 16, 26);
      cairo_move_to(cr, cx, 8);
      cairo_line_to(cr, cx, 40);
      p.stroke(ink.withAlpha(0.5), 1.5);
      break;
    case Cap::Crown:
      p.polygon({{cx - 17, 34},
                 {cx - 19, 12},
                 {cx - 8, 22},
                 {cx, 6},
                 {cx + 8, 22},
                 {cx + 19, 12},
                 {cx + 17, 34}});
      // The metal stays gold for this cap; the bottle's own cap colour shows only in the jewel.
      p.fillOutline(style::gold(), ink, style::line);
      p.ellipse(cx, 26, 4, 4);
      p.fill(c);
      break;
    case Cap::Atomizer:
      cairo_move_to(cr, cx + 8, 26);
      cairo_curve_to(cr, cx + 26, 26, cx + 30, 16, cx + 32, 10);
      // Stroking the same path twice makes a tube: 5 units of ink under 2.5 of grey leave 1.25 of
      // ink on each side. The bulb and the collar then cover its ends.
      p.stroke(ink, 5, true);
      p.stroke(Color::rgb(200, 200, 210), 2.5);
      p.ellipse(cx + 32, 10, 8, 8);
      p.fillOutline(c, ink, style::line);
      p.roundRect(cx - 10, 18, 20, 20, 5);
      p.fillOutline(style::gold(), ink, style::line);
      break;
    case Cap::Tower:
      p.roundRect(cx - 12, 6, 24, 34, 6);
      p.fillOutline(c, ink, style::line);
      p.roundRect(cx - 12, 28, 24, 8, 2);
      p.fill(style::gold());
      break;
    case Cap::Flower:
      for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart, the first pointing up. They overlap, and the gold centre
        // painted last hides where they meet.
        const double a = i * 2 * pi / 5 - pi / 2;
        p.ellipse(cx + std::cos(a) * 10, 22 + std::sin(a) * 10, 8, 8);
        p.fillOutline(c, ink, 2.4);
      }
      p.ellipse(cx, 22, 6, 6);
      p.fillOutline(style::gold(), ink, 2);
      break;
  }
}

}  // namespace

Image PerfumeArtist::bottle(int n) {
  Image img(width, height);
  Painter p(img);
  // Numbers count from 1; a 0 would make i negative and the remainder no valid shape.
  const int i = n - 1;
  const Shape shape = static_cast<Shape>(i % 9);
  // i * 2 alone would reach only the even caps. Adding i / 9 moves the second round of shapes to
  // the odd ones: bottle 1 is a flask with cap 0 (Ball), bottle 10 a flask with 19 % 6 = 1 (Gem).
  const Cap cap = static_cast<Cap>((i * 2 + i / 9) % 6);
  // Each bottle turns the hue by 137.508 degrees, which keeps neighbours far apart: bottle 1 has
  // 300, bottle 2 has 77.508.
  const double hue = std::fmod(i * 137.508 + 300, 360.0);
  const Color liquid = Color::hsv(hue, 0.55, 0.95);
  const Color capColor = Color::hsv(hue + 40, 0.5, 0.9);
  const Color ink = style::ink();
  const double cx = width / 2.0;

  // Neck, then the glass body with its liquid, then the cap on top.
  p.roundRect(cx - 9, 32, 18, 18, 3);
  p.fillOutline(Color::rgb(236, 246, 250), ink, style::line);
  bodyPath(p, shape);
  // Keeps the path so that the clip below takes exactly the same glass shape.
  p.fill(liquid.lighter(0.72), true);
  p.save();
  p.clip();
  // The liquid's surface lies at y 60, 66 or 72, and i also shifts the phase of the ripple. The
  // polygon spans the whole image width because the clip trims it to the glass.
  const double level = 60 + (i % 3) * 6;
  cairo_move_to(p.cr(), 0, level);
  for (int x = 0; x <= width; x += 4) {
    cairo_line_to(p.cr(), x, level + 2.5 * std::sin(x * 0.2 + i));
  }
  cairo_line_to(p.cr(), width, height);
  cairo_line_to(p.cr(), 0, height);
  cairo_close_path(p.cr());
  p.fill(liquid);
  p.ellipse(cx - 16, 70, 5, 14);
  p.fill(style::white().withAlpha(0.75));
  p.ellipse(cx + 12, 96, 8, 4);
  p.fill(liquid.darker(0.2).withAlpha(0.6));
  // A cairo clip can only shrink, so restoring the saved state is the way to lift it. The outline
  // comes afterwards, since the clip would cut off its outer half, and needs a new path because
  // clipping used up the first.
  p.restore();
  bodyPath(p, shape);
  p.stroke(ink, style::line);
  // A ribbon on the neck for every third bottle, a sparkle on the others.
  if (i % 3 == 1) {
    p.polygon({{cx, 44}, {cx - 14, 37}, {cx - 14, 51}});
    p.fillOutline(style::red(), ink, 2);
    p.polygon({{cx, 44}, {cx + 14, 37}, {cx + 14, 51}});
    p.fillOutline(style::red(), ink, 2);
  } else {
    p.star(cx + 22, 60, 7, 2.5, 4, 0);
    p.fill(style::white());
  }
  paintCap(p, cap, capColor);
  return img;
}
