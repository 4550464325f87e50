/*
 * Shows one perfume in one of three modes: setting it on the field, levelling it up or developing
 * it. The mode follows from the list the player came from and the saved level, and it decides the
 * layout, the cost and what the action button does. Developing runs over several scheduled calls,
 * in which the icons of met monsters fly to the frame before the result is saved. Dialog answers
 * come back through onModalChoice, and after a level-up or a development the same perfume is
 * opened again so that level, coins and mode are read afresh.
 */
#include "scenes/perfume/FoodDetailLayer.h"

#include <cmath>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "services/LastLayer.h"
#include "services/TutorialStep.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"
#include "ui/TintedButton.h"

namespace {

constexpr engine::Color3B kShort = Palette::kAlert;
// A flying icon has arrived once it is inside this square around the frame.
constexpr float kArrivalHalf = 20;
// The cost button's caption hangs from this height above the bottom blank:
// a line of the game's font at size 36 is 53 high, so hung from 50 it would
// end below the screen's edge when no banner is shown, on the button's rim
// otherwise.
constexpr float kCostCaptionTop = 55;

}  // namespace

std::unique_ptr<engine::Scene> FoodDetailLayer::sceneWithInt(const GameContext& context, int food) {
  return ui::sceneHolding(createWithInt(context, food));
}

std::unique_ptr<FoodDetailLayer> FoodDetailLayer::createScene(const GameContext& context) {
  return std::make_unique<FoodDetailLayer>(context);
}

std::unique_ptr<FoodDetailLayer> FoodDetailLayer::createWithInt(const GameContext& context,
                                                                int food) {
  return createBuilt<FoodDetailLayer>(context, food);
}

// Up to four cells stay in one row; more are split in two, with the longer row first. So 4 gives
// {4}, 5 gives {3, 2}, 6 gives {3, 3} and 7 gives {4, 3}. A count of 0 gives one row of no cells,
// which the caller's loop passes over.
std::vector<int> FoodDetailLayer::requirementRows(int count) {
  if (count < 5) return {count};
  int first = count >= 7 ? 4 : 3;
  return {first, count - first};
}

// Gives the centre of a cell when the width is shared equally by count cells. The half width is
// cut to a whole number first: a width of 640 and 3 cells give 106, so the centres are 106, 318
// and 530. The count must be above 0, which holds because callers ask only for cells they are
// looping over.
float FoodDetailLayer::rowX(int index, int count, float width) {
  int cell = static_cast<int>(width / static_cast<float>(2 * count));
  return static_cast<float>(cell + 2 * cell * index);
}

FoodDetailLayer* FoodDetailLayer::initWithInt(int food) {
  food_ = food;
  level_ = context().saved().getFoodLevel(food);
  // The origin outranks the level: from the selection list the screen offers to set the perfume,
  // and only otherwise does the level choose between level-up and development.
  if (context().saved().getLastLayer(lastLayer::kPerfumeDetail) == lastLayer::kFromChangeFood)
    mode_ = kChange;
  else
    mode_ = level_ > 0 ? kLevelUp : kDevelop;
  developing_ = false;
  changed_ = false;
  materialsReady_ = false;
  flying_.clear();
  context().saved().saveLastDetailFood(food);

  // Indexed by mode_, so the order has to match the values of the modes.
  static constexpr const char* kSigns[] = {"", "change_perfume_sign", "level_up_sign",
                                           "develop_perfume_sign"};
  beginScreen("FoodDetailLayer", kSigns[mode_]);
  coin_ = context().saved().getSavedCoin();
  // The cost is that of reaching the next level, so an undeveloped perfume at level 0 asks for
  // level 1. A negative answer means there is no further level, which putBottomButtons and levelUp
  // both test for.
  requiredCoin_ = mode_ == kChange ? 0 : Helper::getRequiredCoinForFoodNo(food_, level_ + 1);

  engine::Size visible = context().canvas();
  float w = visible.width, h = visible.height, b = context().metrics().getDownBlank(),
        y = context().metrics().getBaseY();
  // The block sits 50 higher in develop mode.
  putFoodBlock(w, mode_ == kDevelop ? h - 190 - y : h - 240 - y);
  if (mode_ == kDevelop)
    putRequirements(w);
  else
    putMonsters(w);
  context().saved().saveLastLayer(lastLayer::kMonsterDetail, lastLayer::kFromPerfumeDetail);
  pointTutorialArrow(h, b, y);
  putBottomButtons(w, b);
  finishScreen();
  return this;
}

