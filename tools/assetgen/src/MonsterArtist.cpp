/*
 * Draws a monster from its genome: the frames of its walk and a knocked-out picture. The
 * constructor fixes the line width and the body outline once; walkPose() and brokenPose() turn a
 * frame into offsets, angles and stretches; paint() stores that pose in pose_ and calls the part
 * painters from back to front. The painters read pose_, outline_ and lw_, and place their parts by
 * faceX(), faceY() and topAt() in units around the body's centre, with y pointing down. fitScale()
 * runs the same drawing on a large canvas to find the scale that fits the frame.
 */
#include "MonsterArtist.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Rng.h"
#include "Style.h"

namespace {

constexpr double pi = std::numbers::pi;

// Raises the size of v to the power e and puts the sign back. std::pow gives NaN for a negative
// base with a fractional exponent, which the outline would meet on its left and upper sides.
// signedPow(-0.25, 0.5) is -0.5.
double signedPow(double v, double e) {
  return (v < 0 ? -1.0 : 1.0) * std::pow(std::abs(v), e);
}

// Eases from 0 at a to 1 at b, flat at both ends, and holds those values outside the range. a and
// b must differ. smoothstep(0.6, 1.0, 0.8) has t = 0.5 and gives 0.5.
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

MonsterArtist::MonsterArtist(const MonsterGenome& genome, int zoom) : g_(genome), zoom_(zoom) {
  // Outlines stay about 3.4 pixels wide whatever the monster's size.
  lw_ = 3.4 / g_.scale;
  // The outline depends on the genome alone, not on the pose, so one build serves every frame this
  // artist paints.
  buildOutline();
}

Image MonsterArtist::walk(int frame) {
  return paint(walkPose(frame));
}

Image MonsterArtist::broken() {
  return paint(brokenPose());
}

// Returns the largest scale at which the measured frames stay within 61.5 units either side of the
// middle and 197 units of height. The genome is a copy, so the changes made to it here don't reach
// the caller.
double MonsterArtist::fitScale(MonsterGenome genome) {
  // Draw every frame at one pixel per unit on a roomy canvas and measure,
  // whatever the density of the pictures being made.
  const int density = Image::currentDensity();
  Image::setDensity(1);
  genome.scale = 1;
  // Sparkles sit at fixed places in the image rather than on the monster. Near the left of this
  // wide canvas they would be measured as part of its width.
  genome.sparkles = false;
  MonsterArtist artist(genome);
  const int w = 400;
  const int h = 400;
  // Starting both at 1 keeps the divisions at the end defined even if no pixel is found.
  double half = 1;
  double tall = 1;
  for (int f = 0; f <= walkFrames; ++f) {
    // The loop runs one step past the walk; that extra step measures the knocked-out pose, which
    // is wider than a standing one.
    Image img = artist.paint(f < walkFrames ? artist.walkPose(f) : artist.brokenPose(), w, h);
    // cairo asks for a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(img.surface());
    const unsigned char* data = cairo_image_surface_get_data(img.surface());
    const int stride = cairo_image_surface_get_stride(img.surface());
    for (int y = 0; y < h; ++y) {
      // The stride is in bytes and may exceed the width of a row, so the offset is added to the
      // byte pointer before the cast to 32-bit pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < w; ++x) {
        // The top byte of an ARGB32 pixel is its alpha. Values up to 8 out of 255 count as empty,
        // so the faintest edge smoothing doesn't shrink the monster.
        if ((row[x] >> 24) > 8) {
          // Width is measured from the middle to a pixel's centre: x = 259 gives 259.5 - 200 =
          // 59.5. Height counts rows up from the bottom edge: y = 203 gives 197.
          half = std::max(half, std::abs(x + 0.5 - w / 2.0));
          tall = std::max(tall, h - y - 0.0);
        }
      }
    }
  }
  // The density is shared by all pictures made later, so the caller's value has to be put back on
  // the way out.
  Image::setDensity(density);
  // The tighter limit wins. With half = 82 and tall = 197 the two ratios are 0.75 and 1, and the
  // scale is 0.75.
  return std::min(61.5 / half, 197.0 / tall);
}

