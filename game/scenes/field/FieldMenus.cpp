/*
 * Builds the field's bottom buttons under one holder node and keeps their badges and coin text up
 * to date. build comes first: it stores the context, creates the main menu and coin counter, and
 * adds the mini menu only when the tutorial is done and the coin frame exists. The node tree owns
 * everything, while the members are plain pointers that stay null for parts not built. The later
 * calls therefore test them before use.
 */
#include "scenes/field/FieldMenus.h"

#include <string>
#include <utility>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "ui/CoinCounter.h"
#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TintedButton.h"

namespace {

std::unique_ptr<engine::Label> makeText(const std::string& s, float size, engine::Color3B color) {
  return Helper::makeLabel(s, size, color, engine::TextHAlignment::Center, 0);
}

}  // namespace

// The count is a child of the badge picture, centred on it and moving with it. If the picture is
// missing an empty Badge is returned, which show ignores.
FieldMenus::Badge FieldMenus::addBadge(engine::Resources& resources, engine::Node* item, float x,
                                       float y) {
  auto badge = engine::Sprite::create(resources, "notice_icon.png");
  if (!badge) return {};
  badge->setPosition(x, y);
  badge->setVisible(false);
  auto count = makeText("1", 24, Palette::kWhite);
  engine::Size size = badge->getContentSize();
  count->setPosition(size.width / 2, size.height / 2);
  engine::Label* countLabel = badge->addChild(std::move(count), 1);
  return {item->addChild(std::move(badge), 2), countLabel};
}

void FieldMenus::show(const Badge& badge, int count) {
  if (!badge.sprite || !badge.count) return;
  // At 0 the old text is left alone, since the badge is hidden anyway.
  if (count > 0) badge.count->setString(std::to_string(count));
  badge.sprite->setVisible(count > 0);
  badge.count->setVisible(count > 0);
}

void FieldMenus::build(const GameContext& context, engine::Node* layer, engine::Size visible,
                       float bottomBlank, bool tutorialDone, Pressed onMenu, Pressed onMiniMenu) {
  // Must be set before buildMiniMenu, which reads the captions and saved values through it.
  context_ = context;
  float w = visible.width;
  auto holder = engine::LayerColor::create(context.resources(), {0, 0, 0, 0});
  holder->setPosition(0, 0);
  holder->setName("menu_holder");

  // The position in this list is the item's tag, and the same word serves as its text key and node
  // name. Reordering it changes the tags that onMenu receives and which items get badges.
  static const char* const kCaptions[] = {"change_perfume", "develop_perfume", "collection", "play",
                                          "setting"};
  float captionSize = ui::text(context, "language") == "ja" ? 28 : 22;
  auto menu = engine::Menu::create(context.resources());
  menu->setPosition(0, 0);
  for (int tag = 0; tag < 5; ++tag) {
    auto item = TintedButton::create(context.resources(), "menu_button.png", onMenu);
    if (!item) continue;
    item->setTag(tag);
    item->setName(kCaptions[tag]);
    item->setAnchorPoint({0.5f, 0.5f});
    // Centres the items in five equal columns: on a width of 640, tag 0 stands at 64 and tag 4 at
    // 576. The cast keeps the division from being done in whole numbers.
    item->setPosition(static_cast<float>(2 * tag + 1) / 10 * w, bottomBlank + 90);
    engine::Size size = item->getContentSize();
    // Develop perfume, collection and play carry a badge.
    if (tag >= 1 && tag <= 3) {
      // Lies near the button's top right corner, with a higher order than the caption so that it
      // is drawn over it.
      Badge badge = addBadge(context.resources(), item.get(), size.width - 20, size.height - 10);
      if (tag == 1) develop_ = badge;
      if (tag == 2) collection_ = badge;
      // Play's badge counts the bonuses to collect, once, as the field is built.
      if (tag == 3) {
        int bonus = Helper::howManyCanGetBounus();
        if (bonus > 0) show(badge, bonus);
      }
    }
    auto caption = makeText(ui::text(context, kCaptions[tag]), captionSize, Palette::kBlack);
    caption->setPosition(size.width / 2, size.height / 2);
    item->addChild(std::move(caption), 1);
    menu->addChild(std::move(item));
  }
  holder->addChild(std::move(menu));

  // The counter hands back its label and frame; the label is kept for showCoins, the frame only
  // places the mini menu.
  CoinCounter coins =
      CoinCounter::putFramed(context.resources(), holder.get(), {4, bottomBlank + 160}, 0);
  coins_ = coins.count;
  if (coins_) coins_->setName("coin_label");
  if (tutorialDone && coins.frame)
    buildMiniMenu(context.resources(), holder.get(), coins.frame, std::move(onMiniMenu));
  // The holder goes to the layer last, once it is filled, and holder_ keeps the pointer for hide.
  holder_ = layer->addChild(std::move(holder), 500);
}

