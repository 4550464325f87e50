#include "MonsterArtist.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Rng.h"
#include "Style.h"

namespace {

constexpr double pi = std::numbers::pi;

double signedPow(double v, double e) {
  return (v < 0 ? -1.0 : 1.0) * std::pow(std::abs(v), e);
}

double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

const Color blush = Color::rgb(255, 120, 140, 0.55);
const Color mouthRed = Color::rgb(170, 50, 70);
const Color tongue = Color::rgb(255, 140, 150);
const Color leafGreen = Color::rgb(110, 200, 90);
const Color beakOrange = Color::rgb(255, 176, 64);

}  // namespace

MonsterArtist::MonsterArtist(const MonsterGenome& genome) : g_(genome) {
  // Outlines stay about 3.4 pixels wide whatever the monster's size.
  lw_ = 3.4 / g_.scale;
  buildOutline();
}

Image MonsterArtist::walk(int frame) {
  return paint(walkPose(frame));
}

Image MonsterArtist::broken() {
  return paint(brokenPose());
}

double MonsterArtist::fitScale(MonsterGenome genome) {
  // Draw every frame at one pixel per unit on a roomy canvas and measure.
  genome.scale = 1;
  genome.sparkles = false;
  MonsterArtist artist(genome);
  const int w = 400;
  const int h = 400;
  double half = 1;
  double tall = 1;
  for (int f = 0; f <= walkFrames; ++f) {
    Image img = artist.paint(f < walkFrames ? artist.walkPose(f) : artist.brokenPose(), w, h);
    cairo_surface_flush(img.surface());
    const unsigned char* data = cairo_image_surface_get_data(img.surface());
    const int stride = cairo_image_surface_get_stride(img.surface());
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x) {
        if ((row[x] >> 24) > 8) {
          half = std::max(half, std::abs(x + 0.5 - w / 2.0));
          tall = std::max(tall, h - y - 0.0);
        }
      }
    }
  }
  return std::min(61.5 / half, 197.0 / tall);
}

MonsterPose MonsterArtist::walkPose(int frame) const {
  MonsterPose pose;
  const double t = 2 * pi * frame / walkFrames;
  pose.phase = t;
  pose.blink = frame == 9;
  pose.armSwing = 0.5 * std::sin(t);
  pose.wingFlap = 0.55 * std::sin(2 * t);
  pose.tailWag = 0.3 * std::sin(t);
  if (g_.legs != Legs::None) {
    pose.lift = 4.0 * std::abs(std::sin(t));
    pose.squashY = 1 - 0.045 * std::cos(2 * t);
    pose.squashX = 1 + 0.045 * std::cos(2 * t);
    pose.stepFront = 9 * std::cos(t);
    pose.stepBack = -9 * std::cos(t);
    pose.liftFront = std::max(0.0, std::sin(t)) * 8;
    pose.liftBack = std::max(0.0, -std::sin(t)) * 8;
    pose.tilt = 0.05 + 0.03 * std::sin(2 * t);
  } else if (g_.body == BodyShape::Ghost) {
    // Ghosts float: a slow bob and a sway instead of steps.
    pose.lift = 5 + 5 * std::sin(t);
    pose.squashY = 1 + 0.03 * std::sin(2 * t);
    pose.squashX = 1 - 0.03 * std::sin(2 * t);
    pose.tilt = 0.08 * std::sin(t);
  } else {
    // Legless monsters hop twice per cycle; frame 3 lands, so the child
    // picture (frame 3) sits on the ground.
    const double u = ((frame + 3) % 6) / 6.0;
    pose.lift = 15 * std::sin(pi * u);
    pose.squashY = u == 0 ? 0.9 : 1 + 0.07 * std::sin(pi * u);
    pose.squashX = u == 0 ? 1.08 : 1 - 0.05 * std::sin(pi * u);
    pose.tilt = 0.06 * std::sin(2 * pi * u);
  }
  return pose;
}

MonsterPose MonsterArtist::brokenPose() const {
  MonsterPose pose;
  pose.knockedOut = true;
  pose.squashX = 1.12;
  pose.squashY = 0.8;
  pose.tilt = -0.22;
  pose.stepFront = 11;
  pose.stepBack = -11;
  pose.armSwing = -0.9;
  pose.wingFlap = -0.5;
  pose.tailWag = -0.4;
  return pose;
}

