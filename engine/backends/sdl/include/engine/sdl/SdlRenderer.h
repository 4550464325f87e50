#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/TextLineCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FPoint;

namespace engine::sdl {

// Draws the scene graph with an SDL renderer. Each frame goes into a texture
// at design scale (one canvas unit, one pixel; canvas y up, so y is flipped
// here): the canvas, with margins of whole units reaching over the device
// frame's letterbox bands, which endFrame copies into the frame's place in
// the window with black bars around it. Drawing at design size keeps
// show-all scaling exact, and the captured picture is the design canvas
// whatever the window's size. The scene is clipped to the canvas, so the
// bands stay black until drawOverBands lets the host's banners in.
//
// Quads and triangles go through SDL_RenderGeometry; with the software
// renderer the pixels are the same in a window and headless. Images are
// loaded on first use by their resolved path and kept until dropImage.
//
// The software renderer copies an upright axis-aligned quad as a fast blit,
// but draws a mirrored one through a slow path that allocates and flips a
// surface on every draw; so a flipped sprite is drawn from a mirrored copy of
// its image instead (made once), which comes out the same pixel for pixel.
// Blending costs far more than copying, so the opaque rows of a picture with
// alpha (a ground under its skyline) are copied and only the rest blended.
class SdlRenderer : public Renderer {
 public:
  // Does not own the SDL renderer, which must outlive this object. The font
  // faces are the ones the text metrics measure with (one open copy each).
  SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts);
  ~SdlRenderer() override;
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

  const TextLineCache& textLines() const { return lines_; }
  // Image files read so far; a dropped image read again counts again.
  uint64_t imageLoads() const { return imageLoads_; }

 private:
  struct Image {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    // The longest run of rows [opaqueTop, opaqueBottom) that is opaque.
    int opaqueTop = 0;
    int opaqueBottom = 0;
    // Mirrored copies made on demand: [1] in x, [2] in y, [3] in both.
    std::array<SDL_Texture*, 4> mirrored{};
  };
  Image& image(const std::string& path);
  SDL_Texture* mirroredTexture(Image& img, int mirror);
  // Draws the opaque rows of a picture with alpha unblended and the rest
  // blended, when the picture lies on the canvas's pixels at its own size;
  // false (nothing drawn) otherwise.
  bool drawSplit(const Image& img, const std::array<Vec2, 4>& corners,
                 const std::array<Vec2, 4>& texCoords, const std::array<Vec2, 4>& uv, Color4B tint);
  static constexpr int kMinOpaqueRows = 32;
  static void destroyImage(Image& img);
  // Corners in canvas units (bottom-left, bottom-right, top-left, top-right),
  // uv in 0..1 of the texture.
  void quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
            Color4B color);
  void applyClip();
  // A canvas point in target pixels (y down).
  SDL_FPoint pixel(Vec2 canvasPoint) const;
  // Clears the canvas when beginFrame left its clear to the first drawing.
  void clearIfPending();
  bool drawable() const { return inFrame_ && !clippedOut_; }

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  Letterbox screen_;
  // The texture's size, and the margins around the canvas in it (canvas units).
  int width_ = 0;
  int height_ = 0;
  int marginX_ = 0;
  int marginY_ = 0;
  // The texture row of canvas y = 0.
  float canvasBottom_ = 0;
  bool inFrame_ = false;
  bool hasFrame_ = false;
  bool clippedOut_ = false;
  bool clearPending_ = false;
  struct PixelRect {
    int x0, y0, x1, y1;
  };
  std::vector<PixelRect> clips_;
  // The canvas in the texture, and where drawing may reach outside any clip:
  // the canvas, or the whole texture once drawOverBands was asked.
  PixelRect canvasPixels_{0, 0, 0, 0};
  PixelRect bounds_{0, 0, 0, 0};
  std::unordered_map<std::string, Image> images_;
  uint64_t imageLoads_ = 0;
  std::shared_ptr<FontCache> fonts_;
  TextLineCache lines_;
};

}  // namespace engine::sdl
