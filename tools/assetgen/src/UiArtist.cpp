#include "UiArtist.h"

#include <algorithm>

#include "Painter.h"
#include "Style.h"

namespace {

struct Face {
  Color face;
  Color lip;
};

// Button faces: 0 butter (most buttons), 1 sky, 2 white (tinted by the game
// to show the current choice), 3 mint.
Face faceOf(int s) {
  switch (s) {
    case 1:
      return {Color::rgb(186, 228, 255), Color::rgb(110, 170, 220)};
    case 2:
      return {Color::rgb(255, 255, 255), Color::rgb(200, 200, 206)};
    case 3:
      return {Color::rgb(184, 240, 210), Color::rgb(100, 190, 150)};
    default:
      return {style::butter(), Color::rgb(232, 160, 50)};
  }
}

// Panel fills: 0 cream, 1 paper (warmer), 2 white.
Color panelOf(int s) {
  switch (s) {
    case 1:
      return style::paper();
    case 2:
      return style::white();
    default:
      return style::cream();
  }
}

void coinGlyph(Painter& p, double cx, double cy, double r) {
  p.ellipse(cx, cy, r, r);
  p.fillOutline(Color::rgb(255, 206, 60), style::ink(), std::max(2.0, r * 0.14));
  p.ellipse(cx, cy, r * 0.68, r * 0.68);
  p.stroke(Color::rgb(220, 150, 20), std::max(1.5, r * 0.12));
  p.star(cx, cy + r * 0.04, r * 0.38, r * 0.17, 5, 0);
  p.fill(Color::rgb(220, 150, 20));
  p.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.16, r * 0.2);
  p.fill(style::white().withAlpha(0.8));
}

Image whiteRound(int size, int radius, bool topOnly) {
  Image img(size, size);
  Painter p(img);
  if (topOnly) {
    p.topRoundRect(0, 0, size, size, radius);
  } else {
    p.roundRect(0, 0, size, size, radius);
  }
  p.fill(style::white());
  return img;
}

// A darker rounded band where the game writes white numbers.
void valueBand(Painter& p, double cx, double top, double w, double h) {
  p.roundRect(cx - w / 2, top, w, h, h / 2);
  p.fillOutline(Color::rgb(82, 150, 140), style::ink(), 2);
}

Image card(int w, int h, const Color& header, double headerH) {
  Image img = UiArtist::panel(w, h, 18, 0);
  if (headerH > 0) {
    Painter p(img);
    const double i = style::line;
    p.save();
    p.roundRect(i, i, w - 2 * i, h - 2 * i, 16);
    p.clip();
    cairo_rectangle(p.cr(), 0, 0, w, headerH);
    p.fill(header);
    cairo_move_to(p.cr(), 0, headerH);
    cairo_line_to(p.cr(), w, headerH);
    p.stroke(style::ink().withAlpha(0.35), 2);
    p.restore();
  }
  return img;
}

Image chainBoard() {
  // The game hangs this picture from the top edge, 176 units higher on the
  // short screen: the board keeps to the lowest 122 rows, so there it still
  // hangs below the clock strip, and the chains stand clear of the clock
  // text's end.
  Image img(188, 344);
  Painter p(img);
  const Color ink = style::ink();
  for (const double x : {62.0, 126.0}) {
    for (int k = 0; k < 13; ++k) {
      const double y = -4 + k * 19;
      if (k % 2 == 0) {
        p.ellipse(x, y + 9, 6, 11);
      } else {
        p.ellipse(x, y + 9, 2.5, 11);
      }
      p.stroke(ink, 6, true);
      p.stroke(Color::rgb(200, 200, 210), 3);
    }
  }
  // Edge to edge, so that the perfume swinging to either side stays on it
  // as far as it can.
  p.roundRect(2, 222, 184, 120, 20);
  p.fillOutline(style::wood(), ink, 4);
  p.roundRect(12, 232, 164, 100, 14);
  p.fillOutline(Color::rgb(232, 180, 120), Color::rgb(150, 96, 50), 2.5);
  for (const double x : {62.0, 126.0}) {
    p.ellipse(x, 236, 5, 5);
    p.fillOutline(Color::rgb(200, 200, 210), ink, 2);
  }
  return img;
}

Image foodShadow() {
  // 100 high: held at 50 above the board picture's foot, the holder and the
  // perfume on it (its centre 60 up) stay inside the board.
  Image img(80, 100);
  Painter p(img);
  p.ellipse(40, 46, 38, 44);
  p.fill(Color::rgb(255, 255, 240, 0.55));
  p.ellipse(40, 46, 30, 36);
  p.fill(Color::rgb(255, 255, 250, 0.5));
  p.ellipse(40, 93, 30, 5);
  p.fill(Color::rgb(120, 70, 30, 0.35));
  return img;
}

