#include "scenes/perfume/FoodListLayer.h"

#include <algorithm>
#include <cstdio>

#include "bridge/AdControl.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

namespace {

engine::Size visibleSize() {
  return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

int FoodListLayer::getPageCount() {
  return (Helper::getMaxFoodNum() + kPerPage - 1) / kPerPage;
}

engine::Vec2 FoodListLayer::cellPosition(int cell) {
  float w = visibleSize().width, y = Helper::getBaseY();
  float x = w / 8 + static_cast<float>(cell) * w / 4;
  if (x > w) x -= w;
  return {x, cell < 4 ? 698 + 1.2f * y : 408 + 0.5f * y};
}

engine::Vec2 FoodListLayer::arrowAbove(int cell) {
  engine::Vec2 at = cellPosition(cell);
  return {at.x, at.y + 120};
}

void FoodListLayer::buildList(int page, const Texts& texts) {
  beginScreen(texts.name, texts.sign);
  AdControl::hideBigBannerAd();

  engine::Size visible = visibleSize();
  float w = visible.width, h = visible.height, b = Helper::getDownBlank(), y = Helper::getBaseY();

  auto band = engine::LayerColor::create({255, 255, 255, 150}, w, 86);
  band->setPosition(0, h - 166 - y / 2);
  auto description = Helper::makeLabel(LocalizedString(texts.description, ""), 28,
                                       engine::Color3B::black(), engine::TextHAlignment::Center, w);
  description->setPosition(w / 2, 43);
  band->addChild(std::move(description), 1);
  addChild(std::move(band), 499);

  // A page outside the list would show perfumes that do not exist.
  page_ = std::clamp(page, 1, getPageCount());
  rememberPage(page_);

  for (int cell = 0; cell < kPerPage; ++cell) {
    int food = kPerPage * (page_ - 1) + 1 + cell;
    if (food > Helper::getMaxFoodNum()) break;
    int level = Helper::getFoodLevel(food);
    engine::Vec2 at = cellPosition(cell);
    putCell(food, level, at);
    putSprite(level > 0 ? formatInt("food%d.png", food) : "hatena_s.png", {0.5f, 0.5f}, at, 11);
    putLabel(formatInt("No.%03d", food), 26, engine::Color3B::black(), {0.5f, 1}, {at.x, at.y + 90},
             12);
    putLabel(formatInt("Lv.%d", level), 26, engine::Color3B::black(), {0.5f, 1}, {at.x, at.y - 60},
             12);
  }

  putArrow();
  startTutorial();

  putButton(
      "menu_1_3_button.png", 0, [this](engine::Node* s) { goBack(s); }, {108, b + 60}, 10);
  putLabel(LocalizedString("Back", ""), 36, engine::Color3B::black(), {0.5f, 1}, {108, b + 80}, 11);
  putSprite("menu_2_3_button.png", {0.5f, 0.5f}, {428, b + 60}, 10);
  if (page_ > 1) {
    putButton(
        "arrow_button.png", page_ - 1, [this](engine::Node* s) { goPre(s); }, {328, b + 60}, 11);
    putLabel(LocalizedString("prev", ""), 28, engine::Color3B::black(), {0, 1}, {234, b + 46}, 12);
  }
  if (page_ < getPageCount()) {
    engine::MenuItemSprite* next = putButton(
        "arrow_button.png", page_ + 1, [this](engine::Node* s) { goNext(s); }, {530, b + 60}, 11);
    if (next) {
      for (engine::Node* image : {next->getNormalImage(), next->getSelectedImage()})
        static_cast<engine::Sprite*>(image)->setFlippedX(true);
    }
    putLabel(LocalizedString("next", ""), 28, engine::Color3B::black(), {1, 1}, {w - 20, b + 46},
             12);
  }
  char pager[32];
  std::snprintf(pager, sizeof pager, "%d / %d", page_, getPageCount());
  putLabel(pager, 32, engine::Color3B::black(), {0.5f, 1}, {428, b + 82}, 12);

  finishScreen();
}

engine::Label* FoodListLayer::putCellText(const char* key, engine::Color3B color, engine::Vec2 at) {
  return putLabel(LocalizedString(key, ""), 28, color, {0.5f, 0.5f}, {at.x, at.y - 134}, 12, 154);
}

void FoodListLayer::goPre(engine::Node* sender) {
  turnPage(sender);
}

void FoodListLayer::goNext(engine::Node* sender) {
  turnPage(sender);
}

void FoodListLayer::turnPage(engine::Node* sender) {
  Helper::playButton();
  resetIdle();
  if (isTutorialOver())
    replaceBy(pageScene(sender->getTag()));
  else
    toTutorial();
}

void FoodListLayer::goBack(engine::Node*) {
  Helper::playButton();
  resetIdle();
  offerInterstitial();
  goToField();
}