// Each motion is a sine or cosine of t, or a step repeating every six frames, so the last frame
// leads back into the first. The way of moving is chosen in order: legs, then floating, then
// hopping; a monster with legs walks even if floats is set.
MonsterPose MonsterArtist::walkPose(int frame) const {
  MonsterPose pose;
  const double t = 2 * pi * frame / walkFrames;
  pose.phase = t;
  pose.blink = frame == 9;
  pose.armSwing = 0.5 * std::sin(t);
  // Twice the angle gives two wing beats for each swing of the arms.
  pose.wingFlap = 0.55 * std::sin(2 * t);
  pose.tailWag = 0.3 * std::sin(t);
  if (g_.legs != Legs::None) {
    // At t = 0 the feet are 9 units either side of their hips, the lift is 0 and the body is
    // squashed to 0.955 of its height. A quarter of a cycle later the feet pass under the hips,
    // the body is 4 units up and stretched to 1.045. Width changes the opposite way, which keeps
    // the bulk about the same.
    pose.lift = 4.0 * std::abs(std::sin(t));
    pose.squashY = 1 - 0.045 * std::cos(2 * t);
    pose.squashX = 1 + 0.045 * std::cos(2 * t);
    pose.stepFront = 9 * std::cos(t);
    pose.stepBack = -9 * std::cos(t);
    // The two max() terms take opposite halves of the sine, so one foot at most is off the ground
    // at a time.
    pose.liftFront = std::max(0.0, std::sin(t)) * 8;
    pose.liftBack = std::max(0.0, -std::sin(t)) * 8;
    pose.tilt = 0.05 + 0.03 * std::sin(2 * t);
  } else if (g_.floats) {
    // Ghosts and riders float: a slow bob and a sway instead of steps.
    pose.lift = 5 + 5 * std::sin(t);
    // The lift runs from 0 to 10 units and never goes below the ground line.
    pose.squashY = 1 + 0.03 * std::sin(2 * t);
    pose.squashX = 1 - 0.03 * std::sin(2 * t);
    pose.tilt = 0.08 * std::sin(t);
  } else {
    // Legless monsters hop twice per cycle; frame 3 lands, so the child
    // picture (frame 3) sits on the ground.
    const double u = ((frame + 3) % 6) / 6.0;
    // u is the position within a hop. Frame 3 gives (3 + 3) % 6 = 0, on the ground; frame 0 gives
    // u = 0.5 and the full 15 units of height.
    pose.lift = 15 * std::sin(pi * u);
    // The landing frame is squashed, the frames in the air are stretched. The exact comparison
    // with 0 holds because u is an integer divided by 6.
    pose.squashY = u == 0 ? 0.9 : 1 + 0.07 * std::sin(pi * u);
    pose.squashX = u == 0 ? 1.08 : 1 - 0.05 * std::sin(pi * u);
    pose.tilt = 0.06 * std::sin(2 * pi * u);
  }
  return pose;
}

// Fields not set here, such as the lift and the phase, keep the defaults of MonsterPose. The
// painters test knockedOut themselves to change eyes, mouth and extras. The foot offsets have no
// effect on a legless monster.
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

// Walks round a superellipse and bends it into the body's shape, leaving the points in outline_
// around the body's centre. The order of the steps matters: the hem works on x after the width
// changes, and hemDrop_ is measured last, on the finished points.
void MonsterArtist::buildOutline() {
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  // Exponents for the upper and lower half: 2 would be a plain ellipse, and higher values push the
  // corners out. At 45 degrees a value of 2.1 puts the point at about 0.72 of the half width, and
  // Tofu's 3.6 at about 0.83. topR and botR scale the width towards the top and the bottom.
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
  // 144 points lie 2.5 degrees of angle apart, starting at the top and going clockwise on screen.
  // Too few would blur the spikes and the hem.
  const int n = 144;
  for (int k = 0; k < n; ++k) {
    const double th = 2 * pi * k / n - pi / 2;
    const double c = std::cos(th);
    const double s = std::sin(th);
    // y points down, so a negative sine means the upper half.
    const double e = 2 / (s < 0 ? nTop : nBot);
    double x = signedPow(c, e) * w / 2;
    double y = signedPow(s, e) * h / 2;
    // The width factor is 1 at the middle and reaches topR or botR at the very top or bottom. For
    // Pear, s = -0.5 gives 1 - 0.28 * 0.5 = 0.86 and s = 0.5 gives 1.04.
    x *= s < 0 ? 1 + (topR - 1) * -s : 1 + (botR - 1) * s;
    if (g_.body == BodyShape::Drop && s < 0) {
      // The factor falls to 0 at s = -1, which draws the top into a point. max() guards against a
      // tiny negative from rounding, which a fractional power would turn into NaN.
      x *= std::pow(std::max(0.0, 1 + s), 0.45) * 1.08;
    }
    double radial = 1;
    // The puffs follow nine waves round the full circle and stop at s = 0.55, so the base stays
    // smooth.
    if (g_.body == BodyShape::Cloud && s < 0.55) {
      radial = 1 + 0.055 * std::cos(9 * th);
    }
    if (g_.body == BodyShape::Spiky && s < 0.25) {
      // The sixth power narrows each wave into a spike of up to 17 percent. Negative waves are cut
      // to 0 first; an even power would otherwise turn them into extra spikes between the others.
      radial = 1 + 0.17 * std::pow(std::max(0.0, std::cos(7 * th + 0.4)), 6);
    }
    x *= radial;
    y *= radial;
    // A positive taper widens the lower half and narrows the upper: 0.2 gives 1.2 at the bottom
    // and 0.8 at the top. The floor of 0.3 stops a strong taper from closing the body or turning
    // it inside out.
    x *= std::max(0.3, 1 + g_.taper * s);
    if (g_.body == BodyShape::Ghost && s > 0) {
      // u is the point's place across the skirt, roughly -1 to 1. The hem shapes below use it for
      // their pattern and fade in with s, so the sides join the skirt without a step.
      const double u = x / (w / 2);
      switch (g_.hem) {
        case Hem::Wavy:
          y += 5 * std::cos(u * pi * 2.5) * smoothstep(0.6, 1.0, s);
          break;
        case Hem::Zigzag: {
          // A triangle wave between -1 and 1. At u = -0.1 the remainder is 0, giving 1, and at u =
          // 0.1 it is 0.5, giving -1. Adding 10.25 keeps the argument of fmod positive, since fmod
          // keeps the sign of a negative one.
          const double saw = std::abs(std::fmod(u * 2.5 + 10.25, 1.0) - 0.5) * 4 - 1;
          y += 12 * saw * smoothstep(0.5, 1.0, s);
          break;
        }
        case Hem::Wisp: {
          // The skirt gathers into a tail that trails behind.
          const double k = smoothstep(0.15, 1.0, s);
          // At the lowest point k is 1: x shrinks to 0.28 of itself and moves back by 0.26 of the
          // body's width, while y drops by a fifth of the height. The squared terms make the tail
          // curve rather than slant.
          x = x * (1 - 0.72 * k) - w * 0.26 * k * k;
          y += h * 0.2 * k * k;
          break;
        }
      }
    }
    outline_.push_back({x, y});
  }
  // A hem that trails below the body's box (the wisp's tail) lifts the body
  // by as much, so the whole of it stays inside the frame.
  hemDrop_ = 0;
  // Points inside the body's box leave this at 0. For a wisp of height 100 the lowest point is at
  // 50 + 20, so hemDrop_ becomes 20.
  for (const Point& q : outline_) {
    hemDrop_ = std::max(hemDrop_, q.y - h / 2);
  }
}

