#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Color.h"
#include "Image.h"

struct Point {
  double x;
  double y;
};

// Drawing helpers over one cairo context on an image. Path builders add to the
// current path; fill and stroke calls consume it unless they say "keep".
class Painter {
 public:
  explicit Painter(Image& image);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  cairo_t* cr() const { return cr_; }
  void save() { cairo_save(cr_); }
  void restore() { cairo_restore(cr_); }
  void translate(double x, double y) { cairo_translate(cr_, x, y); }
  void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
  void rotate(double radians) { cairo_rotate(cr_, radians); }

  void roundRect(double x, double y, double w, double h, double r);
  // Rounded only at the top corners.
  void topRoundRect(double x, double y, double w, double h, double r);
  void ellipse(double cx, double cy, double rx, double ry);
  void polygon(const std::vector<Point>& points);
  // A closed smooth curve through the points (Catmull-Rom as Bezier pieces).
  void smoothClosed(const std::vector<Point>& points);
  void star(double cx, double cy, double outer, double inner, int points, double rotation);
  void heart(double cx, double cy, double size);

  void fill(const Color& c, bool keep = false);
  void stroke(const Color& c, double width, bool keep = false);
  // Fills the current path and outlines it, the standard way to draw a part.
  void fillOutline(const Color& fill, const Color& outline, double width);
  void verticalGradient(double y0, double y1, const Color& top, const Color& bottom,
                        bool keep = false);
  void clip() { cairo_clip(cr_); }

  // Text centred on (cx, cy), in the bold sans face every picture uses.
  void text(const std::string& s, double cx, double cy, double size, const Color& c,
            const Color* outline = nullptr, double outlineWidth = 0);

 private:
  cairo_t* cr_;
};
