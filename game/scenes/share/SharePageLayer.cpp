/*
 * Builds what the share screens have in common. A subclass must call beginPage before putButton,
 * because beginPage makes the menu the buttons go into and fixes the height they stack from;
 * finishPage then routes the back key and sets the ads. The back button and the back key both end
 * in the subclass's back_pushed.
 */
#include "scenes/share/SharePageLayer.h"

#include "engine/Application.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/InputRouting.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/TintedButton.h"

SharePageLayer::SharePageLayer(const GameContext& context)
    : engine::Layer(context.canvas()), context_(context) {}

namespace {
constexpr float kCaptionSize = 32;
}  // namespace

std::string SharePageLayer::shareMessage(const std::string& body) const {
  std::string address = Helper::getShareURL();
  if (engine::Application::getTargetPlatform() == engine::Platform::Android)
    return ui::format("%s %s %s ", body.c_str(), address.c_str(), text("hashtag").c_str());
  return ui::format("%s %s ", body.c_str(), address.c_str());
}

void SharePageLayer::beginPage(const char* name) {
  setName(name);
  engine::Size visible = context().canvas();
  Place::color(this, Palette::kPage, visible.width, visible.height, {0, 0}, 0);
  auto menu = engine::Menu::create(context().resources());
  menu->setPosition(0, 0);
  // The layer owns the menu from here on; menu_ only points at it so that later buttons can be
  // added.
  menu_ = addChild(std::move(menu), 1);
  // Set before the button is tried, so stacking works even without one: a bottom blank of 100
  // gives 120, and one kButtonRise above that is 299.
  backY_ = context().metrics().getDownBlank() + 20;
  if (auto back =
          TintedButton::withCaption(context().resources(), "basic_btn2.png", text("Back"),
                                    kCaptionSize, [this](engine::Node* s) { back_pushed(s); })) {
    back->setAnchorPoint({0.5f, 0});
    back->setPosition(visible.width / 2, backY_);
    back->setName("back");
    menu_->addChild(std::move(back));
  }
}

engine::MenuItemSprite* SharePageLayer::putButton(const std::string& caption, float y,
                                                  engine::MenuItem::Callback pressed, float inset) {
  auto button = TintedButton::withCaption(context().resources(), "copy.png", caption, kCaptionSize,
                                          std::move(pressed), inset);
  if (!button) return nullptr;
  button->setAnchorPoint({0.5f, 0});
  button->setPosition(context().canvas().width / 2, y);
  return menu_->addChild(std::move(button));
}

void SharePageLayer::finishPage() {
  ui::routeKeyReleases(this);
  context().host().showFooterAd();
  context().host().hideRectangleAd();
  context().host().hideBigBannerAd();
}

void SharePageLayer::onKeyReleased(engine::KeyCode key) {
  // No node sends this one, so every back_pushed must accept a null sender.
  if (key == engine::KeyCode::Back) back_pushed(nullptr);
}
