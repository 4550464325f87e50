/*
 * Shows one page of the collection and leads from it to a monster's detail, another page or the
 * field. initWithInt fixes the page, saves it with the way the detail will be entered, and then
 * fills the cells from the saved kills and seen marks. Buttons carry their target in their tag: a
 * monster for showChara, a page for turnPage. Turning a page asks Navigator for a new screen
 * instead of changing this one.
 */
#include "scenes/collection/CharaLayer.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "scenes/Navigator.h"
#include "services/Helper.h"
#include "services/LastLayer.h"
#include "ui/Palette.h"
#include "ui/SceneHolding.h"

namespace {
// The number's colour for a monster that was met but whose detail was not opened.
constexpr engine::Color3B kUnseen = Palette::kAlert;
}  // namespace

std::unique_ptr<engine::Scene> CharaLayer::sceneWithInt(const GameContext& context, int page) {
  return ui::sceneHolding(createWithInt(context, page));
}

std::unique_ptr<CharaLayer> CharaLayer::createScene(const GameContext& context) {
  return std::make_unique<CharaLayer>(context);
}

std::unique_ptr<CharaLayer> CharaLayer::createWithInt(const GameContext& context, int page) {
  return createBuilt<CharaLayer>(context, page);
}

// Division rounded up: 59 monsters give (59 + 7) / 8 = 8 pages, and a full 64 would still give 8.
int CharaLayer::getPageCount() {
  return (Helper::getMaxCharaNum() + kPerPage - 1) / kPerPage;
}

// Columns are a quarter of the width apart, starting at an eighth. On a canvas 640 wide, cells 0
// to 3 stand at 80, 240, 400 and 560; cell 4 comes to 720 and wraps to 80. One subtraction is
// enough only for cells 0 to 7.
engine::Vec2 CharaLayer::cellPosition(const GameContext& context, int cell) {
  float w = context.canvas().width;
  float x = w / 8 + static_cast<float>(cell) * w / 4;
  if (x > w) x -= w;
  return {x, cell < 4 ? 714.0f : 388.0f};
}

CharaLayer* CharaLayer::initWithInt(int page) {
  beginScene("CharaLayer");
  engine::Size visible = context().canvas();
  float w = visible.width, h = visible.height, y = context().metrics().getBaseY();
  // The 960-high canvas has no room for the coins beside the sign.
  putHeader("collection_sign", y > 0);
  putDescription(w, h, y);

  // A page outside the book would show monsters that do not exist.
  page_ = std::clamp(page, 1, getPageCount());
  // The clamped page is saved, not the one asked for, so that the detail's back button returns to
  // a real page. The entry saved next makes that button choose the collection over the perfume
  // detail.
  context().saved().saveCharaPage(page_);
  context().saved().saveLastLayer(lastLayer::kMonsterDetail, lastLayer::kFromCollection);

  for (int cell = 0; cell < kPerPage; ++cell) {
    // Numbers run on across pages: page 8 starts at 8 * 7 + 1 = 57, and with 59 monsters the loop
    // stops after three cells.
    int chara = kPerPage * (page_ - 1) + 1 + cell;
    if (chara > Helper::getMaxCharaNum()) break;
    bool unseen =
        context().saved().getKill(chara) > 0 && context().saved().getFirstForCharaNo(chara) == 0;
    putMonsterCell(
        chara, cellPosition(context(), cell), [this](engine::Node* s) { showChara(s); },
        unseen ? kUnseen : Palette::kBlack);
  }

  putBackAndPager(
      page_, getPageCount(), [this](engine::Node* s) { goPre(s); },
      [this](engine::Node* s) { goNext(s); });
  finishScreen();
  return this;
}

// With a positive y the band sits below the header and its text is centred. Otherwise the band
// touches the top edge and the text keeps to the left half, which its wrap width of w / 2 just
// fills.
void CharaLayer::putDescription(float w, float h, float y) {
  auto band = engine::LayerColor::create(Palette::kTextBand, w, 86);
  band->setPosition(0, y > 0 ? h - (y + 132) : h - 86);
  auto description = Helper::makeLabel(text("collection_desc"), 28, Palette::kBlack,
                                       engine::TextHAlignment::Center, w / 2);
  description->setPosition(w * (y > 0 ? 0.5f : 0.25f), 43);
  band->addChild(std::move(description), 1);
  addChild(std::move(band), 499);
}

void CharaLayer::showChara(engine::Node* sender) {
  context().sound().playButton();
  resetIdle();
  Navigator::toCharaDetail(context(), sender->getTag());
}

void CharaLayer::goBack(engine::Node*) {
  context().sound().playButton();
  resetIdle();
  offerInterstitial();
  Navigator::toField(context());
}

void CharaLayer::goPre(engine::Node* sender) {
  turnPage(sender);
}

void CharaLayer::goNext(engine::Node* sender) {
  turnPage(sender);
}

// Both page buttons end here because the tag already holds the page to open; page_ stays as it is.
void CharaLayer::turnPage(engine::Node* sender) {
  context().sound().playButton();
  resetIdle();
  Navigator::toCollection(context(), sender->getTag());
}