void MonsterArtist::buildOutline() {
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  double nTop = 2.1;
  double nBot = 2.1;
  double topR = 1;
  double botR = 1;
  switch (g_.body) {
    case BodyShape::Round:
      break;
    case BodyShape::Pear:
      topR = 0.72;
      botR = 1.08;
      break;
    case BodyShape::Bean:
      nTop = 2.3;
      nBot = 2.4;
      break;
    case BodyShape::Tofu:
      nTop = 3.6;
      nBot = 3.8;
      break;
    case BodyShape::Egg:
      topR = 0.8;
      nBot = 2.3;
      break;
    case BodyShape::Mochi:
      nTop = 2.2;
      nBot = 4.5;
      break;
    case BodyShape::Ghost:
      nTop = 2.0;
      nBot = 5.5;
      botR = 1.06;
      break;
    case BodyShape::Drop:
      nBot = 2.2;
      break;
    case BodyShape::Cloud:
      nBot = 3.2;
      break;
    case BodyShape::Spiky:
      nBot = 2.6;
      break;
  }
  outline_.clear();
  const int n = 144;
  for (int k = 0; k < n; ++k) {
    const double th = 2 * pi * k / n - pi / 2;
    const double c = std::cos(th);
    const double s = std::sin(th);
    const double e = 2 / (s < 0 ? nTop : nBot);
    double x = signedPow(c, e) * w / 2;
    double y = signedPow(s, e) * h / 2;
    x *= s < 0 ? 1 + (topR - 1) * -s : 1 + (botR - 1) * s;
    if (g_.body == BodyShape::Drop && s < 0) {
      x *= std::pow(std::max(0.0, 1 + s), 0.45) * 1.08;
    }
    double radial = 1;
    if (g_.body == BodyShape::Cloud && s < 0.55) {
      radial = 1 + 0.055 * std::cos(9 * th);
    }
    if (g_.body == BodyShape::Spiky && s < 0.25) {
      radial = 1 + 0.17 * std::pow(std::max(0.0, std::cos(7 * th + 0.4)), 6);
    }
    x *= radial;
    y *= radial;
    if (g_.body == BodyShape::Ghost && s > 0) {
      y += 5 * std::cos(x / (w / 2) * pi * 2.5) * smoothstep(0.6, 1.0, s);
    }
    outline_.push_back({x, y});
  }
}

double MonsterArtist::topAt(double x) const {
  // The upper edge of the body outline at x (in body-centre coordinates).
  double best = 0;
  const size_t n = outline_.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = outline_[i];
    const Point& b = outline_[(i + 1) % n];
    if (a.y > 0 || b.y > 0) {
      continue;
    }
    const double lo = std::min(a.x, b.x);
    const double hi = std::max(a.x, b.x);
    if (x < lo || x > hi || hi == lo) {
      continue;
    }
    const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    best = std::min(best, y);
  }
  return best;
}

double MonsterArtist::faceX() const {
  return g_.bodyW * 0.1;
}

double MonsterArtist::faceY() const {
  const double h = g_.bodyH;
  switch (g_.body) {
    case BodyShape::Drop:
      return h * 0.1;
    case BodyShape::Egg:
      return -h * 0.02;
    case BodyShape::Bean:
      return -h * 0.14;
    case BodyShape::Mochi:
      return h * 0.02;
    case BodyShape::Ghost:
      return -h * 0.12;
    default:
      return -h * 0.07;
  }
}

Image MonsterArtist::paint(const MonsterPose& pose, int width, int height) {
  pose_ = pose;
  Image img(width, height);
  Painter p(img);
  p.save();
  // Ground space: the middle of the feet at the bottom edge, y down.
  p.translate(width / 2.0, height - 1.8);
  p.scale(g_.scale, g_.scale);

  paintLegs(p, false);

  p.save();
  const double tuck = g_.legs == Legs::None ? 0 : 4;
  p.translate(0, -(g_.legH - tuck) - pose_.lift);
  p.rotate(pose_.tilt);
  p.scale(pose_.squashX, pose_.squashY);
  // Body space: the body's centre at the origin.
  p.translate(0, -g_.bodyH / 2);

  paintTail(p);
  paintWing(p, false);
  paintArm(p, false);
  paintWing(p, true);
  paintHeadTop(p, true);
  paintBody(p);
  paintHeadTop(p, false);
  paintEyes(p);
  paintMouth(p);
  paintArm(p, true);
  paintCrownOrGem(p);
  if (pose_.knockedOut) {
    paintDizzy(p);
  }
  p.restore();

  paintLegs(p, true);
  p.restore();

  if (g_.sparkles && !pose_.knockedOut) {
    paintSparkles(p);
  }
  return img;
}

