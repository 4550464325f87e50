/*
 * Builds a page of the perfume list and handles its paging and its way back to the field. A
 * subclass calls buildList with its text keys; that lays out the band and the shared parts of the
 * cells, and calls the subclass's hooks for the rest. The cell geometry is static and takes a
 * context, so positions can be worked out without a built list. Page buttons carry their target
 * page as a tag, and turnPage passes it to toPage once the tutorial is over.
 */
#include "scenes/perfume/FoodListLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Place.h"

namespace {}  // namespace

// Rounds up, so a part-filled last page counts: 17 perfumes give (17 + 7) / 8 = 3.
int FoodListLayer::getPageCount() {
  return (Helper::getMaxFoodNum() + kPerPage - 1) / kPerPage;
}

// Columns are centred at odd eighths of the width. On a canvas 640 wide, cell 3 lies at 560, while
// cell 4 comes to 720 and wraps to 80. One subtraction is enough for cells 0 to 7. The rows stand
// 290 + 0.7y apart, so a larger base y spreads them.
engine::Vec2 FoodListLayer::cellPosition(const GameContext& context, int cell) {
  float w = context.canvas().width, y = context.metrics().getBaseY();
  float x = w / 8 + static_cast<float>(cell) * w / 4;
  if (x > w) x -= w;
  return {x, cell < 4 ? 698 + 1.2f * y : 408 + 0.5f * y};
}

engine::Vec2 FoodListLayer::buttonRowPosition(const GameContext& context, int cell) {
  engine::Vec2 at = cellPosition(context, cell);
  return {at.x, at.y - kButtonRowDrop};
}

engine::Vec2 FoodListLayer::arrowAbove(int cell) const {
  engine::Vec2 at = cellPosition(context(), cell);
  return {at.x, at.y + 120};
}

void FoodListLayer::buildList(int page, const Texts& texts) {
  beginScreen(texts.name, texts.sign);
  context().host().hideBigBannerAd();

  engine::Size visible = context().canvas();
  float w = visible.width, h = visible.height, y = context().metrics().getBaseY();

  auto band = engine::LayerColor::create(Palette::kTextBand, w, 86);
  band->setPosition(0, h - 166 - y / 2);
  auto description = Helper::makeLabel(text(texts.description), 28, Palette::kBlack,
                                       engine::TextHAlignment::Center, w);
  description->setPosition(w / 2, 43);
  band->addChild(std::move(description), 1);
  addChild(std::move(band), 499);

  // A page outside the list would show perfumes that do not exist.
  page_ = std::clamp(page, 1, getPageCount());
  // Receives the clamped page, so a page out of range is never remembered.
  rememberPage(page_);

  for (int cell = 0; cell < kPerPage; ++cell) {
    // Perfumes count from 1: page 3 starts at 8 * 2 + 1 = 17, and with 17 perfumes the next cell
    // ends the loop.
    int food = kPerPage * (page_ - 1) + 1 + cell;
    if (food > Helper::getMaxFoodNum()) break;
    int level = context().saved().getFoodLevel(food);
    engine::Vec2 at = cellPosition(context(), cell);
    putCell(food, level, at);
    Place::sprite(context().resources(), this,
                  level > 0 ? ui::format("food%d.png", food) : "hatena_s.png", {0.5f, 0.5f}, at,
                  11);
    Place::label(this, ui::format("No.%03d", food), 26, Palette::kBlack, {0.5f, 1},
                 {at.x, at.y + 90}, 12);
    Place::label(this, ui::format("Lv.%d", level), 26, Palette::kBlack, {0.5f, 1},
                 {at.x, at.y - 60}, 12);
  }

  // Must come before startTutorial, because pointArrow does nothing until the arrow exists.
  putArrow();
  startTutorial();

  putBackAndPager(
      page_, getPageCount(), [this](engine::Node* s) { goPre(s); },
      [this](engine::Node* s) { goNext(s); });

  finishScreen();
}

engine::Label* FoodListLayer::putCellText(const char* key, engine::Color3B color, engine::Vec2 at) {
  return Place::label(this, text(key), 28, color, {0.5f, 0.5f}, {at.x, at.y - kButtonRowDrop}, 12,
                      154);
}

void FoodListLayer::goPre(engine::Node* sender) {
  turnPage(sender);
}

void FoodListLayer::goNext(engine::Node* sender) {
  turnPage(sender);
}

// Until the tutorial is over, a page press opens the step's hint, if there is one, and the page
// stays.
void FoodListLayer::turnPage(engine::Node* sender) {
  context().sound().playButton();
  resetIdle();
  if (isTutorialOver())
    toPage(sender->getTag());
  else
    toTutorial();
}

void FoodListLayer::goBack(engine::Node*) {
  context().sound().playButton();
  resetIdle();
  offerInterstitial();
  Navigator::toField(context());
}
