// The context Helper's statics work in.
#include "engine/Director.h"
#include "services/Helper.h"

GameContext Helper::context() {
  return GameContext(*engine::Director::getInstance());
}