void MonsterArtist::paintLegs(Painter& p, bool front) {
  if (g_.legs == Legs::None) {
    return;
  }
  const MonsterPalette& c = g_.palette;
  const double side = front ? 1 : -1;
  const double step = front ? pose_.stepFront : pose_.stepBack;
  const double up = front ? pose_.liftFront : pose_.liftBack;
  const double hipX = side * g_.bodyW * (g_.legs == Legs::Sticks ? 0.15 : 0.2);
  const Color col = front ? c.body : c.body.darker(0.18);
  if (g_.legs == Legs::Stubby) {
    const double fx = hipX + step;
    const double rx = g_.bodyW * 0.14;
    const double ry = 8.5;
    const double fy = -ry - up;
    p.roundRect(fx - rx * 0.75, -g_.legH - pose_.lift - 6, rx * 1.5,
                g_.legH + pose_.lift + 6 - ry - up, 4);
    p.fill(col);
    p.ellipse(fx + 2, fy, rx, ry);
    p.fillOutline(col, c.outline, lw_);
    p.roundRect(fx - rx * 0.75 + lw_ / 2, -g_.legH - pose_.lift - 6, rx * 1.5 - lw_,
                g_.legH + pose_.lift + 6 - ry - up, 3);
    p.fill(col);
    return;
  }
  const Color legCol = front ? beakOrange : beakOrange.darker(0.18);
  const double hipY = -g_.legH - pose_.lift + 2;
  const double footX = hipX + step;
  const double footY = -4.5 - up;
  cairo_t* cr = p.cr();
  cairo_move_to(cr, hipX, hipY);
  cairo_curve_to(cr, hipX + 4, hipY + 10, footX - 4, footY - 10, footX, footY);
  p.stroke(c.outline, 6 + lw_, true);
  p.stroke(legCol, 6);
  p.ellipse(footX + 5, footY, 10, 5);
  p.fillOutline(legCol, c.outline, lw_);
}

void MonsterArtist::paintTail(Painter& p) {
  if (g_.tail == Tail::None) {
    return;
  }
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  p.save();
  p.translate(-w * 0.44, h * 0.22);
  p.rotate(-pose_.tailWag);
  cairo_t* cr = p.cr();
  switch (g_.tail) {
    case Tail::Pom:
      p.ellipse(-6, -2, w * 0.12, w * 0.12);
      p.fillOutline(c.belly, c.outline, lw_);
      break;
    case Tail::Curl:
      cairo_move_to(cr, 8, 0);
      cairo_curve_to(cr, -10, 4, -24, -4, -22, -18);
      cairo_curve_to(cr, -20, -30, -6, -30, -8, -20);
      p.stroke(c.outline, 9 + lw_, true);
      p.stroke(c.body, 9);
      break;
    case Tail::Bolt:
      p.polygon({{6, -6}, {-10, -14}, {-6, -20}, {-24, -30}, {-14, -16}, {-18, -12}, {4, 4}});
      p.fillOutline(style::gold(), c.outline, lw_);
      break;
    case Tail::Tuft:
      cairo_move_to(cr, 8, 0);
      cairo_curve_to(cr, -12, 6, -22, -6, -24, -22);
      p.stroke(c.outline, 6 + lw_, true);
      p.stroke(c.body.darker(0.1), 6);
      p.ellipse(-24, -26, 7, 9);
      p.fillOutline(c.accent, c.outline, lw_);
      break;
    case Tail::FishFin:
      p.smoothClosed({{6, 0}, {-14, -18}, {-22, -16}, {-14, 0}, {-22, 16}, {-14, 18}});
      p.fillOutline(c.accent, c.outline, lw_);
      break;
    case Tail::Spikes:
      for (int i = 0; i < 3; ++i) {
        const double y = -i * 16.0 - h * 0.05;
        p.polygon({{6, y + 7}, {-16 + i * 2.0, y - 2}, {6, y - 8}});
        p.fillOutline(c.accent, c.outline, lw_);
      }
      break;
    case Tail::None:
      break;
  }
  p.restore();
}