// Crosses a vertical line at x with the edges of the upper outline and returns the highest
// crossing as a negative y, or 0 when x misses the body. Head parts are seated on this value, so
// they follow spikes, puffs and points without knowing the shape.
double MonsterArtist::topAt(double x) const {
  // The upper edge of the body outline at x (in body-centre coordinates).
  double best = 0;
  const size_t n = outline_.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = outline_[i];
    const Point& b = outline_[(i + 1) % n];
    // Edges that reach below the centre line belong to the sides or the underside.
    if (a.y > 0 || b.y > 0) {
      continue;
    }
    const double lo = std::min(a.x, b.x);
    const double hi = std::max(a.x, b.x);
    // An upright edge has no single height at x and would divide by zero below; its neighbours
    // cover the same place.
    if (x < lo || x > hi || hi == lo) {
      continue;
    }
    // Straight interpolation along the edge: from (0, -50) to (10, -40), x = 4 gives -46.
    const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    best = std::min(best, y);
  }
  return best;
}

// The face sits a tenth of the body's width right of the centre, which turns the monster to the
// right. Parts at the back are placed at negative x to match.
double MonsterArtist::faceX() const {
  return g_.bodyW * 0.1;
}

// Height of the eyes relative to the body's centre; negative is above it. Eyes, mouth, cheeks,
// gem, beard and scarf are placed from this value, so changing it moves them together.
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

// Draws one picture. The pose is kept in pose_ because the part painters read it from there; each
// call replaces the one before. Coordinates are nested: image, then ground at the feet, then body.
// Legs are drawn in ground space, the other parts of the monster in body space.
Image MonsterArtist::paint(const MonsterPose& pose, int width, int height) {
  pose_ = pose;
  Image img(width, height);
  Painter p(img);
  p.save();
  // Ground space: the middle of the feet at the bottom edge, y down.
  p.translate(width / 2.0, height - 1.8 * zoom_);
  p.scale(g_.scale * zoom_, g_.scale * zoom_);

  // The far leg goes before the body and the near leg after it, so the body hides the top of the
  // first and the second stands in front.
  paintLegs(p, false);

  p.save();
  // The body is set 4 units lower than the legs are tall, so the two overlap and no gap shows at
  // the hip.
  const double tuck = g_.legs == Legs::None ? 0 : 4;
  p.translate(0, -(g_.legH - tuck) - pose_.lift - hemDrop_);
  // The tilt and the squash are applied while the origin is still at the body's underside. A
  // landing body therefore flattens against the ground; around its centre it would sink or float.
  p.rotate(pose_.tilt);
  p.scale(pose_.squashX, pose_.squashY);
  // Body space: the body's centre at the origin.
  p.translate(0, -g_.bodyH / 2);

  // From here the order of the calls is the order of depth. Tail, far arm and both wings come
  // first so that the body covers their roots. paintHeadTop() is called twice, before the body for
  // ears and horns and after it for a cap that sits on the head.
  paintTail(p);
  paintExtrasBehind(p);
  paintWing(p, false);
  paintArm(p, false);
  paintWing(p, true);
  paintHeadTop(p, true);
  paintBody(p);
  paintExtrasOnBody(p);
  paintHeadTop(p, false);
  paintSnoutAndWhiskers(p);
  paintEyes(p);
  paintMouth(p);
  paintBeard(p);
  paintArm(p, true);
  paintCrownOrGem(p);
  paintExtrasAbove(p);
  if (pose_.knockedOut) {
    paintDizzy(p);
  }
  p.restore();

  paintLegs(p, true);
  p.restore();

  // Both restores are done, so sparkles are placed in plain image units, untouched by the
  // monster's scale, tilt or lift.
  if (g_.sparkles && !pose_.knockedOut) {
    paintSparkles(p);
  }
  return img;
}

