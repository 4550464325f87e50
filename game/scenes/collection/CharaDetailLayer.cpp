/*
 * Builds one monster's page and runs its three ways out: back, sharing a picture, and setting the
 * favourite perfume on the field. initWithInt stores the monster, marks it seen, then places the
 * facts, the favourite panel, the description and the bottom menu. Setting the perfume takes two
 * dialogs: changeFood asks, onModalChoice saves the answer and raises noticePending_,
 * updateWithoutDialog turns that flag into the notice, and its OK leads to the field. Each way out
 * goes through leaveBigBanner before Navigator is called.
 */
#include "scenes/collection/CharaDetailLayer.h"

#include <algorithm>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "services/LastLayer.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"
#include "ui/ScreenCapture.h"
#include "ui/TintedButton.h"

namespace {

// Taken off the frame's whole width, so centred text keeps 16 clear on either side.
constexpr float kDescMargin = 32;
// The widest a fact's value may be drawn before putFacts shrinks it.
constexpr float kPillText = 140;

}  // namespace

std::unique_ptr<engine::Scene> CharaDetailLayer::sceneWithInt(const GameContext& context,
                                                              int chara) {
  return ui::sceneHolding(createWithInt(context, chara));
}

std::unique_ptr<CharaDetailLayer> CharaDetailLayer::createScene(const GameContext& context) {
  return std::make_unique<CharaDetailLayer>(context);
}

std::unique_ptr<CharaDetailLayer> CharaDetailLayer::createWithInt(const GameContext& context,
                                                                  int chara) {
  return createBuilt<CharaDetailLayer>(context, chara);
}

// Searches the perfumes upwards from 1, so the lowest number wins when several attract the
// monster. The fallback of 1 keeps the result usable as a perfume number for the picture, the name
// and the save.
int CharaDetailLayer::favouriteFood(int chara) {
  for (int food = 1; food <= Helper::getMaxFoodNum(); ++food) {
    std::vector<int> visitors = Helper::getCharasForFoodNo(food);
    if (std::find(visitors.begin(), visitors.end(), chara) != visitors.end()) return food;
  }
  return 1;
}

// The number is used as it comes, as a key into the monster table and the saved values, so callers
// must pass an existing monster. chara_ has to be set before putFacts and putFavourite, which read
// it.
CharaDetailLayer* CharaDetailLayer::initWithInt(int chara) {
  chara_ = chara;
  noticePending_ = false;
  beginScene("CharaDetailLayer");
  // Seen now: the collection's number turns black and the field's badge
  // stops counting it.
  if (context().saved().getFirstForCharaNo(chara) == 0)
    context().saved().saveFirstForCharaNo(chara, 1);

  engine::Size visible = context().canvas();
  // r is the height of the main frame's centre, and the facts, the favourite panel and the
  // description are all placed relative to it. d is the blank at the bottom that the menu is
  // raised above.
  float w = visible.width, d = context().metrics().getDownBlank(),
        r = context().metrics().getBaseY() + 580;
  Place::sprite(context().resources(), this, "zukan_main_frame.png", {0.5f, 0.5f}, {236, r}, 10);
  putFacts(r);
  putFavourite(r);

  engine::Sprite* frame = Place::sprite(context().resources(), this, "zukan_desc_frame.png",
                                        {0.5f, 0.5f}, {w / 2, r - 240}, 10);
  // The text wraps inside the frame's border rather than at the canvas edge.
  float wrap = frame ? frame->getContentSize().width - kDescMargin : w;
  Place::label(this, Helper::getCharaInfo(chara).desc, 26, Palette::kBlack, {0.5f, 0.5f},
               {w / 2, r - 240}, 12, wrap);

  putBottomMenu(w, d);
  finishScreen(true);
  return this;
}

void CharaDetailLayer::putFacts(float r) {
  CharaInfo info = Helper::getCharaInfo(chara_);
  Place::label(this, ui::format("No.%03d (%s)", chara_, info.name.c_str()), 26, Palette::kBlack,
               {0, 1}, {80, r + 128}, 12);

  // Without a figure the page is still built, just with that spot empty. The position is set first
  // because the move hands the figure over to the layer.
  if (auto monster = walkingMonster(chara_)) {
    monster->setPosition(146, r - 4);
    addChild(std::move(monster), 12);
  }

  // A caption, its value and the height of the caption's top edge; the value hangs 32 below that.
  struct Fact {
    const char* key;
    std::string value;
    float y;
  };
  for (const Fact& fact :
       {Fact{"time_to_appear", text(Helper::getAppearTimeKey(info.appearTime)), r + 96},
        Fact{"You_have", ui::format("%d", context().saved().getHave(chara_)), r + 20},
        Fact{"total_kill", ui::format("%d", context().saved().getKill(chara_)), r - 54}}) {
    Place::label(this, text(fact.key), 26, Palette::kBlack, {0.5f, 1}, {306, fact.y}, 12);
    engine::Label* value =
        Place::label(this, fact.value, 26, Palette::kWhite, {0.5f, 1}, {306, fact.y - 32}, 12);
    // Two day-parts can be wider than the pill the value sits on.
    float width = value->getContentSize().width;
    // Only wide values are scaled: a text 175 wide gets 140 / 175 = 0.8, while one of 100 keeps
    // its full size.
    if (width > kPillText) value->setScale(kPillText / width);
  }

  // One star per rank, 32 apart: rank 3 puts them at x 106, 138 and 170.
  for (int i = 0; i < info.rank; ++i)
    Place::sprite(context().resources(), this, "star.png", {0.5f, 0.5f},
                  {106 + 32.0f * static_cast<float>(i), r - 110}, 12);
}

