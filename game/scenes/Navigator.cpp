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

constexpr float kFadeSeconds = 0.3f;

void go(std::unique_ptr<engine::Scene> scene) {
  engine::Director::getInstance()->replaceScene(std::move(scene), kFadeSeconds);
}

}  // namespace

void Navigator::toField() {
  go(GameLayer::sceneWithInt(Helper::getBackground()));
}

void Navigator::toChangeFood(int page) {
  go(ChangeFoodLayer::sceneWithInt(page));
}

void Navigator::toDevelopFood(int page) {
  go(DevelopFoodLayer::sceneWithInt(page));
}

void Navigator::toFoodDetail(int food) {
  go(FoodDetailLayer::sceneWithInt(food));
}

void Navigator::toCollection(int page) {
  go(CharaLayer::sceneWithInt(page));
}

void Navigator::toCharaDetail(int chara) {
  go(CharaDetailLayer::sceneWithInt(chara));
}

void Navigator::toMenu(int mode, float offset) {
  go(MenuLayer::sceneWithInt(mode, offset));
}

void Navigator::toShare() {
  go(ShareLayer::sceneWithFloat(0));
}

void Navigator::toShareImage(const std::string& path, int monster) {
  go(ShareImageLayer::sceneWithPath(path.c_str(), monster));
}
