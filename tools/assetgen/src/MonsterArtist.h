#pragma once

#include <vector>

#include "Image.h"
#include "MonsterGenome.h"
#include "MonsterPose.h"
#include "Painter.h"

// Draws one monster from its genome into 128 x 200 frames, feet on the bottom
// edge, facing right (the field mirrors it when it walks left).
class MonsterArtist {
 public:
  static constexpr int frameWidth = 128;
  static constexpr int frameHeight = 200;
  static constexpr int walkFrames = 12;

  // zoom draws the same picture that many times bigger (the application
  // icon's large sizes), outlines included.
  explicit MonsterArtist(const MonsterGenome& genome, int zoom = 1);

  // Frame 0..11 of the walk: steps (or hops), bob and squash.
  Image walk(int frame);
  // Knocked out: squashed and tilted back, crossed eyes, dizzy stars.
  Image broken();
  // The scale (pixels per design unit) at which the widest and tallest of
  // all frames just fits the frame around the feet.
  static double fitScale(MonsterGenome genome);

 private:
  Image paint(const MonsterPose& pose) {
    return paint(pose, frameWidth * zoom_, frameHeight * zoom_);
  }
  Image paint(const MonsterPose& pose, int width, int height);
  MonsterPose walkPose(int frame) const;
  MonsterPose brokenPose() const;

  void buildOutline();
  double topAt(double x) const;
  double faceX() const;
  double faceY() const;

  void paintLegs(Painter& p, bool front);
  void paintTail(Painter& p);
  void paintArm(Painter& p, bool front);
  void paintWing(Painter& p, bool front);
  void paintHeadTop(Painter& p, bool behindBody);
  void paintBody(Painter& p);
  void paintMarking(Painter& p);
  void paintEyes(Painter& p);
  void paintEye(Painter& p, double x, double y, double e, double side);
  void paintMouth(Painter& p);
  void paintCrownOrGem(Painter& p);
  // The features of one monster's own (MonsterGenome's extras), by layer:
  // behind the body, on it, on the face and above the head.
  void paintExtrasBehind(Painter& p);
  void paintExtrasOnBody(Painter& p);
  void paintSnoutAndWhiskers(Painter& p);
  void paintBeard(Painter& p);
  void paintExtrasAbove(Painter& p);
  void paintDizzy(Painter& p);
  void paintSparkles(Painter& p);

  const MonsterGenome& g_;
  int zoom_;
  MonsterPose pose_;
  // Body outline around the body's centre, in body space (y down).
  std::vector<Point> outline_;
  // How far the outline reaches below the bottom of the body's box.
  double hemDrop_ = 0;
  double lw_ = 3;
};