// Draws one leg in ground space. The body's lift is not part of the coordinates here, so it is
// added to the hip by hand; the foot moves by its own step and lift, and the leg stretches between
// them.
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
    // The rectangle starts 6 units above the leg's nominal top, inside the body, and its height is
    // chosen so that it ends at the foot's centre.
    p.roundRect(fx - rx * 0.75, -g_.legH - pose_.lift - 6, rx * 1.5,
                g_.legH + pose_.lift + 6 - ry - up, 4);
    p.fill(col);
    p.ellipse(fx + 2, fy, rx, ry);
    p.fillOutline(col, c.outline, lw_);
    // A second, slightly narrower rectangle paints over the part of the foot's outline that
    // crosses the leg, so leg and foot read as one shape.
    p.roundRect(fx - rx * 0.75 + lw_ / 2, -g_.legH - pose_.lift - 6, rx * 1.5 - lw_,
                g_.legH + pose_.lift + 6 - ry - up, 3);
    p.fill(col);
    return;
  }
  const Color legCol = front ? beakOrange : beakOrange.darker(0.18);
  // With the 4-unit tuck in paint(), this puts the hip 2 units inside the body's underside.
  const double hipY = -g_.legH - pose_.lift + 2;
  const double footX = hipX + step;
  const double footY = -4.5 - up;
  cairo_t* cr = p.cr();
  cairo_move_to(cr, hipX, hipY);
  cairo_curve_to(cr, hipX + 4, hipY + 10, footX - 4, footY - 10, footX, footY);
  // The same curve is stroked twice, first in the outline colour and then thinner in the leg's
  // colour, which leaves a rim of half a line width on each side. The true argument keeps the path
  // for the second stroke. Curled tails, sprout stems and scarves are drawn the same way.
  p.stroke(c.outline, 6 + lw_, true);
  p.stroke(legCol, 6);
  if (g_.has(kWebbedFeet)) {
    // A duck's fan of a foot, three toes joined by the web.
    p.polygon({{footX - 4, footY - 3},
               {footX + 18, footY - 6},
               {footX + 14, footY},
               {footX + 19, footY + 4},
               {footX - 4, footY + 4}});
    p.fillOutline(legCol, c.outline, lw_);
    return;
  }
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
  // The origin moves to the tail's root, low on the back edge, so the wag turns the tail about
  // that point. The shapes start at small positive x, inside the body, where the body later covers
  // the joint.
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
        // The spikes climb the back 16 units apart and get shorter: their tips lie at x = -16, -14
        // and -12.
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
  // Wings are an arm type too, but paintWing() draws them.
  if (g_.arms != Arms::Nubs && g_.arms != Arms::Fins) {
    return;
  }
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double side = front ? 1 : -1;
  // The arms swing against each other. With armSwing = 0.5 the near arm turns by 0.6 - 0.3 = 0.3
  // and the far one by -(0.6 + 0.3) = -0.9, the sign mirroring it to the other side.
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
  // The far wing beats with 0.7 of the angle, and the next line draws it at 0.8 of the size, both
  // for depth. Turning happens about the wing's root, which was moved to the origin above.
  p.rotate(-0.5 - pose_.wingFlap * (front ? 1 : 0.7));
  p.scale(front ? 1 : 0.8, front ? 1 : 0.8);
  // Rank 3 takes its wing colour from the belly instead of the accent.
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