void MonsterArtist::paintArm(Painter& p, bool front) {
  if (g_.arms != Arms::Nubs && g_.arms != Arms::Fins) {
    return;
  }
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double side = front ? 1 : -1;
  const double swing = front ? pose_.armSwing : -pose_.armSwing;
  p.save();
  p.translate(side * w * 0.4, g_.bodyH * 0.08);
  p.rotate(side * (0.6 - swing * 0.6));
  const Color col = front ? c.body : c.body.darker(0.18);
  if (g_.arms == Arms::Nubs) {
    p.ellipse(side * 4, 6, w * 0.08, w * 0.12);
  } else {
    p.smoothClosed({{0, -6}, {side * 14, 14}, {side * 2, 10}, {-side * 4, 6}});
  }
  p.fillOutline(col, c.outline, lw_);
  p.restore();
}

void MonsterArtist::paintWing(Painter& p, bool front) {
  if (g_.arms != Arms::Wings) {
    return;
  }
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double s = 34 * g_.featureScale;
  p.save();
  if (front) {
    p.translate(-w * 0.3, -g_.bodyH * 0.12);
  } else {
    p.translate(w * 0.12, -g_.bodyH * 0.2);
  }
  p.rotate(-0.5 - pose_.wingFlap * (front ? 1 : 0.7));
  p.scale(front ? 1 : 0.8, front ? 1 : 0.8);
  const Color col = g_.rank == 3 ? c.belly.lighter(0.3) : c.accent.lighter(0.25);
  p.smoothClosed({{0, 2},
                  {-s * 0.35, -s * 0.5},
                  {-s * 0.9, -s * 0.95},
                  {-s * 1.0, -s * 0.55},
                  {-s * 0.85, -s * 0.4},
                  {-s * 0.9, -s * 0.15},
                  {-s * 0.6, -s * 0.05},
                  {-s * 0.55, s * 0.15},
                  {-s * 0.2, s * 0.2}});
  p.fillOutline(front ? col : col.darker(0.15), c.outline, lw_);
  p.restore();
}

