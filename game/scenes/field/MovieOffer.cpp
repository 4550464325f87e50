/*
 * Builds the movie button with its close button and slides them in from beyond the right edge.
 * upkeep(), watch() and dismiss() only change the state; step() reads it each frame and moves the
 * holder to match. The holder belongs to the layer's node tree, and a plain pointer to it is kept
 * here.
 */
#include "scenes/field/MovieOffer.h"

#include <algorithm>
#include <utility>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TintedButton.h"

namespace {

std::unique_ptr<engine::Label> caption(const GameContext& context, const char* key) {
  return Helper::makeLabel(ui::text(context, key), 26, Palette::kBlack,
                           engine::TextHAlignment::Center, 0);
}

}  // namespace

void MovieOffer::build(const GameContext& context, engine::Node* layer, engine::Size visible,
                       float bottomBlank, std::function<void(engine::Node*)> onWatch,
                       std::function<void(engine::Node*)> onClose) {
  hiddenX_ = visible.width + 50;
  auto holder = engine::LayerColor::create({0, 0, 0, 0}, 0, 0);
  holder->setPosition(hiddenX_, bottomBlank + 370);
  holder->setName("movie_offer");
  auto video = TintedButton::create(context.resources(), "video_btn.png", std::move(onWatch));
  auto close = TintedButton::create(context.resources(), "close.png", std::move(onClose));
  // Both buttons are needed: if either is missing the holder stays empty, so there is never a
  // movie button without a way to close it.
  if (video && close) {
    video->setTag(0);
    video->setName("movie_button");
    video->setAnchorPoint({0, 0});
    video->setPosition(0, 0);
    engine::Size size = video->getContentSize();
    auto top = caption(context, "CommonGuys1");
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(size.width / 2, size.height - 10);
    video->addChild(std::move(top), 1);
    auto middle = caption(context, "CommonGuys2");
    middle->setPosition(size.width / 2, size.height / 2);
    video->addChild(std::move(middle), 1);
    auto bottom = caption(context, "CommonGuys3");
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(size.width / 2, 10);
    video->addChild(std::move(bottom), 1);

    close->setTag(0);
    close->setName("movie_close");
    close->setAnchorPoint({0.5f, 0.5f});
    // Centred on the movie button's top right corner, as that button sits at the origin with its
    // anchor at the bottom left.
    close->setPosition(size.width, size.height);

    auto menu = engine::Menu::create(context.resources());
    menu->setPosition(0, 0);
    menu->addChild(std::move(video));
    holder->addChild(std::move(menu));
    auto closeMenu = engine::Menu::create(context.resources());
    closeMenu->setPosition(0, 0);
    closeMenu->addChild(std::move(close));
    holder->addChild(std::move(closeMenu));
  }
  holder_ = layer->addChild(std::move(holder), 1001);
  state_ = State::kOff;
}

// On a field 640 wide the holder waits at 690 and moves 30 a frame, so the tenth frame would reach
// 390 and is held at 400. Without room or an offer it jumps straight back, and the next slide
// starts from the edge again.
void MovieOffer::step(bool room) {
  if (!holder_) return;
  if (room && state_ == State::kOffered)
    holder_->setPositionX(std::max(holder_->getPositionX() - kStep, kShownX));
  else
    holder_->setPositionX(hiddenX_);
}

// Moves only between kOff and kOffered. kDismissed matches neither line, which is what keeps a
// closed offer away.
void MovieOffer::upkeep(bool offer) {
  if (offer && state_ == State::kOff) state_ = State::kOffered;
  if (!offer && state_ == State::kOffered) state_ = State::kOff;
}

// Changes visibility only: the state stays, and step() goes on moving the unseen holder.
void MovieOffer::hide() {
  if (holder_) holder_->setVisible(false);
}
