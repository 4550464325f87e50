/*
 * Checks after each frame whether the running scene's first child is a GameLayer outside any
 * transition, and reports the summed sleep once.
 */
#include "StartReport.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/field/GameLayer.h"

StartReport::StartReport() : pending_(std::getenv("BROODY_START_REPORT") != nullptr) {}

void StartReport::afterFrame() {
  if (!pending_) return;
  engine::Director* d = engine::Director::getInstance();
  engine::Scene* scene = d->getRunningScene();
  // The count comes before front(), which is undefined on an empty list.
  if (d->isInTransition() || !scene || scene->getChildrenCount() == 0 ||
      !dynamic_cast<GameLayer*>(scene->getChildren().front().get()))
    return;
  pending_ = false;
  std::cerr << "broody: field ready, " << std::lround(asleep_ * 1000) << " ms asleep" << std::endl;
}