void MonsterArtist::paintHeadTop(Painter& p, bool behindBody) {
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  const double fs = g_.featureScale;
  const double fx = faceX();
  const double sway = pose_.lift * 0.01 + pose_.tilt * 0.3;
  cairo_t* cr = p.cr();

  if (behindBody) {
    switch (g_.top) {
      case HeadTop::CatEars:
      case HeadTop::BunnyEars:
      case HeadTop::BearEars:
      case HeadTop::Horns:
        for (int i = 0; i < 2; ++i) {
          const double side = i == 0 ? -1 : 1;
          const double x = fx + side * w * (g_.top == HeadTop::Horns ? 0.22 : 0.27);
          const double by = topAt(x) + 7;
          p.save();
          p.translate(x, by);
          if (g_.top == HeadTop::CatEars) {
            p.rotate(side * 0.32 - sway);
            const double bw = w * 0.25;
            const double eh = h * 0.3 * fs;
            p.polygon({{-bw / 2, 0}, {bw / 2, 0}, {side * bw * 0.08, -eh}});
            p.fillOutline(c.body, c.outline, lw_);
            p.polygon({{-bw / 4, -2}, {bw / 4, -2}, {side * bw * 0.06, -eh * 0.62}});
            p.fill(c.accent.lighter(0.35));
          } else if (g_.top == HeadTop::BunnyEars) {
            p.rotate(side * 0.2 - sway * 2 - (pose_.knockedOut ? side * 0.9 : 0));
            const double ry = h * 0.3 * fs;
            p.ellipse(0, -ry + 4, w * 0.09, ry);
            p.fillOutline(c.body, c.outline, lw_);
            p.ellipse(0, -ry + 6, w * 0.04, ry * 0.7);
            p.fill(c.accent.lighter(0.35));
          } else if (g_.top == HeadTop::BearEars) {
            p.ellipse(side * 2, -4, w * 0.12, w * 0.12);
            p.fillOutline(c.body, c.outline, lw_);
            p.ellipse(side * 2, -4, w * 0.06, w * 0.06);
            p.fill(c.belly);
          } else {
            std::vector<Point> left;
            std::vector<Point> right;
            const double len = 30 * fs;
            for (int k = 0; k <= 10; ++k) {
              const double u = k / 10.0;
              const double cx = side * (u * 10 + u * u * 12);
              const double cy = -u * len + u * u * 6;
              const double half = 6.5 * (1 - u) + 0.8;
              left.push_back({cx - half, cy});
              right.push_back({cx + half, cy});
            }
            std::reverse(right.begin(), right.end());
            left.insert(left.end(), right.begin(), right.end());
            p.polygon(left);
            p.fillOutline(c.horn, c.outline, lw_);
          }
          p.restore();
        }
        break;
      case HeadTop::Antennae:
        for (int i = 0; i < 2; ++i) {
          const double side = i == 0 ? -1 : 1;
          const double x = fx + side * 9;
          const double by = topAt(x) + 6;
          const double tx = x + side * 14 + sway * 20;
          const double ty = by - 34 * fs;
          cairo_move_to(cr, x, by);
          cairo_curve_to(cr, x, by - 16, tx - side * 6, ty + 8, tx, ty);
          p.stroke(c.outline, lw_ * 1.1);
          p.ellipse(tx, ty, 6 * fs, 6 * fs);
          p.fillOutline(c.accent, c.outline, lw_);
        }
        break;
      case HeadTop::Tuft:
        for (int i = -1; i <= 1; ++i) {
          const double x = fx * 0.6 + i * 9;
          const double by = topAt(x) + 6;
          p.save();
          p.translate(x, by);
          p.rotate(i * 0.45 - sway);
          p.smoothClosed({{-7, 0}, {-3, -14 * fs}, {2, -26 * fs}, {4, -12 * fs}, {7, 0}});
          p.fillOutline(c.body.darker(0.12), c.outline, lw_);
          p.restore();
        }
        break;
      case HeadTop::Crest:
        for (int i = 0; i < 3; ++i) {
          const double x = fx * 0.4 - i * 7;
          const double by = topAt(x) + 6;
          p.save();
          p.translate(x, by);
          p.rotate(-0.35 - i * 0.35 - sway);
          p.ellipse(0, -14 * fs, 5, 15 * fs);
          p.fillOutline(i == 1 ? c.accent.lighter(0.2) : c.accent, c.outline, lw_);
          p.restore();
        }
        break;
      case HeadTop::Unicorn: {
        const double x = fx * 0.9;
        const double by = topAt(x) + 8;
        p.save();
        p.translate(x, by);
        p.rotate(0.15 - sway);
        const double hh = 36 * fs;
        p.polygon({{-7.5, 0}, {7.5, 0}, {1.5, -hh}});
        p.fillOutline(c.horn, c.outline, lw_);
        for (int k = 1; k <= 3; ++k) {
          const double y = -hh * k / 4.5;
          const double half = 7.5 * (1 - k / 4.5);
          cairo_move_to(cr, -half, y + 2);
          cairo_line_to(cr, half, y - 2);
          p.stroke(c.outline, lw_ * 0.6);
        }
        p.restore();
        break;
      }
      case HeadTop::Sprout: {
        const double x = fx * 0.5;
        const double by = topAt(x) + 4;
        cairo_move_to(cr, x, by);
        cairo_curve_to(cr, x, by - 8, x + 2, by - 14, x + 3, by - 18 * fs);
        p.stroke(c.outline, 4 + lw_, true);
        p.stroke(leafGreen.darker(0.1), 4);
        for (int i = 0; i < 2; ++i) {
          const double side = i == 0 ? -1 : 1;
          p.save();
          p.translate(x + 3, by - 18 * fs);
          p.rotate(side * 0.9 + sway);
          p.smoothClosed({{0, 0}, {-5, -9 * fs}, {0, -20 * fs}, {5, -9 * fs}});
          p.fillOutline(leafGreen, c.outline, lw_);
          p.restore();
        }
        break;
      }
      case HeadTop::Flame: {
        const double x = fx * 0.5;
        const double by = topAt(x) + 8;
        const double flick = 3 * std::sin(pose_.phase * 2);
        const double fh = 38 * fs;
        p.smoothClosed({{x - 13, by},
                        {x - 14, by - fh * 0.45},
                        {x - 6 + flick, by - fh * 0.75},
                        {x - 2 + flick, by - fh},
                        {x + 4, by - fh * 0.62},
                        {x + 12 + flick * 0.5, by - fh * 0.7},
                        {x + 13, by - fh * 0.3},
                        {x + 12, by}});
        p.fillOutline(Color::rgb(255, 120, 60), c.outline, lw_);
        p.smoothClosed({{x - 6, by},
                        {x - 6, by - fh * 0.35},
                        {x + flick * 0.6, by - fh * 0.62},
                        {x + 6, by - fh * 0.3},
                        {x + 6, by}});
        p.fill(Color::rgb(255, 222, 90));
        break;
      }
      default:
        break;
    }
    return;
  }

  if (g_.top == HeadTop::Mushroom) {
    const double x = fx * 0.4;
    const double capW = w * 0.42;
    const double capH = h * 0.3 * fs;
    const double by = topAt(x) + h * 0.16;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - capW - 4, by);
    cairo_curve_to(cr, x - capW - 4, by - capH * 1.35, x + capW + 4, by - capH * 1.35, x + capW + 4,
                   by);
    cairo_curve_to(cr, x + capW * 0.5, by + 5, x - capW * 0.5, by + 5, x - capW - 4, by);
    cairo_close_path(cr);
    p.fillOutline(c.accent, c.outline, lw_);
    const double spots[3][3] = {{-0.5, -0.45, 5}, {0.15, -0.75, 6}, {0.62, -0.35, 4}};
    for (const auto& s : spots) {
      p.ellipse(x + s[0] * capW, by + s[1] * capH, s[2], s[2] * 0.85);
      p.fill(style::cream());
    }
  }
}