Image coinFrame() {
  Image img = UiArtist::panel(274, 76, 38, 2);
  Painter p(img);
  coinGlyph(p, 38, 38, 24);
  return img;
}

Image board() {
  Image img(288, 76);
  Painter p(img);
  p.roundRect(2, 2, 284, 72, 16);
  p.fillOutline(Color::rgb(178, 110, 60), style::ink(), 3.5);
  p.roundRect(10, 9, 268, 58, 11);
  p.fillOutline(Color::rgb(150, 88, 44), Color::rgb(120, 70, 34), 2);
  for (const double x : {18.0, 270.0}) {
    p.ellipse(x, 38, 3.5, 3.5);
    p.fill(Color::rgb(250, 220, 150));
  }
  return img;
}

Image charaFrame() {
  // 324 high: room under "You have" for the count's band, and rows 326
  // apart still do not touch.
  Image img = card(150, 324, style::cream(), 0);
  Painter p(img);
  // The portrait window behind the walking figure.
  p.roundRect(12, 36, 126, 200, 14);
  p.fill(Color::rgb(226, 244, 255));
  valueBand(p, 75, 282, 104, 32);
  return img;
}

Image picButton() {
  // 194 high, as far apart as the rows, and the perfume detail writes the
  // owned count so low in it that its letters reach 4 units from the bottom
  // edge: the outline runs flush with the edge and the card has no inner
  // ring, so the count stays clear of both.
  Image img(150, 194);
  Painter p(img);
  const double i = style::line / 2;
  p.roundRect(i, i, 150 - 2 * i, 194 - 2 * i, 18);
  p.fillOutline(style::cream(), style::ink(), style::line);
  p.ellipse(75, 95, 52, 54);
  p.fill(Color::rgb(255, 236, 200));
  return img;
}

// The perfume cell's state plate: the game writes its state in black or
// red across the middle and tints the plate pink for the perfume in use and
// grey for one not yet made. Red text reaches its best contrast on white,
// so the face under the text is white; the butter ring keeps the cell's
// look and stays outside the text line.
Image statePlate() {
  const int w = 150;
  const int h = 56;
  const double radius = 22;
  Image img(w, h);
  Painter p(img);
  const double i = style::line / 2 + 0.5;
  const double lip = 5;
  p.roundRect(i, i, w - 2 * i, h - 2 * i, radius);
  p.fill(Color::rgb(232, 160, 50), true);
  p.save();
  p.clip();
  p.roundRect(i, i, w - 2 * i, h - 2 * i - lip, radius);
  p.fill(style::butter());
  p.roundRect(i + 6, i + 4, w - 2 * i - 12, h - 2 * i - lip - 8, 10);
  p.fill(style::white());
  p.restore();
  p.roundRect(i, i, w - 2 * i, h - 2 * i, radius);
  p.stroke(style::ink(), style::line);
  return img;
}

Image foodBigFrame() {
  Image img = card(280, 250, style::mint(), 46);
  Painter p(img);
  p.ellipse(140, 149, 74, 62);
  p.fill(Color::rgb(255, 236, 200));
  for (int i = 0; i < 2; ++i) {
    const double x = i == 0 ? 40 : 240;
    p.star(x, 150, 12, 5, 4, 0);
    p.fill(style::gold());
  }
  return img;
}

// The monster page's card, centred on the page's figure. The game writes its
// texts at fixed places; the picture is drawn around them (rows measured from
// the card's top, 150 above the figure's centre line):
//  - the title line reaches down to 57, so the figure's window starts at 60;
//  - the stars' row (centre 260) stands on a floor inside the window's foot;
//  - a caption's letters end 34 below its top, and its value, 32 lower, has
//    letters from 41 to 66 below the caption's top: each value band runs from
//    37 to 69 below its caption's top.
Image zukanMain() {
  Image img = card(372, 300, style::cream(), 0);
  Painter p(img);
  p.roundRect(24, 60, 144, 224, 16);
  p.fill(Color::rgb(226, 244, 255), true);
  p.save();
  p.clip();
  p.roundRect(16, 238, 160, 60, 10);
  p.fillOutline(Color::rgb(170, 222, 150), Color::rgb(110, 170, 100), 2);
  p.restore();
  p.roundRect(24, 60, 144, 224, 16);
  p.stroke(Color::rgb(150, 190, 220), 2);
  for (const double captionTop : {54.0, 130.0, 204.0}) valueBand(p, 256, captionTop + 37, 150, 32);
  return img;
}