// Everything is placed relative to y0, the centre of the perfume's picture. The frame is kept in
// frame_ because startDevelop uses its position as the target of the flying icons.
void FoodDetailLayer::putFoodBlock(float w, float y0) {
  if (mode_ == kDevelop) {
    frame_ = Place::sprite(context().resources(), this, "pic_button_m.png", {0.5f, 0.5f},
                           {w / 2, y0}, 10);
  } else {
    Place::label(this, Helper::getFoodNameForFoodNo(food_), 32, Palette::kBlack, {0.5f, 1},
                 {w / 2, y0 + 142}, 11);
    frame_ = Place::sprite(context().resources(), this, "food_big_frame.png", {0.5f, 0.5f},
                           {w / 2, y0 + 24}, 10);
    if (mode_ == kLevelUp) {
      // In level-up mode a button with the same image stands in the same spot, so the picture can
      // be pressed; the plain frame is hidden beneath it.
      if (frame_) frame_->setVisible(false);
      Place::button(
          context().resources(), this, "food_big_frame.png", 0,
          [this](engine::Node* s) { changeFood(s); }, {w / 2, y0 + 24}, 10);
    }
  }
  Place::sprite(context().resources(), this,
                level_ > 0 ? ui::format("food%d.png", food_) : "hatena_s.png", {0.5f, 0.5f},
                {w / 2, y0}, 11);
  Place::label(this, ui::format("No.%03d", food_), 26, Palette::kBlack, {0.5f, 1}, {w / 2, y0 + 90},
               12);
  Place::label(this, ui::format("Lv.%d", level_), 26, Palette::kBlack, {0.5f, 1}, {w / 2, y0 - 60},
               12);
}

void FoodDetailLayer::putTitleBar(const char* key, float w, float y) {
  auto bar = engine::LayerColor::create(Palette::kTextBand, w, 40);
  bar->setPosition(0, y);
  auto title = Helper::makeLabel(text(key), 28, Palette::kBlack, engine::TextHAlignment::Center, w);
  title->setPosition(w / 2, 20);
  bar->addChild(std::move(title), 1);
  addChild(std::move(bar), 500);
}

void FoodDetailLayer::putMonsters(float w) {
  putTitleBar("monsters_like_this_perfume", w, 568);
  std::vector<int> charas = Helper::getCharasForFoodNo(food_);
  int n = static_cast<int>(charas.size());
  for (int i = 0; i < n; ++i)
    putMonsterCell(charas[i], {rowX(i, n, w), 400}, [this](engine::Node* s) { showChara(s); });
}

