// Where a screen can go, built with the screens' factories and faded to: the one
// place in the scenes that knows every screen, so that no screen includes another.
#include "scenes/Navigator.h"

#include <memory>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/collection/CharaLayer.h"
#include "scenes/field/GameLayer.h"
#include "scenes/menu/MenuLayer.h"
#include "scenes/perfume/ChangeFoodLayer.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"
#include "scenes/share/ShareImageLayer.h"
#include "scenes/share/ShareLayer.h"
#include "services/Helper.h"

namespace {

// One length shared by every change of screen, since they all pass through go().
constexpr float kFadeSeconds = 0.3f;

// Takes ownership of the scene and hands it to the director. The caller's factory has already run
// by then, so the new scene is built before the director is asked to replace the current one.
void go(const GameContext& context, std::unique_ptr<engine::Scene> scene) {
  context.director().replaceScene(std::move(scene), kFadeSeconds);
}

}  // namespace

// The background is read from the save at the moment of the call, so a newly chosen one must be
// stored before coming here.
void Navigator::toField(const GameContext& context) {
  go(context, GameLayer::sceneWithInt(context, context.saved().getBackground()));
}

void Navigator::toChangeFood(const GameContext& context, int page) {
  go(context, ChangeFoodLayer::sceneWithInt(context, page));
}

void Navigator::toDevelopFood(const GameContext& context, int page) {
  go(context, DevelopFoodLayer::sceneWithInt(context, page));
}

void Navigator::toFoodDetail(const GameContext& context, int food) {
  go(context, FoodDetailLayer::sceneWithInt(context, food));
}

void Navigator::toCollection(const GameContext& context, int page) {
  go(context, CharaLayer::sceneWithInt(context, page));
}

void Navigator::toCharaDetail(const GameContext& context, int chara) {
  go(context, CharaDetailLayer::sceneWithInt(context, chara));
}

// The mode is a plain int, so the values of menuMode::Mode convert to it without a cast.
void Navigator::toMenu(const GameContext& context, int mode, float offset) {
  go(context, MenuLayer::sceneWithInt(context, mode, offset));
}

// The float is fixed at 0, so callers cannot choose it as they can toMenu's offset.
void Navigator::toShare(const GameContext& context) {
  go(context, ShareLayer::sceneWithFloat(context, 0));
}

// The pointer from c_str() is good only while the caller's path lives unchanged, so anything that
// needs the path after this call must hold its own copy.
void Navigator::toShareImage(const GameContext& context, const std::string& path, int monster) {
  go(context, ShareImageLayer::sceneWithPath(context, path.c_str(), monster));
}