// The favourite panel: "favorite" sits on the rose ribbon, the perfume's
// number, name and bottle on the cream below, the heart in the free corner.
Image zukanFavorite() {
  Image img = card(140, 300, style::cream(), 0);
  Painter p(img);
  const double i = style::line;
  cairo_rectangle(p.cr(), i, 18, 140 - 2 * i, 46);
  p.fill(style::rose());
  for (const double y : {18.0, 64.0}) {
    cairo_move_to(p.cr(), i, y);
    cairo_line_to(p.cr(), 140 - i, y);
    p.stroke(style::ink().withAlpha(0.35), 2);
  }
  p.ellipse(70, 220, 52, 60);
  p.fill(Color::rgb(255, 236, 200));
  p.heart(120, 282, 12);
  p.fillOutline(style::red(), style::ink(), 1.5);
  return img;
}

// Most dialogs have no title: no band waits for one. A scalloped mint trim
// runs along the top edge, above where a title's text starts (20 down).
Image modalBack() {
  Image img = card(512, 412, style::cream(), 0);
  Painter p(img);
  const double i = style::line;
  p.save();
  p.roundRect(i, i, 512 - 2 * i, 412 - 2 * i, 16);
  p.clip();
  cairo_rectangle(p.cr(), 0, 0, 512, 8);
  for (int k = 0; k < 16; ++k) p.ellipse(16 + 32 * k, 8, 16, 6);
  p.fill(style::mint());
  p.restore();
  return img;
}

Image confirmBack() {
  return card(540, 400, style::sky(), 62);
}

Image headPlate() {
  Image img(560, 60);
  Painter p(img);
  const Color ink = style::ink();
  p.polygon({{2, 10}, {30, 10}, {30, 56}, {2, 56}, {14, 33}});
  p.fillOutline(Color::rgb(0, 130, 130), ink, 3);
  p.polygon({{558, 10}, {530, 10}, {530, 56}, {558, 56}, {546, 33}});
  p.fillOutline(Color::rgb(0, 130, 130), ink, 3);
  p.roundRect(22, 3, 516, 50, 10);
  p.fillOutline(style::teal(), ink, 3);
  return img;
}

// The movie offer fits between x 400 and the screen's edge with its close
// button (44 wide, centred on the top-right corner). Its three lines of text
// start 10 in from the top and bottom edges, so the film's perforations run
// in thin strips along those edges, clear of the text's ink.
Image videoButton() {
  constexpr int kW = 216, kH = 150;
  Image img = UiArtist::panel(kW, kH, 16, 0);
  Painter p(img);
  const Color ink = style::ink();
  p.save();
  p.roundRect(3, 3, kW - 6, kH - 6, 14);
  p.clip();
  for (const double y : {0.0, kH - 12.0}) {
    cairo_rectangle(p.cr(), 0, y, kW, 12);
    p.fill(Color::rgb(70, 60, 80));
    for (int k = 0; k < 12; ++k) {
      p.roundRect(14 + k * 16.5, y + 4, 8, 5, 1.5);
      p.fill(style::cream());
    }
  }
  p.restore();
  p.roundRect(3, 3, kW - 6, kH - 6, 14);
  p.stroke(ink, 3);
  return img;
}

// The share button is as high as the Back button beside it. The game centres
// its caption at (194, 84) from the bottom-left corner, 36 below the top: the
// camera stands at the left, the caption on a plate in the upper half and the
// "send" arrow beside it.
Image shareButton() {
  Image img = UiArtist::button(318, 120, 26, 0);
  Painter p(img);
  const Color ink = style::ink();
  p.roundRect(140, 19, 108, 38, 12);
  p.fillOutline(Color::rgb(255, 250, 235), Color::rgb(232, 160, 50), 2);
  p.roundRect(28, 30, 76, 52, 9);
  p.fillOutline(Color::rgb(90, 110, 140), ink, 3);
  p.roundRect(44, 21, 26, 11, 3);
  p.fillOutline(Color::rgb(90, 110, 140), ink, 3);
  p.ellipse(66, 56, 16, 16);
  p.fillOutline(Color::rgb(200, 230, 255), ink, 3);
  p.ellipse(61, 51, 4.5, 4.5);
  p.fill(style::white());
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 262, 52);
  cairo_curve_to(cr, 270, 40, 282, 36, 292, 38);
  p.stroke(ink, 7, true);
  p.stroke(style::red(), 4);
  p.polygon({{288, 28}, {304, 39}, {289, 49}});
  p.fillOutline(style::red(), ink, 2.5);
  return img;
}

