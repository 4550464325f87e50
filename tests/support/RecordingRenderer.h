#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace testing_support {

// A renderer that draws nothing and keeps what the last frame asked for, in
// order: the kinds of call, and each call's details by kind.
class RecordingRenderer : public engine::Renderer {
 public:
  struct Image {
    std::string path;
    std::array<engine::Vec2, 4> corners;
    std::array<engine::Vec2, 4> texCoords;
    engine::Color4B tint;
  };
  struct Triangles {
    std::vector<engine::Vec2> points;
    engine::Color4B color;
  };
  struct Text {
    engine::TextLayout layout;
    engine::Affine transform;
    engine::Color4B color;
  };

  void beginFrame(const engine::Letterbox& s) override {
    screen = s;
    calls.clear();
    images.clear();
    triangles.clear();
    texts.clear();
    clips.clear();
  }
  void drawImage(const std::string& path, const std::array<engine::Vec2, 4>& corners,
                 const std::array<engine::Vec2, 4>& texCoords, engine::Color4B tint) override {
    calls.push_back("image");
    images.push_back({path, corners, texCoords, tint});
  }
  void drawTriangles(const std::vector<engine::Vec2>& points, engine::Color4B color) override {
    calls.push_back("triangles");
    triangles.push_back({points, color});
  }
  void drawText(const engine::TextLayout& layout, const engine::Affine& transform,
                engine::Color4B color) override {
    calls.push_back("text");
    texts.push_back({layout, transform, color});
  }
  void pushClip(const engine::Rect& r) override {
    calls.push_back("push_clip");
    clips.push_back(r);
  }
  void popClip() override { calls.push_back("pop_clip"); }
  void drawOverBands() override { calls.push_back("over_bands"); }
  void endFrame() override { ++frames; }
  bool capture(const std::string& path) override {
    captured.push_back(path);
    return true;
  }
  void dropImage(const std::string& path) override { dropped.push_back(path); }
  void prepareImage(const std::string& path, const engine::Letterbox&) override {
    prepared.push_back(path);
  }

  // "image", "triangles", "text", "push_clip", "pop_clip", "over_bands".
  std::vector<std::string> calls;
  std::vector<Image> images;
  std::vector<Triangles> triangles;
  std::vector<Text> texts;
  std::vector<engine::Rect> clips;
  std::vector<std::string> captured;
  std::vector<std::string> dropped;
  // Every picture asked for ahead, in order (kept across frames).
  std::vector<std::string> prepared;
  int frames = 0;
  // The letterbox the last frame was drawn into.
  engine::Letterbox screen;
};

}  // namespace testing_support
