/*
 * Holds a one-shot flag, set from the environment at construction and cleared by the first frame
 * that finds the field running.
 */
#include "StartReport.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/Director.h"
#include "scenes/field/GameLayer.h"

StartReport::StartReport() : pending_(std::getenv("BROODY_START_REPORT") != nullptr) {}

void StartReport::afterFrame() {
  if (!pending_) return;
  if (!GameLayer::running(*engine::Director::getInstance())) return;
  pending_ = false;
  std::cerr << "broody: field ready, " << std::lround(asleep_ * 1000) << " ms asleep" << std::endl;
}
