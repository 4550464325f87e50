#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Letterbox.h"
#include "engine/TextLayout.h"

namespace engine {

// What the scene graph asks of a backend. Every position is in canvas units
// with y up; the backend flips and scales to its pixels.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // A frame of the canvas `screen.inner` (canvas units), shown in the device
  // frame `screen.outer` (pixels) at `screen.viewport`: the director's
  // letterbox, handed over so the backend never asks for it.
  virtual void beginFrame(const Letterbox& screen) = 0;
  // Part of an image mapped onto a quad. corners: bottom-left, bottom-right,
  // top-left, top-right on the canvas; texCoords: the matching points in the
  // image's pixels (origin top-left, y down).
  virtual void drawImage(const std::string& path, const std::array<Vec2, 4>& corners,
                         const std::array<Vec2, 4>& texCoords, Color4B tint) = 0;
  // Filled triangles, three canvas points each.
  virtual void drawTriangles(const std::vector<Vec2>& points, Color4B color) = 0;
  virtual void drawText(const TextLayout& layout, const Affine& transform, Color4B color) = 0;
  // Axis-aligned clipping in canvas units; nested clips intersect.
  virtual void pushClip(const Rect& canvasRect) = 0;
  virtual void popClip() = 0;
  // Until endFrame, drawing may cover the whole device frame, its letterbox
  // bands included: the host draws its banners there, in the room the game
  // leaves for them. Before this call every drawing is clipped to the canvas.
  virtual void drawOverBands() = 0;
  virtual void endFrame() = 0;
  // Writes the canvas to a PNG file: inside a frame, as drawn so far (the
  // director asks before the host's overlay draws); between frames, the last
  // finished one.
  virtual bool capture(const std::string& path) = 0;
  // Forgets a loaded image so the next draw loads it again.
  virtual void dropImage(const std::string& path) = 0;
  // Gets a picture ready for its first draw (its file read and decoded)
  // without drawing it. Asked ahead of the frame that first shows the
  // picture, so a renderer may do that work beside the game, on threads of
  // its own; a later drawImage of the path waits only for what is not done
  // by then. The screen is the one that frame will be drawn for (given to
  // beginFrame then), so even the first scene's pictures can be made at the
  // pixels they will be drawn at, before any frame was begun.
  virtual void prepareImage(const std::string& path, const Letterbox& screen) = 0;
};

}  // namespace engine