void FieldMenus::buildMiniMenu(engine::Resources& resources, engine::Node* holder,
                               engine::Node* coinFrame, Pressed onMiniMenu) {
  static const char* const kCaptions[] = {"recommend", "series", "mini_share"};
  // The row starts 4 past the coin frame's right edge, and its items follow at steps of 118: left,
  // left + 118 and left + 236.
  float left = coinFrame->getPositionX() + coinFrame->getContentSize().width + 4;
  auto menu = engine::Menu::create(resources);
  menu->setPosition(0, 0);
  for (int tag = 0; tag < 3; ++tag) {
    auto item = TintedButton::create(resources, "menu_button_s.png", onMiniMenu);
    if (!item) continue;
    item->setTag(tag);
    item->setName(kCaptions[tag]);
    item->setAnchorPoint({0, 0});
    item->setPosition(left + 118 * static_cast<float>(tag), coinFrame->getPositionY());
    engine::Size size = item->getContentSize();
    auto caption = makeText(ui::text(*context_, kCaptions[tag]), 18, Palette::kBlack);
    caption->setPosition(size.width / 2, size.height / 2);
    item->addChild(std::move(caption), 1);
    if (tag == 1) {
      if (auto icon = engine::Sprite::create(resources, "new_icon.png")) {
        icon->setPosition(size.width - 30, size.height - 10);
        // Set here as well as in refreshBadges, so the icon is right as soon as the menu is built.
        icon->setVisible(context_->saved().shouldCheckNewAppAtWeb());
        newIcon_ = item->addChild(std::move(icon), 2);
      }
    }
    if (tag == 0) {
      // Only the sprite is kept, so this badge is switched on and off while its text stays at the
      // "1" set by addBadge.
      recommendBadge_ = addBadge(resources, item.get(), size.width - 30, size.height - 10).sprite;
      if (recommendBadge_)
        recommendBadge_->setVisible(context_->saved().shouldCheckNewAppAtStore());
      // No announced app: nothing to recommend.
      item->setVisible(context_->saved().getNewAppId() != "-");
    }
    menu->addChild(std::move(item));
  }
  holder->addChild(std::move(menu));
}

// The two counts come from Helper, the two mini menu marks from the saved values. Before the
// tutorial is done those marks are null and skipped. Play's badge is not touched, and neither is
// the recommend item's own visibility.
void FieldMenus::refreshBadges() {
  show(develop_, Helper::countLevelUpOrDevelop());
  show(collection_, Helper::countNewCharas());
  if (newIcon_) newIcon_->setVisible(context_->saved().shouldCheckNewAppAtWeb());
  if (recommendBadge_) recommendBadge_->setVisible(context_->saved().shouldCheckNewAppAtStore());
}

void FieldMenus::showCoins(int balance) {
  // The number is written with the separators that addConma puts in.
  if (coins_) coins_->setString(Helper::addConma(balance));
}

void FieldMenus::hide() {
  // Hiding the holder takes both menus and the coins with it; nothing in this class shows it
  // again.
  if (holder_) holder_->setVisible(false);
}