// Lays out the needed monsters and, in the same pass, sets up what develop needs: materialsReady_
// and the list of icons that will fly.
void FoodDetailLayer::putRequirements(float w) {
  std::vector<std::vector<int>> needs = Helper::getRequiredCharaInfoForFoodNo(food_);
  std::vector<int> rows = requirementRows(static_cast<int>(needs.size()));
  // Two rows stand at 516 and 516 - 194 = 322, a single one at 400. The title bar keeps 108 above
  // the first row, at 624 or 508.
  float firstY = rows.size() > 1 ? 516 : 400;
  putTitleBar("required_monsters", w, firstY + 108);
  // Starts true and is cleared by the first shortage, so a perfume that requires nothing counts as
  // ready.
  materialsReady_ = true;
  // Runs on across the rows, while i starts again in each. With rows {3, 2} the second row shows
  // needs 3 and 4.
  size_t next = 0;
  for (size_t row = 0; row < rows.size(); ++row) {
    float y = firstY - 194 * static_cast<float>(row);
    for (int i = 0; i < rows[row]; ++i, ++next) {
      int chara = needs[next][0], need = needs[next][1], have = context().saved().getHave(chara);
      float x = rowX(i, rows[row], w);
      std::unique_ptr<engine::Sprite> icon;
      // Only a monster killed at least once shows its picture and opens its detail; others get a
      // plain plate and a placeholder icon.
      if (context().saved().getKill(chara) > 0) {
        Place::button(
            context().resources(), this, "pic_button_m.png", chara,
            [this](engine::Node* s) { showChara(s); }, {x, y}, 10);
        icon = engine::Sprite::createWithSpriteFrameName(context().resources(),
                                                         ui::format("chara%d_0.png", chara));
        if (icon) icon->setScale(0.5f);
      } else {
        Place::sprite(context().resources(), this, "pic_button_m.png", {0.5f, 0.5f}, {x, y}, 10);
        icon = engine::Sprite::create(context().resources(), "hatena_ss.png");
      }
      if (icon) {
        bool flies = context().saved().getKill(chara) > 0;
        icon->setPosition(x, y + 12);
        // Ownership passes to the layer here, so the icon is reached afterwards through the
        // returned pointer. flying_ keeps such pointers without owning them, and they hold only as
        // long as the icons stay children of the layer.
        engine::Sprite* placed = addChild(std::move(icon), 11);
        if (flies) flying_.push_back(placed);
      }
      Place::label(this, ui::format("No.%03d", chara), 26, Palette::kBlack, {0.5f, 1}, {x, y + 90},
                   12);
      Place::label(this, ui::format("%s:%d", text("need").c_str(), need), 24, Palette::kBlack,
                   {0.5f, 1}, {x, y - 38}, 12);
      Place::label(this, ui::format("%s:%d", text("have").c_str(), have), 24,
                   need > have ? kShort : Palette::kBlack, {0.5f, 1}, {x, y - 62}, 12);
      // Having exactly the needed number is enough: need 3 and have 3 passes, have 2 does not.
      if (need > have) materialsReady_ = false;
    }
  }
}

void FoodDetailLayer::pointTutorialArrow(float h, float b, float y) {
  putArrow();
  switch (tutorial_) {
    case tutorial::kSetPerfume:
    case tutorial::kLevelUp:
    case tutorial::kDevelop:
      // The action button's side, at the same x as its caption; 160 below is the Back button's
      // side.
      pointArrow({480, b + 140});
      break;
    case tutorial::kBackToList:
      pointArrow({160, b + 140});
      break;
    case tutorial::kSetNewPerfume:
      // The picture's centre is at h - 240 - y outside develop mode, so the arrow points 128 above
      // it.
      pointArrow({320, h - 240 + 128 - y});
      break;
    default:
      break;
  }
}

void FoodDetailLayer::putBottomButtons(float w, float b) {
  auto menu = engine::Menu::create(context().resources());
  menu->setPosition(w / 2, b + 60);
  menu->addChild(TintedButton::create(context().resources(), "menu_1_2_button.png", 0,
                                      [this](engine::Node* s) { goBack(s); }));
  // The tag carries the mode, and doSomething chooses its action by that tag.
  action_ = menu->addChild(TintedButton::create(context().resources(), "menu_1_2_button.png", mode_,
                                                [this](engine::Node* s) { doSomething(s); }));
  menu->alignItemsHorizontallyWithPadding(4);
  addChild(std::move(menu), 10);

  Place::label(this, text("Back"), 36, Palette::kBlack, {0.5f, 1}, {160, b + 80}, 11);
  engine::Label* caption = nullptr;
  bool idle = false;
  if (mode_ == kChange) {
    caption = Place::label(this, text("change"), 36, Palette::kBlack, {0.5f, 1}, {480, b + 80}, 11);
    idle = food_ == context().saved().getFood();
  } else {
    caption = Place::label(this, text(mode_ == kLevelUp ? "level_up_sign" : "develop"), 36,
                           Palette::kBlack, {0.5f, 1}, {480, b + kCostCaptionTop}, 11);
    // A cost of 0 still shows the coin and the number; only a negative one marks the highest level
    // and hides the button.
    if (requiredCoin_ >= 0) {
      Place::sprite(context().resources(), this, "coin_icon.png", {0.5f, 0.5f}, {370, b + 80}, 11);
      Place::label(this, ui::format("%d", requiredCoin_), 36, Palette::kBlack, {0.5f, 1},
                   {480, b + 100}, 11);
    } else {
      idle = true;
    }
  }
  // Nothing to do: the perfume is already set, or at its highest level.
  if (idle) {
    if (action_) action_->setVisible(false);
    caption->setVisible(false);
  }
}

