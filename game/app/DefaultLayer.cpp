#include "app/DefaultLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

std::unique_ptr<engine::Scene> DefaultLayer::createScene() {
  auto scene = engine::Scene::create();
  auto layer = std::make_unique<DefaultLayer>();
  if (!layer->init()) return nullptr;
  scene->addChild(std::move(layer));
  return scene;
}

bool DefaultLayer::init() {
  setName("DefaultLayer");
  // Loads the strings file before anything needs a text.
  LocalizedString("", "");
  // Audio ids of an earlier run mean nothing now.
  Helper::saveCurrentBGM(0);
  Helper::saveCurrentSoundId(-1);

  engine::Director* d = engine::Director::getInstance();
  engine::Size visible = d->getVisibleSize();
  if (auto splash = engine::Sprite::create("default_image.png")) {
    splash->setPosition(visible.width / 2, visible.height / 2);
    // Scaled to cover the side bars of the show-all fit too.
    float frameWidth = d->getFrameSize().width;
    splash->setScale(frameWidth / (frameWidth - 2 * Helper::getRightLeftBlackWidth()));
    addChild(std::move(splash), 1);
  }
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [](engine::Touch*) { return true; };
  addEventListener(std::move(touches));
  return true;
}
