/*
 * Builds the page for recommending the game, with one button that shares a text and another that
 * copies the store address. The page is stacked from the bottom up, each height derived from the
 * element below it, starting at the back button. Moving or resizing a lower element therefore
 * shifts what stands above it. The handlers play the button sound and pass the work to the host or
 * the navigator.
 */
#include "scenes/share/ShareLayer.h"

#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"

namespace {
// The buttons' and texts' gap, and the room the share button takes.
constexpr float kGap = 20;
// 150 plus the gap of 20 sets the copy button 170 above the share button.
constexpr float kShareButtonRoom = 150 + kGap;
}  // namespace

std::unique_ptr<engine::Scene> ShareLayer::sceneWithFloat(const GameContext& context, float value) {
  return ui::sceneHolding(createWithFloat(context, value));
}

std::unique_ptr<ShareLayer> ShareLayer::createScene(const GameContext& context) {
  return std::make_unique<ShareLayer>(context);
}

std::unique_ptr<ShareLayer> ShareLayer::createWithFloat(const GameContext& context, float value) {
  auto layer = createScene(context);
  if (!layer->initWithFloat(value)) return nullptr;
  return layer;
}

ShareLayer* ShareLayer::initWithFloat(float value) {
  value_ = value;
  beginPage("ShareLayer");
  float w = context().canvas().width;
  float shareY = backY() + kButtonRise;
  if (auto share =
          putButton(text("share_game"), shareY, [this](engine::Node* s) { share_pushed(s); }))
    share->setName("share");
  float copyY = shareY + kShareButtonRoom;
  engine::MenuItemSprite* copy = putButton(
      text("CopyStoreURL"), copyY, [this](engine::Node* s) { copy_pushed(s); }, kGap);
  if (copy) copy->setName("copy");
  // Texts and icon are anchored at their bottom edge, so each y is the lower edge of the element.
  // A button that could not be made counts as height 0, and the rest moves down instead of failing
  // on null.
  float top = copyY + (copy ? copy->getContentSize().height : 0) + kGap;
  engine::Label* name =
      Place::label(this, text("app_name"), 32, Palette::kBlack, {0.5f, 0}, {w / 2, top}, 1);
  // Measured from the lower edge of the name, not its top, so 40 has to cover the height of the
  // name's line.
  float iconY = name->getPositionY() + 40;
  engine::Sprite* icon =
      Place::sprite(context().resources(), this, "link_zorp.png", {0.5f, 0}, {w / 2, iconY}, 1);
  // Depends on the icon's real height; without an icon the text stands one gap above the place it
  // would have had.
  float wordY = iconY + (icon ? icon->getContentSize().height : 0) + kGap;
  Place::label(this, text("ShareApp"), 32, Palette::kBlack, {0.5f, 0}, {w / 2, wordY}, 1, w - 20);
  finishPage();
  return this;
}

void ShareLayer::back_pushed(engine::Node*) {
  context().sound().playButton();
  Navigator::toField(context());
}

void ShareLayer::share_pushed(engine::Node*) {
  context().sound().playButton();
  context().host().commonShare(shareMessage(text("share_string_2")), "");
}

void ShareLayer::copy_pushed(engine::Node*) {
  context().sound().playButton();
  // The address goes in as an argument and not as the format, so percent signs in it are copied
  // unchanged.
  context().host().copyText(ui::format("%s", Helper::getShareURL().c_str()),
                            text("Copied_in_a_clip_board"));
}
