#pragma once

#include "engine/Layer.h"

// The base of the scene layers that greet the player with the resume dialog
// when the app comes back from the background.
class SceneLayer : public engine::Layer {
 public:
  virtual void enterForeground() = 0;
};
