/*
 * Builds shapes as cairo paths on one image's context and then paints them. Path builders append
 * to the current path, so nothing shows until a fill or stroke, and a path left unconsumed would
 * be painted along with the next shape. Coordinates grow to the right and down, so an angle of -pi
 * / 2 points up.
 */
#include "Painter.h"

#include <cmath>
#include <numbers>

Painter::Painter(Image& image) : cr_(cairo_create(image.surface())) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Painter::~Painter() {
  cairo_destroy(cr_);
}

void Painter::roundRect(double x, double y, double w, double h, double r) {
  const double pi = std::numbers::pi;
  // Caps r at half the shorter side so that opposite corners can't overlap: a 64 x 12 bar takes 6
  // at most. Cairo adds the straight edges between the arcs by itself.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr_);
}

void Painter::topRoundRect(double x, double y, double w, double h, double r) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
  cairo_line_to(cr_, x + w, y + h);
  cairo_line_to(cr_, x, y + h);
  cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr_);
}

void Painter::ellipse(double cx, double cy, double rx, double ry) {
  // Scales a unit circle, then restores the matrix before any stroke, or the line would be
  // stretched with the shape. The path survives the restore. Neither radius may be 0, since cairo
  // rejects a matrix that can't be inverted.
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr_);
  cairo_restore(cr_);
}

void Painter::polygon(const std::vector<Point>& points) {
  if (points.empty()) {
    return;
  }
  cairo_new_sub_path(cr_);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) {
    cairo_line_to(cr_, points[i].x, points[i].y);
  }
  cairo_close_path(cr_);
}

void Painter::smoothClosed(const std::vector<Point>& p) {
  const size_t n = p.size();
  if (n < 3) {
    polygon(p);
    return;
  }
  cairo_new_sub_path(cr_);
  cairo_move_to(cr_, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // The indices wrap round the ring, and adding n first keeps i - 1 from underflowing at i = 0.
    // Each control point lies a sixth of the chord between a point's two neighbours away from it,
    // so pieces meet without a kink.
    const Point& p0 = p[(i + n - 1) % n];
    const Point& p1 = p[i];
    const Point& p2 = p[(i + 1) % n];
    const Point& p3 = p[(i + 2) % n];
    cairo_curve_to(cr_, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                   p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr_);
}

void Painter::star(double cx, double cy, double outer, double inner, int points, double rotation) {
  std::vector<Point> v;
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between outer and inner radius, pi / points apart: 5 points give 10
    // corners at 36 degrees, the first straight up when rotation is 0.
    const double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  polygon(v);
}

void Painter::heart(double cx, double cy, double s) {
  cairo_new_sub_path(cr_);
  cairo_move_to(cr_, cx, cy + s * 0.45);
  cairo_curve_to(cr_, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
  cairo_curve_to(cr_, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
  cairo_close_path(cr_);
}

void Painter::fill(const Color& c, bool keep) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
  if (keep) {
    cairo_fill_preserve(cr_);
  } else {
    cairo_fill(cr_);
  }
}

void Painter::stroke(const Color& c, double width, bool keep) {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
  cairo_set_line_width(cr_, width);
  if (keep) {
    cairo_stroke_preserve(cr_);
  } else {
    cairo_stroke(cr_);
  }
}

void Painter::fillOutline(const Color& f, const Color& outline, double width) {
  // The fill goes first and keeps the path. The stroke is centred on the edge, so half its width
  // lies over the fill.
  fill(f, true);
  stroke(outline, width);
}

void Painter::verticalGradient(double y0, double y1, const Color& top, const Color& bottom,
                               bool keep) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr_, g);
  if (keep) {
    cairo_fill_preserve(cr_);
  } else {
    cairo_fill(cr_);
  }
  // Drops only our own reference; the context still holds the gradient as its source.
  cairo_pattern_destroy(g);
}

void Painter::text(const std::string& s, double cx, double cy, double size, const Color& c,
                   const Color* outline, double outlineWidth) {
  cairo_save(cr_);
  cairo_select_font_face(cr_, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, s.c_str(), &e);
  // Centres the inked box rather than the pen advance. With height 10 and y_bearing -10 the
  // baseline lands at cy + 5.
  cairo_move_to(cr_, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr_, s.c_str());
  if (outline != nullptr) {
    // Stroked before the fill, which then covers the inner half of the line and keeps the letters
    // at full weight.
    stroke(*outline, outlineWidth, true);
  }
  fill(c);
  cairo_restore(cr_);
}
