#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FrameCompositor.h"
#include "engine/sdl/Picture.h"
#include "engine/sdl/PictureLoader.h"
#include "engine/sdl/TextLineCache.h"

namespace engine::sdl {

class SdlWindow;

// Draws the scene graph into a Canvas in memory and shows it in an SdlWindow.
// Each frame is composited at the device's pixels: the canvas is the device
// frame as the window shows it (the frame's own pixels headless and in a
// window of its size; more of them in a bigger or high-density window), and
// canvas units are scaled to it once, here (canvas y up, so y is flipped).
// Pictures are drawn from the art of the frame's density, resampled to its
// scale when decoded, so most are copied pixel for pixel; a stretched one is
// sampled smoothly. Text is rasterised at its size in device pixels. The
// captured picture is the design canvas at those pixels (1080 wide on a
// 1080-wide phone frame). When the canvas is exactly the window's
// framebuffer it is composited there in place. The scene is clipped to the
// design canvas, so the letterbox bands stay black until drawOverBands lets
// the host's banners in. Drawing is recorded and composited at the end of
// the frame (or at a capture inside it) by a FrameCompositor, only where it
// changed since the last frame; the window is given only what was redrawn.
//
// Images are decoded on first use by their resolved path (or beside the game
// from prepareImage on) and kept until dropImage, or until the frame's scale
// changes; the pixels are the same in a window, headless and in a browser.
class SdlRenderer : public Renderer {
 public:
  // Does not own the window, which must outlive this object. The font faces
  // are the ones the text metrics measure with (one open copy each).
  SdlRenderer(SdlWindow& window, std::shared_ptr<FontCache> fonts);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(const Letterbox& screen) override;
  void drawImage(const std::string& path, const std::array<Vec2, 4>& corners,
                 const std::array<Vec2, 4>& texCoords, Color4B tint) override;
  void drawTriangles(const std::vector<Vec2>& points, Color4B color) override;
  void drawText(const TextLayout& layout, const Affine& transform, Color4B color) override;
  void pushClip(const Rect& canvasRect) override;
  void popClip() override;
  void drawOverBands() override;
  // Letterboxes the canvas into the window (as the frame's letterbox given
  // to beginFrame puts it in the device frame, and the device frame fits the
  // window) and presents it.
  void endFrame() override;
  bool capture(const std::string& path) override;
  void dropImage(const std::string& path) override;
  void prepareImage(const std::string& path, const Letterbox& screen) override;

  const TextLineCache& textLines() const { return lines_; }
  // Image files read so far; a dropped image read again counts again.
  uint64_t imageLoads() const { return imageLoads_; }
  // Device pixels per canvas unit of the last frame begun (0 before any).
  float pixelScale() const { return scale_; }
  // Pictures asked for ahead and not drawn yet.
  size_t picturesPrepared() const { return loader_.pending(); }
  // The pixels of the last frame composited (the design canvas lies at
  // its letterbox's place in them).
  const Canvas& canvas() const { return canvas_; }
  // What is redrawn from frame to frame: only what changed (the default),
  // or every frame whole, as a reference.
  void setDamageTracking(bool on) { compositor_.setWholeFrames(!on); }
  const FrameCompositor& compositor() const { return compositor_; }

 private:
  // Null for a file that cannot be drawn (remembered, so it is read once).
  const Picture* image(const std::string& path);
  // Corners in canvas units (bottom-left, bottom-right, top-left, top-right),
  // texCoords in the pixels of the image the picture stands for (origin
  // top-left, y down).
  void drawPicture(const Picture& picture, const std::array<Vec2, 4>& corners,
                   const std::array<Vec2, 4>& texCoords, Color4B tint);
  void applyClip();
  // Device pixels per canvas unit for a frame of that screen in the window
  // as it is now.
  float scaleFor(const Letterbox& screen) const;
  // Brings the canvas to the commands drawn so far this frame.
  void composite();
  // A canvas point in canvas pixels (y down).
  Vec2 pixel(Vec2 canvasPoint) const;

  SdlWindow& window_;
  Canvas canvas_;
  Letterbox screen_;
  // Where the canvas goes in the window, and the device frame there.
  Rect placement_;
  Rect frame_;
  // Device pixels per canvas unit, and the pixel of the canvas's top-left
  // corner (the design canvas's, inside the frame's pixels).
  float scale_ = 0;
  float originX_ = 0;
  float originY_ = 0;
  bool inFrame_ = false;
  bool hasFrame_ = false;
  std::vector<Canvas::Box> clips_;
  // The clip drawing is under now, in canvas pixels.
  Canvas::Box clip_;
  // Drawing is recorded as commands and composited where it changed; the
  // boxes redrawn this frame are all the window is given again.
  FrameCompositor compositor_;
  std::vector<Canvas::Box> changed_;
  // The design canvas in the pixel canvas, and where drawing may reach
  // outside any clip: the design canvas, or all of it once drawOverBands
  // was asked.
  Canvas::Box canvasPixels_;
  Canvas::Box bounds_;
  std::unordered_map<std::string, Picture> images_;
  PictureLoader loader_;
  uint64_t imageLoads_ = 0;
  std::shared_ptr<FontCache> fonts_;
  TextLineCache lines_;
};

}  // namespace engine::sdl
