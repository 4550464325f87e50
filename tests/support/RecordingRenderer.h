#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace testing_support {

// A renderer that draws nothing and remembers what it was asked to draw, in order.
class RecordingRenderer : public engine::Renderer {
 public:
  struct Op {
    std::string kind;  // image, triangles, text, push_clip, pop_clip
    std::string path;  // image path, or the first line of a text
    std::array<engine::Vec2, 4> corners{};
    std::array<engine::Vec2, 4> texCoords{};
    std::vector<engine::Vec2> points;
    engine::Rect clip;
    engine::Color4B color;
  };

  void beginFrame(engine::Size) override { ops.clear(); }
  void drawImage(const std::string& path, const std::array<engine::Vec2, 4>& corners,
                 const std::array<engine::Vec2, 4>& texCoords, engine::Color4B tint) override {
    ops.push_back({"image", path, corners, texCoords, {}, {}, tint});
  }
  void drawTriangles(const std::vector<engine::Vec2>& points, engine::Color4B color) override {
    ops.push_back({"triangles", "", {}, {}, points, {}, color});
  }
  void drawText(const engine::TextLayout& layout, const engine::Affine&,
                engine::Color4B color) override {
    ops.push_back({"text", layout.lines.empty() ? "" : layout.lines[0].text, {}, {}, {}, {}, color});
  }
  void pushClip(const engine::Rect& r) override { ops.push_back({"push_clip", "", {}, {}, {}, r, {}}); }
  void popClip() override { ops.push_back({"pop_clip", "", {}, {}, {}, {}, {}}); }
  void endFrame() override { ++frames; }
  bool capture(const std::string& path) override {
    captured.push_back(path);
    return true;
  }
  void dropImage(const std::string& path) override { dropped.push_back(path); }

  std::vector<Op> ops;
  std::vector<std::string> captured;
  std::vector<std::string> dropped;
  int frames = 0;
};

}  // namespace testing_support