void MonsterArtist::paintBody(Painter& p) {
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  p.smoothClosed(outline_);
  p.fill(c.body.darker(0.13), true);
  p.save();
  p.clip();
  // Flat shading: the lit body leaves a shadow crescent low at the back.
  p.ellipse(w * 0.07, -h * 0.07, w * 0.5, h * 0.5);
  p.fill(c.body);
  paintMarking(p);
  p.ellipse(w * 0.18, -h * 0.3, w * 0.13, h * 0.08);
  p.fill(style::white().withAlpha(0.45));
  p.restore();
  p.smoothClosed(outline_);
  p.stroke(c.outline, lw_);
}

void MonsterArtist::paintMarking(Painter& p) {
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  switch (g_.marking) {
    case Marking::Belly:
      p.ellipse(w * 0.1, h * 0.25, w * 0.3, h * 0.3);
      p.fill(c.belly);
      break;
    case Marking::Spots: {
      Rng rng(g_.seed ^ 0xABCDEFull);
      for (int i = 0; i < 6; ++i) {
        const double a = rng.range(0, 2 * pi);
        const double r = rng.range(0.45, 0.8);
        const double x = std::cos(a) * w * 0.5 * r;
        const double y = std::sin(a) * h * 0.5 * r;
        if (std::abs(x - faceX()) < w * 0.3 && std::abs(y - faceY()) < h * 0.22) {
          continue;
        }
        p.ellipse(x, y, rng.range(4, 8), rng.range(4, 7));
        p.fill(c.accent.mix(c.body, 0.35));
      }
      break;
    }
    case Marking::Stripes:
      for (int i = 0; i < 3; ++i) {
        const double y = -h * 0.5 + h * (0.1 + i * 0.13);
        cairo_move_to(p.cr(), -w * 0.7, y + 10);
        cairo_curve_to(p.cr(), -w * 0.3, y - 6, -w * 0.1, y - 2, -w * 0.05, y + 4);
        p.stroke(c.body.darker(0.25), 5.5);
      }
      break;
    case Marking::FacePatch:
      p.ellipse(faceX() + 2, faceY() + h * 0.05, w * 0.3, h * 0.24);
      p.fill(c.belly);
      break;
    case Marking::Heart:
      p.ellipse(w * 0.1, h * 0.25, w * 0.26, h * 0.24);
      p.fill(c.belly);
      p.heart(w * 0.12, h * 0.27, 16);
      p.fill(c.accent);
      break;
    case Marking::None:
      break;
  }
}

