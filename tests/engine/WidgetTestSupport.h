#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "support/RecordingRenderer.h"

// Shared by the widget tests: a fixture with a running scene drawn into a
// recording renderer, and a folder of images.
namespace widget_test {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

using RecordingRenderer = testing_support::RecordingRenderer;

// A running scene on a 640 x 1136 canvas drawn into a recording renderer, and
// a temporary search root for images.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/widget_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    director = engine::Director::getInstance();
    director->getFileUtils().addSearchPath(dir.string());
    director->setRenderer(&renderer);
    director->runWithScene(engine::Scene::create(engine::Director::getInstance()->getResources()));
    scene = director->getRunningScene();
  }
  void TearDown() override {
    engine::Director::resetInstance();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The texture cache reads only a PNG's signature and IHDR chunk.
  void writeImage(const std::string& name, uint32_t width, uint32_t height) {
    std::ofstream out(dir / name, std::ios::binary);
    const unsigned char start[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(start), sizeof start);
    for (uint32_t v : {width, height}) {
      const char be[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
      out.write(be, 4);
    }
    const char rest[5] = {8, 6, 0, 0, 0};
    out.write(rest, sizeof rest);
  }
  std::string imagePath(const std::string& name) const { return (dir / name).string(); }

  void frame(float dt = 1.0f / 60) { director->tick(dt); }
  void down(Vec2 p, int id = 1) {
    director->queueTouchBegan(id, p);
    frame();
  }
  void move(Vec2 p, int id = 1) {
    director->queueTouchMoved(id, p);
    frame();
  }
  void up(Vec2 p, int id = 1) {
    director->queueTouchEnded(id, p);
    frame();
  }
  void tap(Vec2 p) {
    director->queueTouchBegan(1, p);
    director->queueTouchEnded(1, p);
    frame();
  }

  RecordingRenderer renderer;
  std::filesystem::path dir;
  engine::Director* director = nullptr;
  engine::Scene* scene = nullptr;
};

}  // namespace widget_test
