#include "IconArtist.h"

#include "Painter.h"
#include "Style.h"

namespace {

Image camera() {
  Image img(96, 72);
  Painter p(img);
  const Color ink = style::ink();
  p.roundRect(2, 2, 92, 68, 16);
  p.fillOutline(style::white().withAlpha(0.85), ink, 3);
  // The hump spans y 10 to 22 and is painted before the body, which starts at y 18 and so hides
  // its lower edge.
  p.roundRect(30, 10, 26, 12, 4);
  p.fillOutline(Color::rgb(80, 96, 124), ink, 3);
  p.roundRect(12, 18, 72, 44, 9);
  p.fillOutline(Color::rgb(96, 116, 150), ink, 3);
  p.ellipse(48, 40, 16, 16);
  p.fillOutline(Color::rgb(190, 226, 255), ink, 3);
  p.ellipse(48, 40, 8, 8);
  p.fill(Color::rgb(60, 90, 140));
  p.ellipse(44, 36, 3, 3);
  p.fill(style::white());
  p.ellipse(74, 27, 4, 4);
  p.fill(style::butter());
  return img;
}

// 44 across: centred on the movie offer's corner it still ends inside the
// screen.
Image closeButton() {
  Image img(44, 44);
  Painter p(img);
  p.ellipse(22, 22, 20, 20);
  p.fillOutline(style::red(), style::ink(), 3);
  cairo_t* cr = p.cr();
  // Two separate segments in one path: the second move_to lifts the pen, otherwise a line would
  // join the two bars of the cross.
  cairo_move_to(cr, 15, 15);
  cairo_line_to(cr, 29, 29);
  cairo_move_to(cr, 29, 15);
  cairo_line_to(cr, 15, 29);
  p.stroke(style::white(), 5);
  return img;
}

// Points down at what the tutorial asks for, and often lies on a number, a
// header or a caption: nothing of it is opaque. The white halo and the red
// rim are see-through enough that a letter under them still shows as a dark
// stroke, and the body is only a faint tint.
Image arrow() {
  Image img(64, 84);
  Painter p(img);
  const std::vector<Point> shape{{24, 6}, {40, 6}, {40, 46}, {56, 46}, {32, 78}, {8, 46}, {24, 46}};
  p.polygon(shape);
  p.stroke(style::white().withAlpha(0.4), 6);
  p.polygon(shape);
  p.fill(Color::rgb(255, 96, 80, 0.16));
  // The rim replaces the halo and the tint under it rather than piling on
  // them, so it is exactly as see-through as it is drawn.
  p.save();
  cairo_set_operator(p.cr(), CAIRO_OPERATOR_SOURCE);
  p.polygon(shape);
  p.stroke(Color::rgb(235, 60, 50, 0.62), 3);
  p.restore();
  return img;
}

// Points left; the game mirrors it for "next".
Image arrowButton() {
  Image img(56, 72);
  Painter p(img);
  p.smoothClosed({{8, 36}, {30, 14}, {48, 6}, {50, 36}, {48, 66}, {30, 58}});
  p.fillOutline(Color::rgb(0, 190, 190), style::ink(), 3);
  p.polygon({{18, 36}, {40, 22}, {40, 50}});
  p.fill(style::white());
  return img;
}

Image star() {
  Image img(30, 30);
  Painter p(img);
  p.star(15, 16, 13.5, 6, 5, 0);
  p.fillOutline(style::gold(), style::ink(), 2);
  return img;
}

Image caution() {
  Image img(200, 176);
  Painter p(img);
  p.smoothClosed({{100, 8}, {108, 12}, {192, 158}, {188, 168}, {12, 168}, {8, 158}, {92, 12}});
  p.fillOutline(Color::rgb(255, 210, 60), style::ink(), 5);
  // A radius of half the width makes the ends of the bar half circles.
  p.roundRect(90, 50, 20, 70, 10);
  p.fill(style::ink());
  p.ellipse(100, 142, 11, 11);
  p.fill(style::ink());
  return img;
}

// Fill and outline share one colour, so the outline only thickens the glyph. The outline colour
// goes by pointer to a local, which lives until the call returns.
void questionMark(Painter& p, double cx, double cy, double size) {
  const Color white = style::white();
  p.text("?", cx, cy, size, white, &white, 0.1);
}

// A grey silhouette of an unknown monster with a question mark.
Image hatenaMonster(int w, int h) {
  Image img(w, h);
  Painter p(img);
  // The shapes are designed for a width of 120; a width of 64 gives a factor of about 0.53.
  // Outlines stay 3 pixels wide at both sizes.
  const double s = w / 120.0;
  const Color body = Color::rgb(150, 156, 170);
  p.ellipse(36 * s, 40 * s, 16 * s, 22 * s);
  p.fillOutline(body, style::ink(), 3);
  p.ellipse(84 * s, 40 * s, 16 * s, 22 * s);
  p.fillOutline(body, style::ink(), 3);
  // Placed from the bottom edge, unlike the ears. At 120 x 180 the ellipse ends at 180 - 62 + 58 =
  // 176, four pixels above the edge.
  p.ellipse(60 * s, h - 62 * s, 54 * s, 58 * s);
  p.fillOutline(body, style::ink(), 3);
  questionMark(p, 60 * s, h - 64 * s, 72 * s);
  return img;
}

// A grey bottle silhouette for a perfume not yet made.
Image hatenaBottle() {
  Image img(88, 112);
  Painter p(img);
  const Color body = Color::rgb(150, 156, 170);
  p.roundRect(34, 10, 20, 30, 5);
  p.fillOutline(body, style::ink(), 3);
  p.ellipse(44, 78, 36, 30);
  p.fillOutline(body, style::ink(), 3);
  questionMark(p, 44, 78, 50);
  return img;
}

Image newIcon() {
  Image img(60, 30);
  Painter p(img);
  p.roundRect(2, 2, 56, 26, 13);
  p.fillOutline(style::red(), style::ink(), 2.5);
  const Color ink = style::ink();
  p.text("NEW", 30, 15.5, 16, style::white(), &ink, 0.5);
  return img;
}

Image noticeIcon() {
  Image img(40, 40);
  Painter p(img);
  p.ellipse(20, 20, 18, 18);
  p.fillOutline(style::red(), style::white(), 4);
  p.ellipse(20, 20, 18, 18);
  p.stroke(style::ink(), 1.5);
  return img;
}

Image coinIcon() {
  Image img(40, 40);
  Painter p(img);
  p.ellipse(20, 20, 17, 17);
  p.fillOutline(Color::rgb(255, 206, 60), style::ink(), 2.5);
  p.ellipse(20, 20, 11.5, 11.5);
  p.stroke(Color::rgb(220, 150, 20), 2);
  p.star(20, 20.5, 7, 3.2, 5, 0);
  p.fill(Color::rgb(220, 150, 20));
  p.ellipse(13, 13, 3, 3.5);
  p.fill(style::white().withAlpha(0.8));
  return img;
}

}  // namespace

std::vector<std::pair<std::string, Image>> IconArtist::all() {
  std::vector<std::pair<std::string, Image>> v;
  v.emplace_back("arrow.png", arrow());
  v.emplace_back("arrow_button.png", arrowButton());
  v.emplace_back("camera.png", camera());
  v.emplace_back("caution.png", caution());
  v.emplace_back("close.png", closeButton());
  v.emplace_back("coin_icon.png", coinIcon());
  v.emplace_back("hatena_l.png", hatenaMonster(120, 180));
  v.emplace_back("hatena_s.png", hatenaBottle());
  v.emplace_back("hatena_ss.png", hatenaMonster(64, 100));
  v.emplace_back("new_icon.png", newIcon());
  v.emplace_back("notice_icon.png", noticeIcon());
  v.emplace_back("star.png", star());
  return v;
}