const char* FoodDetailLayer::hintKey() const {
  switch (tutorial_) {
    case tutorial::kLevelUp:
      return "touch_level_up_button";
    case tutorial::kBackToList:
      return "touch_back_button";
    case tutorial::kDevelop:
      return "touch_develop_button";
    case tutorial::kSetNewPerfume:
      return "touch_food_image";
    default:
      return nullptr;
  }
}

void FoodDetailLayer::notice(int type, const char* titleKey, const char* messageKey) {
  addModal(type, titleKey ? text(titleKey) : "", text(messageKey), {text("OK")});
}

// Dispatches on the mode stored in the button's tag. Setting a perfume takes effect at once and
// leaves for the field, while levelUp and develop check their conditions and answer with a notice.
void FoodDetailLayer::doSomething(engine::Node* sender) {
  // The development in flight has been paid for in the player's eyes; a
  // second press must not start it again or open a dialog over its notice.
  if (getModal() || developing_) return;
  context().sound().playButton();
  resetIdle();
  switch (sender->getTag()) {
    case kLevelUp:
      levelUp();
      break;
    case kChange:
      if (tutorial_ == tutorial::kSetPerfume) saveTutorialStep(tutorial::kPerfumeSet);
      context().saved().saveFood(food_);
      offerInterstitial();
      Navigator::toField(context());
      break;
    case kDevelop:
      develop();
      break;
    default:
      break;
  }
}

// Uses the coins and the cost read when the screen was built. In the two tutorial steps tested
// first, the player is meant to press something else, so nothing is spent.
void FoodDetailLayer::levelUp() {
  if (tutorial_ == tutorial::kSetNewPerfume || tutorial_ == tutorial::kBackToList) {
    toTutorial();
    return;
  }
  if (coin_ < requiredCoin_) {
    notice(kHintType, "not_enough_coin", "You_need_more_coins_to_levelup");
  } else if (Helper::getRequiredCoinForFoodNo(food_, level_ + 1) < 0) {
    notice(kHintType, nullptr, "cant_levelup_any_more");
  } else {
    if (tutorial_ == tutorial::kLevelUp) saveTutorialStep(tutorial::kBackToList);
    context().sound().playLevelup();
    Helper::levelUpFood(food_);
    // Closing this notice opens the perfume again, which brings in the new level and the next
    // cost.
    notice(kLevelledUp, nullptr, "levelup_succeeded");
  }
}

// Missing monsters are reported before missing coins, so a player short of both sees only the
// first notice. Nothing is saved here; that waits until the icons have flown.
void FoodDetailLayer::develop() {
  if (!materialsReady_) {
    notice(kHintType, "not_enough_material", "You_need_materials_to_develop");
  } else if (coin_ < requiredCoin_) {
    notice(kHintType, "not_enough_coin", "You_need_more_coins_to_develop");
  } else {
    context().sound().playDevelop();
    // Has to be set before the scheduled calls begin, because startDevelop returns at once without
    // it. It also blocks further presses of the action button and of the monsters.
    developing_ = true;
    schedule([this](float dt) { startDevelop(dt); }, "startDevelop");
  }
}

// Moves each icon a tenth of its remaining distance per call, whatever time has passed, so it
// slows as it nears the frame. An icon 300 away along one axis is at 270, then 243, and comes
// within 20 on the 26th call. The first icon to arrive ends the flight for all of them.
void FoodDetailLayer::startDevelop(float) {
  if (!developing_) return;
  // With no met monster to fly (nothing required, or none met yet) there is
  // nothing to wait for.
  bool arrived = flying_.empty();
  engine::Vec2 target = frame_ ? frame_->getPosition() : engine::Vec2();
  for (engine::Sprite* icon : flying_) {
    engine::Vec2 p = icon->getPosition();
    p = {p.x + (target.x - p.x) * 0.1f, p.y + (target.y - p.y) * 0.1f};
    icon->setPosition(p);
    if (std::fabs(p.x - target.x) <= kArrivalHalf && std::fabs(p.y - target.y) <= kArrivalHalf)
      arrived = true;
  }
  if (arrived) completeDevelopment();
}