void MonsterArtist::paintEye(Painter& p, double x, double y, double e, double side) {
  const MonsterPalette& c = g_.palette;
  const Color ink = style::ink();
  cairo_t* cr = p.cr();
  if (pose_.knockedOut) {
    cairo_move_to(cr, x - e, y - e);
    cairo_line_to(cr, x + e, y + e);
    cairo_move_to(cr, x + e, y - e);
    cairo_line_to(cr, x - e, y + e);
    p.stroke(ink, lw_ * 0.85);
    return;
  }
  if (pose_.blink && g_.eyes != Eyes::Happy) {
    cairo_move_to(cr, x - e, y);
    cairo_curve_to(cr, x - e * 0.5, y + e * 0.6, x + e * 0.5, y + e * 0.6, x + e, y);
    p.stroke(ink, lw_ * 0.8);
    return;
  }
  switch (g_.eyes) {
    case Eyes::Dots:
    case Eyes::Three:
    case Eyes::Angry:
      p.ellipse(x, y, e * 0.72, e);
      p.fill(ink);
      p.ellipse(x + e * 0.22, y - e * 0.38, e * 0.3, e * 0.3);
      p.fill(style::white());
      if (g_.eyes == Eyes::Angry) {
        cairo_move_to(cr, x - side * e * 1.2, y - e * 1.9);
        cairo_line_to(cr, x + side * e * 1.0, y - e * 1.15);
        p.stroke(ink, lw_ * 0.8);
      }
      break;
    case Eyes::Big:
    case Eyes::Cyclops:
    case Eyes::Shiny:
      p.ellipse(x, y, e * 1.2, e * 1.4);
      p.fillOutline(style::white(), ink, lw_ * 0.6);
      if (g_.eyes == Eyes::Shiny) {
        p.ellipse(x + e * 0.3, y + e * 0.05, e * 0.85, e * 1.05);
        p.fill(c.accent.darker(0.15));
      }
      p.ellipse(x + e * 0.35, y + e * 0.1, e * 0.55, e * 0.7);
      p.fill(ink);
      p.ellipse(x + e * 0.5, y - e * 0.3, e * 0.28, e * 0.28);
      p.fill(style::white());
      if (g_.eyes == Eyes::Shiny) {
        p.ellipse(x + e * 0.05, y + e * 0.45, e * 0.16, e * 0.16);
        p.fill(style::white());
      }
      break;
    case Eyes::Happy:
      cairo_move_to(cr, x - e, y + e * 0.3);
      cairo_curve_to(cr, x - e * 0.6, y - e * 0.9, x + e * 0.6, y - e * 0.9, x + e, y + e * 0.3);
      p.stroke(ink, lw_ * 0.85);
      break;
  }
}

void MonsterArtist::paintEyes(Painter& p) {
  const double fx = faceX();
  const double fy = faceY();
  const double e = 6.2 * g_.eyeScale;
  const double dx = g_.bodyW * 0.17;
  if (g_.eyes == Eyes::Cyclops) {
    paintEye(p, fx + 2, fy, e * 1.5, 1);
  } else {
    paintEye(p, fx - dx, fy, e * 0.92, -1);
    paintEye(p, fx + dx, fy, e, 1);
    if (g_.eyes == Eyes::Three) {
      paintEye(p, fx + 1, fy - e * 2.3, e * 0.8, 1);
    }
  }
  if (g_.cheeks && !pose_.knockedOut) {
    p.ellipse(fx - dx - 6, fy + e * 1.9, 7, 4.5);
    p.fill(blush);
    p.ellipse(fx + dx + 8, fy + e * 1.9, 7, 4.5);
    p.fill(blush);
  }
}

void MonsterArtist::paintMouth(Painter& p) {
  const MonsterPalette& c = g_.palette;
  const Color ink = style::ink();
  const double mx = faceX() + 3;
  const double my = faceY() + 6.2 * g_.eyeScale * 2.0 + 2;
  cairo_t* cr = p.cr();
  if (pose_.knockedOut) {
    cairo_move_to(cr, mx - 9, my);
    for (int i = 1; i <= 6; ++i) {
      cairo_line_to(cr, mx - 9 + i * 3, my + ((i % 2 == 0) ? 0 : 3));
    }
    p.stroke(ink, lw_ * 0.75);
    p.ellipse(mx + 4, my + 6, 4, 5);
    p.fillOutline(tongue, ink, lw_ * 0.55);
    return;
  }
  switch (g_.mouth) {
    case Mouth::Smile:
    case Mouth::Fang:
      cairo_move_to(cr, mx - 7, my - 1);
      cairo_curve_to(cr, mx - 4, my + 5, mx + 4, my + 5, mx + 7, my - 1);
      p.stroke(ink, lw_ * 0.75);
      if (g_.mouth == Mouth::Fang) {
        p.polygon({{mx + 1, my + 2.5}, {mx + 6, my + 1.0}, {mx + 4, my + 7}});
        p.fillOutline(style::white(), ink, lw_ * 0.4);
      }
      break;
    case Mouth::Grin:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, mx - 9, my - 2);
      cairo_line_to(cr, mx + 9, my - 2);
      cairo_curve_to(cr, mx + 9, my + 10, mx - 9, my + 10, mx - 9, my - 2);
      cairo_close_path(cr);
      p.fill(mouthRed, true);
      p.save();
      p.clip();
      p.ellipse(mx + 1, my + 8, 6, 4);
      p.fill(tongue);
      p.restore();
      cairo_move_to(cr, mx - 9, my - 2);
      cairo_line_to(cr, mx + 9, my - 2);
      cairo_curve_to(cr, mx + 9, my + 10, mx - 9, my + 10, mx - 9, my - 2);
      cairo_close_path(cr);
      p.stroke(ink, lw_ * 0.6);
      break;
    case Mouth::Beak:
      p.smoothClosed(
          {{mx - 6, my - 5}, {mx + 3, my - 5}, {mx + 14, my}, {mx + 3, my + 5}, {mx - 6, my + 4}});
      p.fillOutline(beakOrange, c.outline, lw_ * 0.8);
      cairo_move_to(cr, mx - 5, my);
      cairo_line_to(cr, mx + 10, my);
      p.stroke(c.outline, lw_ * 0.5);
      break;
    case Mouth::Cat:
      cairo_move_to(cr, mx - 7, my);
      cairo_curve_to(cr, mx - 6, my + 4, mx - 1, my + 4, mx, my);
      cairo_curve_to(cr, mx + 1, my + 4, mx + 6, my + 4, mx + 7, my);
      p.stroke(ink, lw_ * 0.7);
      break;
    case Mouth::Oh:
      p.ellipse(mx, my + 1, 4, 5);
      p.fillOutline(mouthRed, ink, lw_ * 0.6);
      break;
    case Mouth::Teeth:
      p.roundRect(mx - 9, my - 3, 18, 9, 4);
      p.fillOutline(style::white(), ink, lw_ * 0.6);
      cairo_move_to(cr, mx - 8, my + 1.5);
      cairo_line_to(cr, mx + 8, my + 1.5);
      cairo_move_to(cr, mx, my - 3);
      cairo_line_to(cr, mx, my + 6);
      p.stroke(ink, lw_ * 0.4);
      break;
  }
}

