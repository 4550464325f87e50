#pragma once

#include "engine/Application.h"

// The demo's application delegate: a design canvas 640 wide with the frame's
// shape, then the demo scene. Going to the background pauses the sound and
// the frame loop; coming back resumes both.
class DemoApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