// Stops the scheduled calls first, so the result is applied once. The saved level is then read
// again, and a perfume that is no longer at level 0 gets a notice instead of being developed a
// second time.
void FoodDetailLayer::completeDevelopment() {
  developing_ = false;
  unschedule("startDevelop");
  if (context().saved().getFoodLevel(food_) != 0) {
    notice(kHintType, nullptr, "already_developed");
    return;
  }
  Helper::developFood(food_);
  // The next step expects a press on the perfume's picture. When the screen opens again the level
  // is above 0, so it comes up in level-up mode, where that picture is a button.
  if (tutorial_ == tutorial::kDevelop) saveTutorialStep(tutorial::kSetNewPerfume);
  notice(kDeveloped, nullptr, "develop_successed");
}

// Only asks; the perfume is saved in onModalChoice after a YES. While the tutorial runs, the
// question comes up in the kSetNewPerfume step alone.
void FoodDetailLayer::changeFood(engine::Node*) {
  if (getModal()) return;
  context().sound().playButton();
  resetIdle();
  if (!isTutorialOver() && tutorial_ != tutorial::kSetNewPerfume) {
    toTutorial();
    return;
  }
  addModal(kAskChange, "", text("Do_you_want_to_change"), {text("YES"), text("NO")});
}

void FoodDetailLayer::showChara(engine::Node* sender) {
  // A press during the flight is ignored, so it does not leave the screen before the development
  // is completed.
  if (developing_) return;
  context().sound().playButton();
  resetIdle();
  if (isTutorialOver())
    Navigator::toCharaDetail(context(), sender->getTag());
  else
    toTutorial();
}

// Returns to the list that opened this screen, on its saved page. On the way to the development
// list, kBackToList moves on to kDevelop, the step of that list's second lesson, while
// kSetNewPerfume refuses to leave because the picture has to be pressed first.
void FoodDetailLayer::goBack(engine::Node*) {
  context().sound().playButton();
  resetIdle();
  if (context().saved().getLastLayer(lastLayer::kPerfumeDetail) == lastLayer::kFromChangeFood) {
    Navigator::toChangeFood(context(), context().saved().getChangeFoodPage());
    return;
  }
  if (tutorial_ == tutorial::kBackToList) {
    saveTutorialStep(tutorial::kDevelop);
  } else if (tutorial_ == tutorial::kSetNewPerfume) {
    toTutorial();
    return;
  }
  Navigator::toDevelopFood(context(), context().saved().getDevelopFoodPage());
}

// The type given to addModal or notice comes back here and decides what follows. Types without a
// case, such as kHintType, need nothing more once closed.
void FoodDetailLayer::onModalChoice(int type, int selected) {
  switch (type) {
    case kAskChange:
      // Choices are numbered in the order given to addModal, so 0 is YES. NO changes nothing.
      if (selected == 0) {
        context().saved().saveFood(food_);
        // The confirmation is left to updateWithoutDialog, not opened from inside the handling of
        // this answer.
        changed_ = true;
      }
      break;
    case kChanged:
      offerInterstitial();
      Navigator::toField(context());
      break;
    case kLevelledUp:
    case kDeveloped:
      // Building the screen anew replaces the values kept since initWithInt, such as level_, coin_
      // and requiredCoin_.
      Navigator::toFoodDetail(context(), food_);
      break;
    default:
      break;
  }
}

// Turns the flag set by a YES into the confirmation notice, whose closing leads to the field. The
// flag is cleared first, so one answer brings up one notice however often this runs.
void FoodDetailLayer::updateWithoutDialog() {
  if (!changed_) return;
  changed_ = false;
  notice(kChanged, nullptr, "Changed_Successfully");
}
