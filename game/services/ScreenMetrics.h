#pragma once

#include "bridge/GameHost.h"
#include "engine/Geometry.h"
#include "engine/Letterbox.h"

// Where the game may draw on the canvas: frame pixels in canvas units, the
// black bands of the show-all fit, and the room kept free for the host's
// banners and the screen's safe area, for one canvas in one frame, with the
// banner sizes the host gives. The game's context hands out the one of its
// canvas, letterbox and host
// (GameContext::metrics), and Helper's statics of the same names ask that
// one.
class ScreenMetrics {
 public:
  ScreenMetrics(engine::Size canvas, engine::Letterbox letterbox, GameHost host)
      : canvas_(canvas), letterbox_(letterbox), host_(host) {}

  // A length in frame pixels in canvas units.
  float getCanvasSize(float pixels) const;
  // Pixels of each black bar above and below the canvas (0 when the height fits).
  float getUpDownBlackHeight() const;
  // Pixels of each black bar left and right of the canvas (0 when the width fits).
  float getRightLeftBlackWidth() const;
  // The room above the field for the big banner, and below it for the
  // footer banner and the safe area (the lower black bar counted in).
  float getUpBlank() const;
  float getDownBlank() const;
  // How far a 1136-unit layout moves down on this canvas, and the offset of
  // the middle of a 960-unit one.
  float getAdjustY() const;
  float getBaseY() const;

 private:
  engine::Size canvas_;
  engine::Letterbox letterbox_;
  GameHost host_;
};
