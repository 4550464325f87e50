/*
 * Builds a black pause screen that takes over touches and the mouse wheel, and switches the host's
 * ads and the sound to match. create runs init, which lays out the picture, name and buttons and
 * only then changes ads and sound. Each button carries its meaning in its tag and reports to
 * button_pushed, which either quits or restores the sound and footer ad and removes the layer.
 * What init switches and what button_pushed switches back therefore belong together.
 */
#include "ui/InterstitialLayer.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "engine/WheelListener.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Text.h"
#include "ui/TintedButton.h"

InterstitialLayer::InterstitialLayer(const GameContext& context)
    : engine::Layer(context.canvas()), context_(context) {}

std::unique_ptr<InterstitialLayer> InterstitialLayer::create(const GameContext& context, int form) {
  auto layer = std::make_unique<InterstitialLayer>(context);
  if (!layer->init(form)) return nullptr;
  return layer;
}

bool InterstitialLayer::init(int form) {
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(true);
  // Claiming each touch that arrives here, together with swallowing, keeps it from what lies
  // behind.
  touches->onTouchBegan = [](engine::Touch*) { return true; };
  addEventListener(std::move(touches));
  // Nothing behind it scrolls under a mouse wheel either.
  addEventListener(engine::WheelListener::create([](engine::Vec2, engine::Vec2) { return true; }));

  engine::Size visible = context().canvas();
  float w = visible.width;
  auto* back = addChild(engine::LayerColor::create({0, 0, 0, 255}, w, visible.height), 0);

  // A picture that can't be loaded is left out and the screen works without it.
  if (auto banner = engine::Sprite::create(context().resources(), "link_zorp.png")) {
    banner->setAnchorPoint({0.5f, 0});
    banner->setPosition(w / 2, 40);
    back->addChild(std::move(banner), 1);
  }
  auto name = Helper::makeLabel(context().text("app_name"), 32, Palette::kWhite,
                                engine::TextHAlignment::Center, 0);
  name->setAnchorPoint({0.5f, 0});
  name->setPosition(w / 2, 0);
  back->addChild(std::move(name), 1);

  struct Button {
    int tag;
    const char* key;
  };
  std::vector<Button> buttons;
  if (form == 0) {
    buttons = {{1, "ResumeGame"}};
  } else {
    buttons = {{0, "ExitApp"}, {1, "Back"}};
  }
  // Halfway between y 200 and the top of a 159-high button standing 20 above
  // the footer banner, plus room for the rectangle ad.
  float y = ((context().metrics().getDownBlank() + 20 + 159 + 180) - 200) * 0.5f + 200;
  auto menu = engine::Menu::create(context().resources());
  menu->setPosition(0, 0);
  size_t n = buttons.size();
  for (size_t i = 0; i < n; ++i) {
    auto item = TintedButton::create(context().resources(), "basic_btn2.png", buttons[i].tag,
                                     [this](engine::Node* s) { button_pushed(s); });
    if (!item) continue;
    // Splits the width into n equal parts and centres a button in each: on a width of 720, one
    // button stands at 360, two at 180 and 540.
    item->setPosition(float(2 * i + 1) * w / float(2 * n), y);
    engine::Size size = item->getContentSize();
    auto caption = Helper::makeLabel(ui::text(context(), buttons[i].key), 40, Palette::kBlack,
                                     engine::TextHAlignment::Center, 0);
    caption->setPosition(size.width / 2, size.height / 2);
    item->addChild(std::move(caption), 1);
    menu->addChild(std::move(item));
  }
  back->addChild(std::move(menu), 1);

  context().host().showRectangleAd();
  context().host().hideFooterAd();
  context().host().hideBigBannerAd();
  context().sound().pauseAllSound();
  return true;
}

void InterstitialLayer::button_pushed(engine::Node* sender) {
  context().sound().playButton();
  // Tag 1 is both "ResumeGame" and "Back"; any other tag quits, leaving ads and sound as they are.
  if (sender->getTag() != 1) {
    context().host().exitApp();
    return;
  }
  context().host().hideRectangleAd();
  context().host().showFooterAd();
  context().sound().resumeAllSound();
  context().host().loadRectangleAd();
  context().host().getRemoteConfig();
  // Kept last, because the layer may be destroyed once its parent lets go of it.
  removeFromParent();
}