// One call draws the parts that belong behind the body, the other those in front. A head top is
// handled in just one of the two, so a new one must be added to the right branch or it will be
// covered, or cover the face.
void MonsterArtist::paintHeadTop(Painter& p, bool behindBody) {
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  const double fs = g_.featureScale;
  const double fx = faceX();
  // Ears, tufts and horns lean by this angle, so they trail the movement: a hop at its full lift
  // of 15 adds 0.15 radians.
  const double sway = pose_.lift * 0.01 + pose_.tilt * 0.3;
  cairo_t* cr = p.cr();

  if (behindBody) {
    switch (g_.top) {
      case HeadTop::CatEars:
      case HeadTop::BunnyEars:
      case HeadTop::BearEars:
      case HeadTop::Horns:
        // These four head tops share one case, so ram horns replace whichever of them the genome
        // has.
        if (g_.has(kRamHorns)) {
          // A ram's horns curl down round the sides of the head.
          for (int i = 0; i < 2; ++i) {
            const double side = i == 0 ? -1 : 1;
            const double x = fx + side * w * 0.3;
            const double cy = topAt(x) + 16;
            for (int k = 0; k <= 16; ++k) {
              const double a = -pi / 2 + side * k * pi * 1.5 / 16;
              // The radius shrinks to half while the angle makes three quarters of a turn, which
              // gives the spiral. Halfway, at k = 8, it is 0.75 of the start.
              const double r = 17 * fs * (1 - 0.5 * k / 16.0);
              const double px = x + side * 4 + r * std::cos(a);
              const double py = cy + r * std::sin(a);
              if (k == 0) {
                cairo_move_to(cr, px, py);
              } else {
                cairo_line_to(cr, px, py);
              }
            }
            // Three strokes over one path: the rim, the horn, and a thin dark groove down its
            // middle.
            p.stroke(c.outline, 10 * fs + lw_, true);
            p.stroke(Color::rgb(176, 132, 92), 10 * fs, true);
            p.stroke(Color::rgb(120, 86, 60).withAlpha(0.6), 10 * fs * 0.25);
          }
          break;
        }
        for (int i = 0; i < 2; ++i) {
          const double side = i == 0 ? -1 : 1;
          const double x = fx + side * w * (g_.top == HeadTop::Horns ? 0.22 : 0.27);
          // The base is sunk 7 units below the body's edge. The body is painted afterwards and
          // hides it, so no gap opens when the ear leans.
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
            // The horn is built as two edges from the base to the tip, bending outwards as u
            // grows. Its half width goes from 7.3 units down to 0.8.
            for (int k = 0; k <= 10; ++k) {
              const double u = k / 10.0;
              const double cx = side * (u * 10 + u * u * 12);
              const double cy = -u * len + u * u * 6;
              const double half = 6.5 * (1 - u) + 0.8;
              left.push_back({cx - half, cy});
              right.push_back({cx + half, cy});
            }
            // The right edge is turned round before joining, so the points run up one side and
            // down the other; otherwise the polygon would cross itself.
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
          // paintExtrasAbove() repeats these offsets (9, 14, 6 and 34) to find the tips for its
          // sparks. Change them together.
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
        // The grooves sit at 1/4.5, 2/4.5 and 3/4.5 of the horn's height, and their half widths
        // shrink by the same share. The third is two thirds up and 2.5 units to each side, just as
        // wide as the horn there.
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
        // Only the upper points are shifted by the flicker, so the flame's foot stays on the head.
        // It moves twice per walk cycle.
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

  // The cap is drawn after the body, because its rim lies 0.16 of the body's height below the top
  // and has to cover the crown of the head.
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
    // Each spot holds its place as a share of the cap's half width and height, then its radius in
    // units.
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
  // The path is kept after the fill because the clip below uses the same outline. Inside that
  // clip, shading and markings may run past the body's edge and are cut off.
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
  // The outline is traced again after the clip is lifted; inside it the outer half of the line
  // would be lost.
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
      // The generator is seeded afresh from the genome on each call, so the spots land in the same
      // places in each frame. A generator carried over between frames would make them jump.
      Rng rng(g_.seed ^ 0xABCDEFull);
      for (int i = 0; i < 6; ++i) {
        const double a = rng.range(0, 2 * pi);
        const double r = rng.range(0.45, 0.8);
        const double x = std::cos(a) * w * 0.5 * r;
        const double y = std::sin(a) * h * 0.5 * r;
        // Spots that would fall on the face are dropped, so a monster may show fewer than six.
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
        // The stripes lie at -0.4, -0.27 and -0.14 of the height. They start at -0.7 of the width,
        // outside the body, and paintBody() clips them to its edge.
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

// e is the eye's size, and the parts of the eye are shares of it. Being knocked out is tested
// first and then the blink, so either one overrides the genome's kind of eye.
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
  // Happy eyes are already closed arcs and stay as they are in the blink frame.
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
      // The pupil and its highlight are set to the right of the eye's centre, so the monster looks
      // the way it faces.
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
    // The far eye is drawn a little smaller than the near one for depth. A third eye goes above
    // and between them.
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
  // The mouth lies two eye sizes and 2 units below the eyes: 14.4 units at an eye scale of 1. The
  // painters for snout, beard, scarf and collar work out the same height themselves, so a change
  // here has to be made there too.
  const double my = faceY() + 6.2 * g_.eyeScale * 2.0 + 2;
  cairo_t* cr = p.cr();
  if (pose_.knockedOut) {
    cairo_move_to(cr, mx - 9, my);
    // Six steps of 3 units zigzag from mx - 9 to mx + 9, ending level with the start.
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
      // The mouth's own path becomes the clip, so the tongue can be a plain ellipse that overlaps
      // the lower lip. The lip line is traced again afterwards, over the tongue's edge.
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
  // A monster with both a crown and a gem shows just the crown.
  if (g_.crown) {
    const double x = faceX() * 0.5;
    const double by = topAt(x) + 5;
    const double cw = 17;
    const double ch = 20;
    p.save();
    p.translate(x, by);
    // The crown undoes half of the body's tilt and so lags behind it; a knocked-out monster's
    // crown slips by a further half radian.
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
    // The gem sits 2.4 eye sizes above the eyes, about 15 units at an eye scale of 1.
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
    // Three stars a third of a turn apart, on an ellipse 24 units wide to each side and 7 high, so
    // they seem to circle the head.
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
    // The size swings between 1.5 and 7.5, and stars below 2 are left out, so each one vanishes
    // briefly. The shift of 1.7 per star keeps them from twinkling in step.
    const double s = 4.5 + 3 * std::sin(pose_.phase + i * 1.7);
    if (s < 2) {
      continue;
    }
    p.star(spots[i][0], spots[i][1], s * 1.6, s * 0.45, 4, 0);
    p.fill(Color::rgb(255, 236, 120), true);
    p.stroke(Color::rgb(230, 160, 20), 1.2);
  }
}

// These extras are painted before the body, which hides their inner parts. paintExtrasOnBody()
// adds the pieces that go in front, such as the cape's collar and the bee's stripes.
void MonsterArtist::paintExtrasBehind(Painter& p) {
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  if (g_.has(kCape)) {
    // Just the two trailing points take the flap, the lower one fully and the upper one by half,
    // so the cape swings from the shoulders.
    const double flap = 6 * std::sin(pose_.phase) + (pose_.knockedOut ? -8 : 0);
    p.smoothClosed({{w * 0.25, -h * 0.2},
                    {-w * 0.3, -h * 0.3},
                    {-w * 0.62 - flap * 0.5, h * 0.08},
                    {-w * 0.8 - flap, h * 0.5},
                    {-w * 0.3, h * 0.46},
                    {w * 0.1, h * 0.3}});
    p.fillOutline(Color::rgb(196, 40, 72), c.outline, lw_);
  }
  if (g_.has(kBee)) {
    // Two see-through wings on the back and a stinger behind.
    for (int i = 0; i < 2; ++i) {
      p.save();
      p.translate(-w * (0.1 + i * 0.2), -h * (0.46 - i * 0.06));
      p.rotate(-0.5 - i * 0.45 - pose_.wingFlap * 0.6);
      p.ellipse(0, -22 * g_.featureScale, 13 * g_.featureScale, 24 * g_.featureScale);
      p.fillOutline(Color::rgb(236, 248, 255, 0.78), c.outline, lw_);
      p.restore();
    }
    p.polygon({{-w * 0.44, h * 0.1}, {-w * 0.66, h * 0.22}, {-w * 0.42, h * 0.3}});
    p.fillOutline(style::ink(), c.outline, lw_ * 0.6);
  }
  if (g_.has(kCushion)) {
    const double y = h * 0.5 - 10;
    for (int side = -1; side <= 1; side += 2) {
      p.ellipse(side * w * 0.64, y + 16, 5, 8);
      p.fillOutline(style::gold(), c.outline, lw_ * 0.7);
    }
    p.roundRect(-w * 0.66, y, w * 1.32, 26, 13);
    p.fillOutline(Color::rgb(150, 60, 170), c.outline, lw_);
    p.roundRect(-w * 0.6, y + 5, w * 1.2, 6, 3);
    p.fill(Color::rgb(190, 110, 210));
  }
  if (g_.has(kLeafSeat)) {
    p.smoothClosed({{-w * 0.8, h * 0.44}, {0, h * 0.36}, {w * 0.8, h * 0.42}, {w * 0.1, h * 0.66}});
    p.fillOutline(leafGreen, c.outline, lw_);
    cairo_move_to(p.cr(), -w * 0.7, h * 0.46);
    cairo_curve_to(p.cr(), -w * 0.2, h * 0.5, w * 0.3, h * 0.5, w * 0.7, h * 0.44);
    p.stroke(leafGreen.darker(0.3), lw_ * 0.6);
  }
}

void MonsterArtist::paintExtrasOnBody(Painter& p) {
  const MonsterPalette& c = g_.palette;
  const double w = g_.bodyW;
  const double h = g_.bodyH;
  const double my = faceY() + 6.2 * g_.eyeScale * 2.0 + 2;
  cairo_t* cr = p.cr();
  // Both patterns are clipped to the body. If a genome has both, the stripes are drawn and the
  // lantern's frame is not.
  if (g_.has(kBee) || g_.has(kLantern)) {
    p.save();
    p.smoothClosed(outline_);
    p.clip();
    if (g_.has(kBee)) {
      for (const double y : {0.2, 0.36}) {
        cairo_rectangle(cr, -w, h * y, 2 * w, h * 0.09);
        p.fill(Color::rgb(70, 48, 52));
      }
    } else {
      // The lantern's frame: a cap, a foot and two posts, with rivets.
      const Color metal = Color::rgb(96, 84, 110);
      // The cap's rectangle ends at -0.34 of the height and the body starts at -0.5, so a band of
      // 0.16 shows. The oversized rectangles leave the curved edges to the clip.
      cairo_rectangle(cr, -w, -h, 2 * w, h * 0.66);
      cairo_rectangle(cr, -w, h * 0.36, 2 * w, h);
      cairo_rectangle(cr, -w * 0.46, -h, w * 0.1, 2 * h);
      cairo_rectangle(cr, w * 0.4, -h, w * 0.1, 2 * h);
      p.fill(metal);
      for (int k = -2; k <= 2; ++k) {
        p.ellipse(k * w * 0.18, -h * 0.41, 2.6, 2.6);
        p.fill(style::gold());
      }
    }
    p.restore();
    if (g_.has(kLantern)) {
      // The metal has covered the inner half of the body's outline, so the line is drawn again on
      // top.
      p.smoothClosed(outline_);
      p.stroke(c.outline, lw_);
    }
  }
  if (g_.has(kStarry)) {
    // A night sky for a body: little stars scattered away from the face.
    p.save();
    p.smoothClosed(outline_);
    p.clip();
    // Seeding from the genome on each call keeps the stars still from frame to frame. The constant
    // differs from the one for the spots, so the two patterns don't share a sequence.
    Rng rng(g_.seed ^ 0x57A25ull);
    for (int k = 0; k < 14; ++k) {
      const double x = rng.range(-0.5, 0.5) * w;
      const double y = rng.range(-0.5, 0.5) * h;
      const double r = rng.range(1.6, 3.6);
      // The three random values are drawn before this test, so a star skipped over the face
      // doesn't shift the ones after it.
      if (std::abs(x - faceX()) < w * 0.28 && std::abs(y - faceY()) < h * 0.2) {
        continue;
      }
      p.star(x, y, r * 1.6, r * 0.6, 4, 0);
      p.fill(k % 3 == 0 ? Color::rgb(255, 226, 120) : Color::rgb(236, 240, 255));
    }
    p.restore();
  }
  if (g_.has(kShell)) {
    // The lower half of the eggshell it hatched from.
    std::vector<Point> shell;
    const int teeth = 8;
    // The broken edge runs from left to right, alternating between 0.24 and 0.34 of the height.
    // The loop after it returns from right to left along the bottom, which closes the shell
    // without crossing.
    for (int k = 0; k <= teeth; ++k) {
      shell.push_back({-w * 0.58 + k * w * 1.16 / teeth, h * (k % 2 == 0 ? 0.24 : 0.34)});
    }
    for (int k = 0; k <= 8; ++k) {
      const double a = k * pi / 8;
      shell.push_back({w * 0.58 * std::cos(a), h * 0.34 + h * 0.24 * std::sin(a)});
    }
    p.polygon(shell);
    p.fillOutline(Color::rgb(255, 250, 236), c.outline, lw_);
    for (const Point& spot : {Point{-w * 0.3, h * 0.44}, Point{w * 0.2, h * 0.5}}) {
      p.ellipse(spot.x, spot.y, 4, 3);
      p.fill(Color::rgb(236, 210, 170));
    }
  }
  if (g_.has(kSwimRing)) {
    const double y = h * 0.3;
    auto ring = [&] {
      p.ellipse(0, y, w * 0.72, h * 0.2);
      p.ellipse(0, y - h * 0.05, w * 0.44, h * 0.07);
    };
    // Under the even-odd rule the inner ellipse is a hole in the outer one, for the fill and for
    // the clip. The rule stays set on the context, so it is put back to winding at the end; shapes
    // drawn later with overlapping parts would otherwise get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring();
    p.fill(style::white());
    p.save();
    ring();
    p.clip();
    // Every second sector of 30 degrees is painted red over the white ring, making six red bands.
    // The sectors reach a full body width out, and the clip trims them to the ring.
    for (int k = 0; k < 12; k += 2) {
      const double a0 = k * pi / 6 + 0.3;
      cairo_move_to(cr, 0, y);
      cairo_arc(cr, 0, y, w, a0, a0 + pi / 6);
      cairo_close_path(cr);
      p.fill(style::red());
    }
    p.restore();
    ring();
    p.stroke(c.outline, lw_);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
  if (g_.has(kScarf)) {
    // Wound round the neck, one end trailing behind.
    const Color knit = c.accent.darker(0.1);
    p.save();
    // The hanging end is drawn first, so the band round the neck covers the place where it starts.
    // It swings with the tail's wag.
    p.translate(-w * 0.36, my + 12);
    p.rotate(0.35 + pose_.tailWag * 0.5);
    p.roundRect(-7, -4, 14, h * 0.34, 5);
    p.fillOutline(knit, c.outline, lw_);
    p.restore();
    cairo_move_to(cr, -w * 0.5, my + 8);
    cairo_curve_to(cr, -w * 0.2, my + 20, w * 0.25, my + 20, w * 0.5, my + 6);
    p.stroke(c.outline, 12 + lw_, true);
    p.stroke(knit, 12);
    cairo_move_to(cr, -w * 0.42, my + 10);
    cairo_curve_to(cr, -w * 0.15, my + 20, w * 0.2, my + 20, w * 0.44, my + 8);
    p.stroke(style::white().withAlpha(0.55), 2.5);
  }
  if (g_.has(kCape)) {
    // The cape's ermine collar.
    p.roundRect(-w * 0.42, my + 9, w * 0.84, 12, 6);
    p.fillOutline(style::white(), c.outline, lw_ * 0.8);
    for (int k = -2; k <= 2; ++k) {
      p.ellipse(k * w * 0.15, my + 15, 1.8, 2.6);
      p.fill(style::ink());
    }
  }
}

void MonsterArtist::paintSnoutAndWhiskers(Painter& p) {
  const MonsterPalette& c = g_.palette;
  const double mx = faceX() + 3;
  const double my = faceY() + 6.2 * g_.eyeScale * 2.0 + 2;
  // The muzzle is painted before paintMouth() runs, so the mouth ends up on top of it.
  if (g_.has(kMuzzle)) {
    p.ellipse(mx, my - 1, 15, 11);
    p.fill(c.belly.lighter(0.3));
    p.ellipse(mx + 1, my - 8, 5.5, 4);
    p.fill(style::ink());
    p.ellipse(mx + 2.5, my - 9.5, 1.8, 1.2);
    p.fill(style::white());
  }
  if (g_.has(kBigNose)) {
    p.ellipse(mx + 5, my - 7, 10, 8);
    p.fillOutline(Color::rgb(255, 150, 160), c.outline, lw_ * 0.8);
    p.ellipse(mx + 8, my - 10, 3, 2);
    p.fill(style::white());
  }
  if (g_.has(kWhiskers) && !pose_.knockedOut) {
    const double dx = g_.bodyW * 0.17;
    for (int side = -1; side <= 1; side += 2) {
      for (int k = -1; k <= 1; ++k) {
        // The whiskers start beyond the eyes' spacing, 4 units apart, and end 18 units further
        // out, 8 apart, so they fan open. The three on a side are collected in one path and
        // stroked together.
        const double x0 = mx + side * (dx + 8);
        cairo_move_to(p.cr(), x0, my - 2 + k * 4);
        cairo_line_to(p.cr(), x0 + side * 18, my - 4 + k * 8);
      }
      p.stroke(style::ink(), lw_ * 0.5);
    }
  }
}

void MonsterArtist::paintBeard(Painter& p) {
  if (!g_.has(kBeard)) {
    return;
  }
  const MonsterPalette& c = g_.palette;
  const double mx = faceX() + 3;
  const double my = faceY() + 6.2 * g_.eyeScale * 2.0 + 2;
  // The tilt shifts the tip of the beard alone, by 1.6 units at a tilt of 0.08, while its upper
  // edge stays at the mouth. The beard is drawn after the mouth and covers its lower part.
  const double sway = pose_.tilt * 20;
  p.smoothClosed({{mx - 16, my + 2},
                  {mx + 16, my + 2},
                  {mx + 11, my + 20},
                  {mx + 2 + sway, my + 38},
                  {mx - 8, my + 22}});
  p.fillOutline(style::white(), c.outline, lw_);
  for (int side = -1; side <= 1; side += 2) {
    p.ellipse(mx + side * 8, my, 9, 4.5);
    p.fillOutline(style::white(), c.outline, lw_ * 0.7);
  }
}

void MonsterArtist::paintExtrasAbove(Painter& p) {
  const MonsterPalette& c = g_.palette;
  if (g_.has(kRainCloud)) {
    // Its own small rain cloud, watering the sprout on its head.
    const double cx = faceX() * 0.5 + 6;
    const double cy = topAt(faceX() * 0.5) - 58 + 2 * std::sin(pose_.phase);
    for (int k = 0; k < 3; ++k) {
      // The fraction of a fall already done, for each of three drops a third apart. At phase 0
      // they are 0, 8 and 16 units down. A cycle holds three whole falls, so the rain has no jump
      // where the walk repeats.
      const double drop = std::fmod(pose_.phase / (2 * pi) * 3 + k / 3.0, 1.0);
      p.ellipse(cx - 11 + k * 11, cy + 16 + drop * 24, 3, 4.5);
      p.fillOutline(Color::rgb(110, 180, 250), c.outline, lw_ * 0.4);
    }
    const double puffs[3][4] = {{-14, 3, 14, 11}, {14, 3, 15, 11}, {0, -7, 17, 14}};
    // The rims of the puffs are stroked first and the fills laid over them in a second pass, which
    // hides the lines inside the cloud. The fill also covers the inner half of each rim, hence the
    // double width.
    for (const auto& b : puffs) {
      p.ellipse(cx + b[0], cy + b[1], b[2], b[3]);
      p.stroke(c.outline, lw_ * 2);
    }
    for (const auto& b : puffs) {
      p.ellipse(cx + b[0], cy + b[1], b[2], b[3]);
      p.fill(Color::rgb(214, 224, 240));
    }
  }
  // The sparks flicker three times per cycle: at phase 0 the sine is 0 and they show, a quarter of
  // a cycle later it is -1 and they don't.
  if (g_.has(kSparks) && !pose_.knockedOut && std::sin(pose_.phase * 3) > -0.4) {
    // Crackles round the antennae's tips.
    for (int side = -1; side <= 1; side += 2) {
      const double x = faceX() + side * 9 + side * 14;
      const double y = topAt(faceX() + side * 9) + 6 - 34 * g_.featureScale;
      p.polygon({{x + side * 8, y - 12},
                 {x + side * 14, y - 4},
                 {x + side * 10, y - 3},
                 {x + side * 16, y + 6},
                 {x + side * 7, y - 1},
                 {x + side * 11, y - 2}});
      p.fillOutline(Color::rgb(255, 236, 90), c.outline, lw_ * 0.6);
    }
  }
}
