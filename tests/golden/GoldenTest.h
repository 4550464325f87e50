#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestImages.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

// Draws a scene headless and compares the frame with expected/<name>.png,
// pixel for pixel: the renderer composites in integer arithmetic and gives
// the same bytes on every run, so no tolerance is needed. With BROODY_GOLDEN_WRITE=1 the frame
// becomes the expected picture instead (`make golden`).
class GoldenTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void TearDown() override;

  // A running empty scene on a canvas (and frame) of this size, drawn with the
  // real renderer and font; the test images are in the asset search path.
  engine::Scene* stage(int width, int height);
  // A window, the renderer and the real font on a canvas (and frame) of this
  // size; no search path and no scene yet. stage() starts with it.
  bool openCanvas(int width, int height);
  // Draws one frame and checks it against the expected picture.
  void expectFrameMatches(const std::string& name);

  static std::unique_ptr<TestImages> images_;
  std::unique_ptr<engine::sdl::SdlWindow> window_;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};
