#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/sdl/Canvas.h"
#include "engine/sdl/DrawCommand.h"
#include "engine/sdl/PreparedCopies.h"

namespace engine::sdl {

// Composites a frame from its list of draw commands, redrawing only what
// changed since the canvas last showed a list: the commands of the two lists
// are matched in order, and the pixels any unmatched command of either list
// may change are the damage, boxes that do not overlap. Everywhere else both
// lists put the same commands in the same order over each pixel, so the
// pixels there stay as they are; inside a box the frame is drawn again from
// black, every command that reaches the box clipped to it. The result is the
// same bytes as drawing the whole list.
//
// The bottom run of commands that stays the same from frame to frame (the
// sky and the ground under the visitors, the still part of a screen under a
// fade) is kept drawn as a prepared layer, made again only when one of its
// commands changes (another sky, a new scene, another scale or size): a box
// starts from its pixels instead of black, and its commands are not run. A
// run must have held for kShortRun frames to be made a layer, or for
// kLongRun after a layer that lasted less than kLongLived, so that a layer
// is not remade every few frames. Smooth copies are drawn from their samples
// kept (PreparedCopies).
class FrameCompositor {
 public:
  // The canvas no longer shows the last list (another canvas, scale or
  // picture set): the next composite draws everything and the prepared layer
  // is made again.
  void invalidate();
  // A picture is about to be freed: nothing kept of it may stand for
  // another that comes to its place.
  void forget(const Picture& picture) { copies_.forget(picture); }
  // Every composite draws the whole canvas from black and keeps no prepared
  // layer, as a frame was drawn before damage was tracked.
  void setWholeFrames(bool whole) { whole_ = whole; }
  bool wholeFrames() const { return whole_; }

  // A command of the frame being recorded, on top of those before it.
  void add(DrawCommand command) { frame_.push_back(std::move(command)); }
  // Brings the canvas to the frame recorded so far and gives the boxes it
  // redrew (the whole canvas when it could not tell less). More commands
  // may follow and be composited again before endFrame.
  const std::vector<Canvas::Box>& composite(Canvas& canvas);
  // The frame recorded is the one the canvas shows; the next add begins
  // another.
  void endFrame();

  // What the last composite redrew: pixels, and commands run.
  uint64_t pixelsDrawn() const { return pixelsDrawn_; }
  uint64_t commandsRun() const { return commandsRun_; }
  // How many of the bottom commands the prepared layer holds (0: none).
  size_t preparedCommands() const { return valid_ ? prepared_.size() : 0; }
  const PreparedCopies& preparedCopies() const { return copies_; }

 private:
  // The damage between the commands the canvas shows and the frame's, into
  // damage_; the length of their common start into common_.
  void findDamage(const DrawCommand* shown, size_t shownCount, const Canvas& canvas);
  // Adds the parts of a box that no box of damage_ covers yet.
  void addDamage(Canvas::Box box);
  // Keeps the prepared layer in step with the frame: dropped when its
  // commands no longer start the frame's, made when a run has held.
  void updatePrepared(const Canvas& canvas);
  void redraw(Canvas& canvas, const Canvas::Box& box);

  bool whole_ = false;
  bool invalid_ = true;
  // The commands the canvas shows (from the last frame ended), and those of
  // the frame being recorded, of which the first `composited_` are drawn.
  std::vector<DrawCommand> shown_;
  std::vector<DrawCommand> frame_;
  size_t composited_ = 0;
  std::vector<Canvas::Box> damage_;
  std::vector<Canvas::Box> pieces_;
  // The bounds of the unmatched commands, before they become damage_.
  std::vector<Canvas::Box> raw_;
  size_t common_ = 0;
  // The common start of each recent frame with the one before it.
  std::deque<size_t> commonHistory_;
  // The prepared layer: the pixels of `prepared_` drawn from black.
  Canvas layer_;
  std::vector<DrawCommand> prepared_;
  bool valid_ = false;
  // Frames the prepared layer has lasted, and whether the last one lasted
  // too little to be made again from a short run.
  int layerAge_ = 0;
  bool shortLived_ = false;
  uint64_t pixelsDrawn_ = 0;
  uint64_t commandsRun_ = 0;
  // Smooth copies are drawn from their samples kept.
  PreparedCopies copies_;
};

}  // namespace engine::sdl
