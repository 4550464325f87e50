/*
 * Paints a rounded gradient tile and puts one pictogram on it, looked up by name in a table of
 * drawing functions. The table is built on first use and shared by later calls. Each function gets
 * the painter and a main colour, and draws in the tile's own coordinates, 112 units wide with the
 * middle at 56. Parts are painted from back to front, so later ones hide the joints of earlier
 * ones.
 */
#include "SisterAppArtist.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "Painter.h"
#include "Style.h"

namespace {

constexpr double pi = std::numbers::pi;
using Draw = std::function<void(Painter&, const Color&)>;

// Kept at namespace scope so that the drawing functions below can use them without capturing
// anything.
const Color ink = style::ink();
const Color white = style::white();

void outline(Painter& p, const Color& c) {
  p.fillOutline(c, ink, 3);
}

// Functions that begin with a bare cairo_move_to rely on an empty current path, so whatever is
// painted before them must consume its own. A new pictogram needs only a new entry; its key is the
// name that icon() looks up.
const std::map<std::string, Draw>& symbols() {
  static const std::map<std::string, Draw> table = {
      {"fish",
       [](Painter& p, const Color& c) {
         // The tail's tip at x 30 lies inside the body, whose left edge is 28, so the two look
         // joined.
         p.polygon({{30, 56}, {16, 40}, {16, 72}});
         outline(p, c);
         p.ellipse(60, 56, 32, 22);
         outline(p, c);
         p.ellipse(74, 50, 5, 5);
         p.fill(ink);
       }},
      {"cake",
       [](Painter& p, const Color& c) {
         p.roundRect(24, 52, 64, 38, 6);
         outline(p, c);
         // The icing has the same corner and width as the cake and covers its top 12 units.
         p.roundRect(24, 52, 64, 12, 6);
         outline(p, white);
         p.ellipse(56, 40, 9, 9);
         outline(p, style::red());
       }},
      {"flower",
       [](Painter& p, const Color& c) {
         for (int i = 0; i < 6; ++i) {
           // Petals sit 60 degrees apart and 20 units out. With a radius of 14 they overlap, and
           // they end 6 units from the middle, where the centre of radius 13 covers them.
           const double a = i * pi / 3;
           p.ellipse(56 + std::cos(a) * 20, 56 + std::sin(a) * 20, 14, 14);
           outline(p, c);
         }
         p.ellipse(56, 56, 13, 13);
         outline(p, style::gold());
       }},
      {"rocket",
       [](Painter& p, const Color& c) {
         p.polygon({{40, 80}, {28, 92}, {40, 66}});
         outline(p, style::red());
         p.polygon({{72, 80}, {84, 92}, {72, 66}});
         outline(p, style::red());
         // The curve runs level through the nose at (56, 16), because its neighbours there share y
         // 40; that rounds the tip. The hull also covers the inner edges of the fins.
         p.smoothClosed({{56, 16}, {72, 40}, {72, 84}, {40, 84}, {40, 40}});
         outline(p, c);
         p.ellipse(56, 50, 8, 8);
         outline(p, style::sky());
       }},
      {"cat",
       [](Painter& p, const Color& c) {
         // Ears come before the head, which hides their lower corners.
         p.polygon({{26, 48}, {30, 18}, {50, 36}});
         outline(p, c);
         p.polygon({{86, 48}, {82, 18}, {62, 36}});
         outline(p, c);
         p.ellipse(56, 60, 34, 28);
         outline(p, c);
         p.ellipse(44, 58, 4, 5);
         p.fill(ink);
         p.ellipse(68, 58, 4, 5);
         p.fill(ink);
         cairo_move_to(p.cr(), 50, 70);
         cairo_curve_to(p.cr(), 52, 74, 56, 74, 56, 70);
         cairo_curve_to(p.cr(), 56, 74, 60, 74, 62, 70);
         p.stroke(ink, 2.5);
       }},
      {"ghost",
       [](Painter& p, const Color& c) {
         cairo_t* cr = p.cr();
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 28, 90);
         cairo_curve_to(cr, 24, 30, 88, 30, 84, 90);
         for (int i = 1; i <= 4; ++i) {
           // Walks the hem from right to left: (70, 80), (56, 90), (42, 80), (28, 90). The last
           // point is where the path began, so closing it adds no extra edge.
           cairo_line_to(cr, 84 - i * 14, (i % 2 == 0) ? 90 : 80);
         }
         cairo_close_path(cr);
         outline(p, c);
         p.ellipse(46, 56, 5, 7);
         p.fill(ink);
         p.ellipse(66, 56, 5, 7);
         p.fill(ink);
       }},
      {"drop",
       [](Painter& p, const Color& c) {
         cairo_t* cr = p.cr();
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 56, 16);
         cairo_curve_to(cr, 70, 40, 86, 56, 84, 72);
         cairo_curve_to(cr, 82, 100, 30, 100, 28, 72);
         cairo_curve_to(cr, 26, 56, 42, 40, 56, 16);
         cairo_close_path(cr);
         outline(p, c);
         p.ellipse(44, 66, 5, 10);
         p.fill(white.withAlpha(0.7));
       }},
      {"star",
       [](Painter& p, const Color& c) {
         p.star(56, 58, 38, 16, 5, 0);
         outline(p, c);
       }},
      {"mushroom",
       [](Painter& p, const Color& c) {
         p.roundRect(44, 52, 24, 38, 8);
         outline(p, style::cream());
         cairo_t* cr = p.cr();
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 18, 60);
         cairo_curve_to(cr, 18, 10, 94, 10, 94, 60);
         cairo_close_path(cr);
         outline(p, c);
         p.ellipse(42, 40, 7, 6);
         p.fill(white);
         p.ellipse(68, 34, 6, 5);
         p.fill(white);
       }},
      {"dice",
       [](Painter& p, const Color& c) {
         p.roundRect(24, 24, 64, 64, 14);
         outline(p, c);
         const double dots[5][2] = {{40, 40}, {72, 40}, {56, 56}, {40, 72}, {72, 72}};
         for (const auto& d : dots) {
           p.ellipse(d[0], d[1], 6, 6);
           p.fill(ink);
         }
       }},
      {"cloud",
       [](Painter& p, const Color& c) {
         const double parts[4][3] = {{40, 64, 18}, {72, 64, 18}, {56, 50, 22}, {56, 70, 18}};
         // All circles are stroked before any is filled, so the fills wipe out the lines inside
         // the cloud and only its outer contour stays. They also hide the inner half of the 6-unit
         // stroke, leaving 3, the width outline() uses.
         for (int pass = 0; pass < 2; ++pass) {
           for (const auto& b : parts) {
             p.ellipse(b[0], b[1], b[2], b[2]);
             if (pass == 0) {
               p.stroke(ink, 6);
             } else {
               p.fill(c);
             }
           }
         }
       }},
      {"cup",
       [](Painter& p, const Color& c) {
         p.ellipse(82, 60, 12, 12);
         // The handle is a ring of ink with a narrower ring of colour on top, leaving 2.5 units of
         // ink on either side. The cup painted next hides its left part.
         p.stroke(ink, 9, true);
         p.stroke(c, 4);
         cairo_t* cr = p.cr();
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 24, 44);
         cairo_line_to(cr, 84, 44);
         cairo_curve_to(cr, 84, 96, 24, 96, 24, 44);
         cairo_close_path(cr);
         outline(p, c);
         // Spans x 24 to 84, exactly the rim of the cup, so the drink seems to fill it.
         p.ellipse(54, 44, 30, 6);
         outline(p, Color::rgb(170, 110, 60));
       }},
      {"bell",
       [](Painter& p, const Color& c) {
         // The clapper goes first; the bell covers its upper part and leaves the piece below the
         // rim at y 84.
         p.ellipse(56, 88, 9, 9);
         outline(p, style::gold());
         cairo_t* cr = p.cr();
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 22, 84);
         cairo_curve_to(cr, 36, 76, 30, 22, 56, 22);
         cairo_curve_to(cr, 82, 22, 76, 76, 90, 84);
         cairo_close_path(cr);
         outline(p, c);
       }},
      {"gem",
       [](Painter& p, const Color& c) {
         p.polygon({{24, 44}, {40, 24}, {72, 24}, {88, 44}, {56, 92}});
         outline(p, c);
         cairo_move_to(p.cr(), 24, 44);
         cairo_line_to(p.cr(), 88, 44);
         p.stroke(ink, 2);
         p.polygon({{44, 30}, {56, 44}, {36, 44}});
         p.fill(white.withAlpha(0.6));
       }},
      {"leaf",
       [](Painter& p, const Color& c) {
         p.smoothClosed({{24, 88}, {30, 48}, {60, 24}, {90, 20}, {84, 56}, {56, 84}});
         outline(p, c);
         cairo_move_to(p.cr(), 26, 88);
         cairo_curve_to(p.cr(), 44, 66, 62, 46, 80, 30);
         p.stroke(ink, 2.5);
       }},
      {"house",
       [](Painter& p, const Color& c) {
         p.roundRect(30, 52, 52, 40, 4);
         outline(p, style::cream());
         p.polygon({{20, 56}, {56, 22}, {92, 56}});
         outline(p, c);
         // The door ends at y 92, level with the foot of the wall (52 + 40).
         p.roundRect(49, 66, 14, 26, 3);
         outline(p, Color::rgb(170, 110, 60));
       }},
      {"note",
       [](Painter& p, const Color& c) {
         cairo_move_to(p.cr(), 46, 80);
         cairo_line_to(p.cr(), 46, 28);
         cairo_line_to(p.cr(), 80, 20);
         cairo_line_to(p.cr(), 80, 72);
         // Both stems and the beam are one open path, so the corners get round joins. The note
         // heads are painted later to cover the lower ends of the stems.
         p.stroke(ink, 6);
         p.ellipse(38, 80, 12, 9);
         outline(p, c);
         p.ellipse(72, 72, 12, 9);
         outline(p, c);
       }},
      {"sun",
       [](Painter& p, const Color& c) {
         for (int i = 0; i < 8; ++i) {
           const double a = i * pi / 4;
           // The eight rays collect in one path and are stroked together. They start at radius 30;
           // after the round caps (2.5) and half the disc's outline (1.5), a gap of 2 units
           // remains round the disc of radius 24.
           cairo_move_to(p.cr(), 56 + std::cos(a) * 30, 56 + std::sin(a) * 30);
           cairo_line_to(p.cr(), 56 + std::cos(a) * 42, 56 + std::sin(a) * 42);
         }
         p.stroke(ink, 5);
         p.ellipse(56, 56, 24, 24);
         outline(p, c);
       }},
      {"key",
       [](Painter& p, const Color& c) {
         p.roundRect(50, 40, 12, 54, 4);
         outline(p, c);
         p.roundRect(62, 70, 14, 8, 2);
         outline(p, c);
         p.roundRect(62, 82, 10, 8, 2);
         outline(p, c);
         // The round bow reaches down to y 52 and hides the top of the shaft, which starts at 40.
         p.ellipse(56, 34, 18, 18);
         outline(p, c);
         p.ellipse(56, 34, 7, 7);
         outline(p, white);
       }},
      {"heart",
       [](Painter& p, const Color& c) {
         // At size 70 the notch falls at y 37 and the tip at 89.5, which centres the heart roughly
         // on the tile.
         p.heart(56, 58, 70);
         outline(p, c);
       }},
      {"crown",
       [](Painter& p, const Color& c) {
         p.polygon({{22, 84}, {18, 34}, {40, 56}, {56, 24}, {72, 56}, {94, 34}, {90, 84}});
         outline(p, c);
         p.ellipse(56, 68, 7, 7);
         outline(p, style::red());
       }},
      {"bolt",
       [](Painter& p, const Color& c) {
         p.polygon({{64, 14}, {30, 62}, {52, 62}, {44, 98}, {82, 46}, {60, 46}});
         outline(p, c);
       }},
      {"ball",
       [](Painter& p, const Color& c) {
         p.ellipse(56, 56, 36, 36);
         outline(p, c);
         cairo_move_to(p.cr(), 22, 50);
         cairo_curve_to(p.cr(), 40, 66, 72, 66, 90, 50);
         p.stroke(white, 6);
         p.ellipse(42, 40, 7, 5);
         p.fill(white.withAlpha(0.7));
       }},
      {"umbrella",
       [](Painter& p, const Color& c) {
         cairo_move_to(p.cr(), 56, 48);
         cairo_line_to(p.cr(), 56, 84);
         cairo_curve_to(p.cr(), 56, 94, 70, 94, 70, 84);
         p.stroke(ink, 5);
         cairo_t* cr = p.cr();
         cairo_new_sub_path(cr);
         // The canopy's arch comes first, then three scallops back along the hem, 28, 24 and 28
         // units wide. It is painted over the top end of the stick.
         cairo_move_to(cr, 16, 56);
         cairo_curve_to(cr, 20, 10, 92, 10, 96, 56);
         cairo_curve_to(cr, 84, 48, 76, 48, 68, 56);
         cairo_curve_to(cr, 62, 48, 50, 48, 44, 56);
         cairo_curve_to(cr, 36, 48, 28, 48, 16, 56);
         cairo_close_path(cr);
         outline(p, c);
       }},
  };
  return table;
}

}  // namespace

Image SisterAppArtist::icon(const std::string& symbol, double hue) {
  const auto it = symbols().find(symbol);
  // Leaves before any image or painter is made, so callers have to be ready for a picture without
  // pixels.
  if (it == symbols().end()) {
    return Image(0, 0);
  }
  Image img(size, size);
  Painter p(img);
  // The inset of 3 leaves room for the border: half of its 3.5 lies outside the path, so it ends
  // 1.25 units from the image edge and isn't cut off.
  p.roundRect(3, 3, size - 6, size - 6, 24);
  p.verticalGradient(3, size - 3, Color::hsv(hue, 0.35, 1.0), Color::hsv(hue, 0.55, 0.9), true);
  p.stroke(ink, 3.5);
  // The pictogram takes the opposite hue so that it stands out from its tile: hue 30 gives 210.
  // The sum isn't wrapped here, so a hue of 180 or more passes 360 or reaches it.
  it->second(p, Color::hsv(hue + 180, 0.55, 0.98));
  return img;
}