// food_ is worked out first because the whole panel shows it, and onModalChoice later saves this
// same value.
void CharaDetailLayer::putFavourite(float r) {
  food_ = favouriteFood(chara_);
  Place::button(
      context().resources(), this, "zukan_favorite_frame.png", food_,
      [this](engine::Node* s) { changeFood(s); }, {496, r}, 10);
  Place::label(this, text("favorite"), 26, Palette::kBlack, {0.5f, 1}, {496, r + 126}, 12);
  Place::label(this, ui::format("No.%03d", food_), 26, Palette::kBlack, {0.5f, 1}, {496, r + 80},
               12);
  Place::sprite(context().resources(), this, ui::format("food%d.png", food_), {0.5f, 0.5f},
                {496, r - 70}, 12);
  Place::label(this, Helper::getFoodNameForFoodNo(food_), 20, Palette::kBlack, {0.5f, 1},
               {496, r + 26}, 12);
}

// Each button is added only if it could be created, so a missing one leaves the other in place.
// Captions are children of their buttons and use the button's own coordinates.
void CharaDetailLayer::putBottomMenu(float w, float d) {
  auto menu = engine::Menu::create(context().resources());
  menu->setPosition(w / 2, d + 60);
  if (auto back = TintedButton::create(context().resources(), "menu_1_2_button.png", 0,
                                       [this](engine::Node* s) { goBack(s); })) {
    engine::Size size = back->getContentSize();
    auto caption =
        Helper::makeLabel(text("Back"), 36, Palette::kBlack, engine::TextHAlignment::Center, 0);
    caption->setPosition(size.width / 2, size.height / 2);
    back->addChild(std::move(caption), 1);
    menu->addChild(std::move(back));
  }
  if (auto button = TintedButton::create(context().resources(), "share.png", 0,
                                         [this](engine::Node* s) { share(s); })) {
    auto caption =
        Helper::makeLabel(text("share"), 26, Palette::kBlack, engine::TextHAlignment::Center, 0);
    caption->setPosition(194, 84);
    button->addChild(std::move(caption), 1);
    menu->addChild(std::move(button));
  }
  // Spacing is worked out from the items already in the menu, so this has to follow both
  // additions.
  menu->alignItemsHorizontallyWithPadding(4);
  // The layer owns the menu; the plain pointer is kept so that share can hide it.
  bottomMenu_ = addChild(std::move(menu), 10);
}

// A press while a dialog is open is dropped, so questions do not stack up. YES comes first in the
// list, which makes it choice 0 in onModalChoice.
void CharaDetailLayer::changeFood(engine::Node*) {
  if (getModal()) return;
  context().sound().playButton();
  resetIdle();
  addModal(kAskChange, "", text("Do_you_want_to_change"), {text("YES"), text("NO")});
}

// Static and given the host, so that share's callback can use it without the layer. Hiding comes
// before loading, which readies a fresh banner for later.
void CharaDetailLayer::leaveBigBanner(const GameHost& host) {
  host.hideBigBannerAd();
  host.loadBigBannerAd();
}

// The saved entry for this page tells where it was opened from. Only the perfume detail is tested
// for; any other value returns to the collection at its last saved page.
void CharaDetailLayer::goBack(engine::Node*) {
  context().sound().playButton();
  resetIdle();
  leaveBigBanner(context().host());
  if (context().saved().getLastLayer(lastLayer::kMonsterDetail) == lastLayer::kFromPerfumeDetail)
    Navigator::toFoodDetail(context(), context().saved().getLastDetailFood());
  else
    Navigator::toCollection(context(), context().saved().getCharaPage());
}

void CharaDetailLayer::share(engine::Node*) {
  resetIdle();
  if (getModal()) return;
  context().sound().playButton();
  resetIdle();
  // The buttons must be gone before the capture starts, or they would appear in the shared
  // picture.
  if (bottomMenu_) bottomMenu_->setVisible(false);
  // The callback holds its own copies of the monster and the context instead of the layer, so it
  // does not depend on the layer when it runs. An empty path is passed on too.
  ScreenCapture::take(this, [chara = chara_, context = context()](const std::string& path) {
    leaveBigBanner(context.host());
    Navigator::toShareImage(context, path, chara);
  });
}

// Choice 0 is YES in the question and OK in the notice; NO changes nothing. The perfume is saved
// at once, but the notice is left to updateWithoutDialog rather than opened while this answer is
// being handled.
void CharaDetailLayer::onModalChoice(int type, int selected) {
  if (selected != 0) return;
  if (type == kAskChange) {
    context().saved().saveFood(food_);
    noticePending_ = true;
  } else if (type == kChanged) {
    leaveBigBanner(context().host());
    offerInterstitial();
    Navigator::toField(context());
  }
}

void CharaDetailLayer::updateWithoutDialog() {
  if (!noticePending_) return;
  // Cleared before the dialog is added, so one YES gives one notice.
  noticePending_ = false;
  addModal(kChanged, "", text("Changed_Successfully"), {"OK"});
}
