/*
 * Builds a window with a text and three buttons, and decides when it opens. build() must come
 * first, since it stores the context and the node pointers the other methods use. It may open the
 * window at once; otherwise upkeep() can open it later, and requested_ keeps that to one time.
 * What a button does is left to the callback, which closes the window through close().
 */
#include "scenes/field/NewAppNotice.h"

#include <utility>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TintedButton.h"

void NewAppNotice::build(const GameContext& context, engine::Node* layer, engine::Size visible,
                         float bottomBlank, bool tutorialDone,
                         std::function<void(engine::Node*)> onButton) {
  context_ = context;
  auto window = engine::Sprite::create(context.resources(), "confirm_back.png");
  // Without the picture window_ stays null, and upkeep(), isOpen() and close() then do nothing.
  if (!window) return;
  float w = visible.width, h = visible.height;
  // Taller screens raise the window by half their extra height: 200 above the blank at 960, 288 at
  // 1136.
  window->setPosition(w / 2, bottomBlank + 200 + (h - 960) / 2);
  window->setName("newapp_notice");
  engine::Size size = window->getContentSize();

  auto title = Helper::makeLabel(ui::text(context, "NewAppNoticeTitle"), 30, Palette::kBlack,
                                 engine::TextHAlignment::Center, 0);
  title->setAnchorPoint({0.5f, 1});
  title->setPosition(size.width / 2, size.height - 15);
  window->addChild(std::move(title));
  auto content = Helper::makeLabel("", 30, Palette::kBlack, engine::TextHAlignment::Center, 490);
  content->setAnchorPoint({0.5f, 1});
  content->setPosition(size.width / 2, size.height - 80);
  content_ = window->addChild(std::move(content));

  static const char* const kCaptions[] = {"ToStore", "Later", "no_thank_you"};
  auto menu = engine::Menu::create(context.resources());
  menu->setPosition(0, 0);
  for (int tag = 0; tag < 3; ++tag) {
    // The callback is copied, not moved, because all three buttons need it.
    auto item = TintedButton::create(context.resources(), "confirm_button.png", onButton);
    if (!item) continue;
    item->setTag(tag);
    item->setName(kCaptions[tag]);
    item->setAnchorPoint({0.5f, 0.5f});
    // Centres the buttons in equal thirds: at 100, 300 and 500 in a window 600 wide. The place
    // comes from the tag, so a button that could not be made leaves the others where they belong.
    engine::Vec2 at(static_cast<float>(2 * tag + 1) / 6 * size.width, 50);
    item->setPosition(at);
    menu->addChild(std::move(item));
    auto caption = Helper::makeLabel(ui::text(context, kCaptions[tag]), 24, Palette::kBlack,
                                     engine::TextHAlignment::Center, 0);
    caption->setPosition(at);
    window->addChild(std::move(caption), 2);
  }
  window->addChild(std::move(menu), 1);
  window_ = layer->addChild(std::move(window), 2000);

  // Set even if the window then stays shut, so upkeep() opens it only for an announcement that was
  // not there at build time. The countdown is consulted last, and so only when there is an app to
  // announce and the tutorial is done.
  requested_ = context_->saved().shouldCheckNewAppAtStore();
  // Shown the first time and then every fifth time the field is built.
  bool show = requested_ && tutorialDone && context_->saved().checkNewInfoAndCountDown();
  if (show) fill();
  window_->setVisible(show);
}

void NewAppNotice::upkeep(bool modalOpen, bool tutorialDone) {
  if (modalOpen || !window_ || window_->isVisible() || requested_ || !tutorialDone ||
      !context_->saved().shouldCheckNewAppAtStore())
    return;
  // Marked before opening, so once the player closes the window the next upkeep() does not open it
  // again.
  requested_ = true;
  fill();
  window_->setVisible(true);
}

// content_ is set only in build(), after the context, so the check on it also covers the use of
// context_.
void NewAppNotice::fill() {
  if (!content_) return;
  content_->setString(ui::text(*context_, "NewAppNoticeContent1") +
                      context_->saved().getNewAppName() +
                      ui::text(*context_, "NewAppNoticeContent2"));
}

bool NewAppNotice::isOpen() const {
  return window_ && window_->isVisible();
}

// Leaves requested_ as it is, so closing does not make room for another opening on this field.
void NewAppNotice::close() {
  if (window_) window_->setVisible(false);
}
