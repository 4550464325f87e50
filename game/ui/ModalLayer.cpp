#include "ui/ModalLayer.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/TintedButton.h"

ModalLayer::ModalLayer(const GameContext& context)
    : engine::Layer(context.canvas()), context_(context) {}

namespace {
// The panel picture is 512 units wide; everything on it is laid out for that.
constexpr float kPanelWidth = 512;
// A caption keeps this far from each side of its button: the 3-unit outline
// and a little room inside it.
constexpr float kCaptionClear = 9;
constexpr float kCaptionSize = 24;
}  // namespace

std::unique_ptr<ModalLayer> ModalLayer::create(const GameContext& context, int type,
                                               const std::string& title, const std::string& message,
                                               const std::vector<std::string>& buttons) {
  auto layer = std::make_unique<ModalLayer>(context);
  if (!layer->init(type, title, message, buttons)) return nullptr;
  return layer;
}

bool ModalLayer::init(int type, const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons) {
  auto panel = engine::Sprite::create(context().resources(), "modal_back.png");
  if (!panel) return false;
  // Nothing below the dialog is touched while it is up, outside the panel too.
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [](engine::Touch*) { return true; };
  addEventListener(std::move(touches));
  // Nor scrolled by a mouse wheel.
  addEventListener(engine::WheelListener::create([](engine::Vec2, engine::Vec2) { return true; }));

  engine::Size visible = context().canvas();
  addChild(engine::LayerColor::create({0, 0, 0, 150}, visible.width, visible.height), 0);

  panel->setPosition(visible.width / 2, visible.height / 2);
  panel_ = addChild(std::move(panel), 1);

  auto heading = Helper::makeLabel(title, 26, Palette::kBlack, engine::TextHAlignment::Center, 0);
  heading->setPosition(256, 376);
  panel_->addChild(std::move(heading), 1);

  auto body = engine::Label::createWithSystemFont(
      context().resources(), message, Helper::getFontToUse(), 26, engine::Size(472, 230),
      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
  body->setTextColor({0, 0, 0, 255});
  body->setPosition(256, 210);
  panel_->addChild(std::move(body), 1);

  auto menu = engine::Menu::create(context().resources());
  menu->setPosition(0, 0);
  size_t n = buttons.size();
  for (size_t i = 0; i < n; ++i) {
    auto item = TintedButton::create(context().resources(), "modal_button.png", static_cast<int>(i),
                                     [this](engine::Node* s) { button_pushed(s); });
    if (!item) continue;
    float x = float(2 * i + 1) / float(2 * n) * kPanelWidth;
    item->setPosition(x, 50);
    float room = item->getContentSize().width - 2 * kCaptionClear;
    menu->addChild(std::move(item));
    auto caption = Helper::makeLabel(buttons[i], kCaptionSize, Palette::kBlack,
                                     engine::TextHAlignment::Center, 0);
    // Three buttons to a row leave a six-letter caption (けっこうです) no
    // room beside the outline: one wider than the room is set smaller.
    float wide = caption->getContentSize().width;
    if (wide > room) caption->setSystemFontSize(kCaptionSize * room / wide);
    caption->setPosition(x, 50);
    panel_->addChild(std::move(caption), 2);
  }
  panel_->addChild(std::move(menu), 1);

  type_ = type;
  selected_ = -1;
  enabled_ = false;
  return true;
}

void ModalLayer::button_pushed(engine::Node* sender) {
  // Presses during the pop-in or the pop-out do not count.
  if (!enabled_) return;
  // While presses count, a later one replaces an earlier one.
  selected_ = sender->getTag();
}