Image pagerPlate() {
  // 130 high, so that its foot runs under the page captions the game hangs
  // 14 units above the plate's centre.
  return UiArtist::panel(424, 130, 22, 1);
}

}  // namespace

Image UiArtist::button(int w, int h, int radius, int s) {
  return button(w, h, radius, s, std::max(5.0, h * 0.09));
}

Image UiArtist::button(int w, int h, int radius, int s, double lip) {
  Image img(w, h);
  Painter p(img);
  const Face f = faceOf(s);
  const double i = style::line / 2 + 0.5;
  p.roundRect(i, i, w - 2 * i, h - 2 * i, radius);
  p.fill(f.lip, true);
  p.save();
  p.clip();
  p.roundRect(i, i, w - 2 * i, h - 2 * i - lip, radius);
  p.fill(f.face);
  p.roundRect(i + radius * 0.5, i + 4, w - 2 * i - radius, std::max(4.0, h * 0.16), h * 0.08);
  p.fill(style::white().withAlpha(0.45));
  p.restore();
  p.roundRect(i, i, w - 2 * i, h - 2 * i, radius);
  p.stroke(style::ink(), style::line);
  return img;
}

Image UiArtist::panel(int w, int h, int radius, int s) {
  Image img(w, h);
  Painter p(img);
  const double i = style::line / 2 + 0.5;
  p.roundRect(i, i, w - 2 * i, h - 2 * i, radius);
  p.fillOutline(panelOf(s), style::ink(), style::line);
  p.roundRect(i + 5, i + 5, w - 2 * i - 10, h - 2 * i - 10, std::max(2.0, radius - 5.0));
  p.stroke(Color::rgb(230, 200, 160), 1.5);
  return img;
}

std::vector<std::pair<std::string, Image>> UiArtist::all() {
  std::vector<std::pair<std::string, Image>> v;
  v.emplace_back("app_button.png", button(200, 64, 22, 0));
  v.emplace_back("app_frame.png", card(256, 290, style::cream(), 0));
  v.emplace_back("bar_frame_1_2.png", panel(314, 56, 28, 2));
  v.emplace_back("basic_btn2.png", button(300, 159, 34, 0));
  v.emplace_back("blank_40x40_16.png", whiteRound(40, 14, false));
  v.emplace_back("board.png", board());
  v.emplace_back("button_1_2.png", button(300, 110, 26, 0));
  v.emplace_back("chain_board.png", chainBoard());
  v.emplace_back("chara_frame.png", charaFrame());
  v.emplace_back("coin_frame.png", coinFrame());
  v.emplace_back("confirm_back.png", confirmBack());
  v.emplace_back("confirm_button.png", button(160, 70, 20, 0));
  v.emplace_back("copy.png", button(480, 150, 34, 1));
  v.emplace_back("food_big_frame.png", foodBigFrame());
  v.emplace_back("food_shadow.png", foodShadow());
  v.emplace_back("head_40x40_16.png", whiteRound(40, 14, true));
  v.emplace_back("head_plate.png", headPlate());
  // A shallow lip: the perfume detail hangs the cost button's caption low.
  v.emplace_back("menu_1_2_button.png", button(318, 120, 26, 0, 5));
  v.emplace_back("menu_1_3_button.png", button(212, 130, 26, 0));
  v.emplace_back("menu_2_3_button.png", pagerPlate());
  v.emplace_back("menu_button.png", button(124, 128, 24, 0));
  v.emplace_back("menu_button_s.png", button(114, 76, 20, 3));
  v.emplace_back("modal_back.png", modalBack());
  v.emplace_back("modal_button.png", button(150, 70, 20, 0));
  v.emplace_back("pic_button_m.png", picButton());
  v.emplace_back("select_button.png", statePlate());
  v.emplace_back("setting_button.png", button(160, 70, 30, 2));
  v.emplace_back("setting_button_s.png", button(110, 84, 22, 2));
  v.emplace_back("setting_frame.png", panel(560, 110, 22, 0));
  v.emplace_back("setting_frame_m.png", panel(508, 160, 22, 0));
  v.emplace_back("share.png", shareButton());
  v.emplace_back("square_16x16.png", whiteRound(16, 0, false));
  v.emplace_back("video_btn.png", videoButton());
  v.emplace_back("zukan_desc_frame.png", panel(620, 150, 24, 1));
  v.emplace_back("zukan_favorite_frame.png", zukanFavorite());
  v.emplace_back("zukan_main_frame.png", zukanMain());
  return v;
}