void MonsterArtist::paintCrownOrGem(Painter& p) {
  const MonsterPalette& c = g_.palette;
  if (g_.crown) {
    const double x = faceX() * 0.5;
    const double by = topAt(x) + 5;
    const double cw = 17;
    const double ch = 20;
    p.save();
    p.translate(x, by);
    p.rotate(0.12 - pose_.tilt * 0.5 + (pose_.knockedOut ? -0.5 : 0));
    p.polygon({{-cw, 0},
               {-cw - 2, -ch},
               {-cw * 0.45, -ch * 0.55},
               {0, -ch * 1.25},
               {cw * 0.45, -ch * 0.55},
               {cw + 2, -ch},
               {cw, 0}});
    p.fillOutline(style::gold(), c.outline, lw_);
    p.ellipse(0, -ch * 0.35, 3.5, 3.5);
    p.fill(style::red());
    p.ellipse(-cw * 0.62, -ch * 0.3, 2.5, 2.5);
    p.fill(Color::rgb(80, 170, 255));
    p.ellipse(cw * 0.62, -ch * 0.3, 2.5, 2.5);
    p.fill(Color::rgb(80, 200, 120));
    p.restore();
  } else if (g_.gem) {
    const double x = faceX() + 1;
    const double y = faceY() - 6.2 * g_.eyeScale * 2.4;
    p.polygon({{x, y - 8}, {x + 7, y}, {x, y + 8}, {x - 7, y}});
    p.fillOutline(Color::rgb(255, 90, 140), c.outline, lw_ * 0.8);
    p.ellipse(x + 2, y - 3, 2, 2);
    p.fill(style::white());
  }
}

void MonsterArtist::paintDizzy(Painter& p) {
  const double x = faceX() * 0.4;
  const double y = topAt(x) - 16;
  for (int i = 0; i < 3; ++i) {
    const double a = i * 2 * pi / 3 + 0.4;
    const double sx = x + std::cos(a) * 24;
    const double sy = y + std::sin(a) * 7;
    p.star(sx, sy, 8, 3.6, 5, a);
    p.fillOutline(style::gold(), style::ink(), lw_ * 0.6);
  }
  // A bump on the head and a drop of sweat.
  p.ellipse(-g_.bodyW * 0.36, faceY() - 6, 4, 6);
  p.fillOutline(Color::rgb(150, 210, 255), style::ink(), lw_ * 0.5);
}

void MonsterArtist::paintSparkles(Painter& p) {
  const double spots[4][2] = {{17, 40}, {111, 64}, {16, 126}, {112, 146}};
  for (int i = 0; i < 4; ++i) {
    const double s = 4.5 + 3 * std::sin(pose_.phase + i * 1.7);
    if (s < 2) {
      continue;
    }
    p.star(spots[i][0], spots[i][1], s * 1.6, s * 0.45, 4, 0);
    p.fill(Color::rgb(255, 236, 120), true);
    p.stroke(Color::rgb(230, 160, 20), 1.2);
  }
}
