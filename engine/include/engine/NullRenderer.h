#pragma once

#include "engine/Renderer.h"

namespace engine {

// A renderer that draws nothing and captures nothing: for walking a tree's
// draw visit without a backend. One that wants to look at some calls
// overrides just those.
class NullRenderer : public Renderer {
 public:
  void beginFrame(const Letterbox&) override {}
  void drawImage(const std::string&, const std::array<Vec2, 4>&, const std::array<Vec2, 4>&,
                 Color4B) override {}
  void drawTriangles(const std::vector<Vec2>&, Color4B) override {}
  void drawText(const TextLayout&, const Affine&, Color4B) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
  void drawOverBands() override {}
  void endFrame() override {}
  bool capture(const std::string&) override { return false; }
  void dropImage(const std::string&) override {}
  void prepareImage(const std::string&, const Letterbox&) override {}
};

}  // namespace engine
