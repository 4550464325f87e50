/*
 * Shows a captured picture in a white frame, has the host save it, and shares the saved copy with
 * a text. The build measures the band left between the title and the share button, fits the
 * picture into it by height, and sizes the frame from the ratio putPicture returns. The given path
 * and the saved path are held in two hidden labels, which getPath and getSavedPath read back. The
 * monster number selects both the shared text and the screen that Back opens.
 */
#include "scenes/share/ShareImageLayer.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/SceneHolding.h"

namespace {
constexpr float kGap = 20;
// Above the back button: the share button and the room its caption takes.
constexpr float kShareButtonRoom = 150 + kGap;
// The white frame shows this much around the picture on every side.
constexpr float kFrameBorder = 10;
// The failure's second text sits this far above the share button's place.
constexpr float kReasonRise = 75;
}  // namespace

std::unique_ptr<engine::Scene> ShareImageLayer::sceneWithPath(const GameContext& context,
                                                              const char* path, int monster) {
  return ui::sceneHolding(createWithPath(context, path, monster));
}

std::unique_ptr<ShareImageLayer> ShareImageLayer::createScene(const GameContext& context) {
  return std::make_unique<ShareImageLayer>(context);
}

std::unique_ptr<ShareImageLayer> ShareImageLayer::createWithPath(const GameContext& context,
                                                                 const char* path, int monster) {
  auto layer = createScene(context);
  if (!layer->initWithPath(path, monster)) return nullptr;
  return layer;
}

// The order matters: the path label must exist before putPicture, which reads it through getPath,
// and saved_ stays null until the end, so getSavedPath may only be called once the build is done.
ShareImageLayer* ShareImageLayer::initWithPath(const char* path, int monster) {
  monster_ = monster;
  beginPage("ShareImageLayer");
  // A null path is treated as an empty one, since a std::string cannot be built from null.
  std::string picture = path ? path : "";
  path_ = Place::label(this, picture, 10, Palette::kBlack, {0.5f, 0.5f}, {0, 0}, -1);
  path_->setName("screenshot_path");
  path_->setVisible(false);

  engine::Size visible = context().canvas();
  float w = visible.width, h = visible.height;
  engine::Label* title = Place::label(this, text("ShareImage"), 32, Palette::kBlack, {0.5f, 1},
                                      {w / 2, h - kGap}, 1, w - 20);
  float bottom = backY() + kButtonRise + kShareButtonRoom;
  // The band runs from above the share button's room to one gap below the title. On a canvas too
  // low for that it is held at 0.
  float room = std::max(h - kGap - title->getContentSize().height - kGap - bottom, 0.0f);
  float centreY = bottom + room / 2;
  // The centre is taken before this cut, so the picture loses 10 at the top and 10 at the bottom.
  // The frame's border fills exactly that: a band of 600 gives a picture 580 high in a frame 600
  // high.
  room -= kGap;

  float ratio = putPicture(centreY, room);
  auto frame = engine::LayerColor::create({255, 255, 255, 255}, room * ratio + 2 * kFrameBorder,
                                          room + 2 * kFrameBorder);
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(w / 2, centreY);
  frame->setName("picture_frame");
  // Layer 1 puts the frame behind the picture and the first failure text, which are on layer 2.
  addChild(std::move(frame), 1);

  finishPage();
  // The host is asked to save only when there is a path, and its answer is kept as the path to
  // share.
  std::string saved = picture.empty() ? std::string() : context().host().savePicture(picture);
  saved_ = Place::label(this, saved, 10, Palette::kBlack, {0.5f, 0.5f}, {0, 0}, -1);
  saved_->setName("saved_path");
  saved_->setVisible(false);
  return this;
}

// Returns width over height so that the caller can size the frame. A picture of 1080 by 1920 in a
// room of 960 is scaled by 0.5 to 540 by 960 and returns 0.5625. When no picture can be made, the
// canvas's own ratio is returned, so an empty frame of the screen's shape still surrounds the
// message.
float ShareImageLayer::putPicture(float centreY, float room) {
  engine::Size visible = context().canvas();
  auto picture =
      getPath().empty() ? nullptr : engine::Sprite::create(context().resources(), getPath());
  if (!picture) {
    putFailure(centreY);
    return visible.width / visible.height;
  }
  // Created only after the picture has loaded, so a failed capture leaves no share button, and its
  // place is free for the reason text.
  if (auto share = putButton(text("share_picture"), backY() + kButtonRise,
                             [this](engine::Node* s) { share_pushed(s); }))
    share->setName("share");
  engine::Size size = picture->getContentSize();
  picture->setScale(room / size.height);
  picture->setPosition(visible.width / 2, centreY);
  picture->setName("picture");
  addChild(std::move(picture), 2);
  return size.width / size.height;
}

// The first text stands in the middle of the frame, the second where the share button would be.
// Missing storage permission is given as the reason on Android alone; other cases get the general
// one.
void ShareImageLayer::putFailure(float centreY) {
  float w = context().canvas().width;
  Place::label(this, text("ShareImageFailed1"), 32, Palette::kBlack, {0.5f, 0.5f}, {w / 2, centreY},
               2, w - 40);
  bool android = engine::Application::getTargetPlatform() == engine::Platform::Android;
  const char* reason = android && !context().host().hasWriteExternalStoragePermission()
                           ? "ShareImageFailed3"
                           : "ShareImageFailed2";
  Place::label(this, text(reason), 32, Palette::kBlack, {0.5f, 0.5f},
               {w / 2, backY() + kButtonRise + kReasonRise}, 1, w - 20);
}

// The label is the only store of the path, so changing its string changes what is returned here.
const std::string& ShareImageLayer::getPath() const {
  return path_->getString();
}

const std::string& ShareImageLayer::getSavedPath() const {
  return saved_->getString();
}

// A number below 1 gives the plain text; otherwise the monster's name is set between a prefix and
// a suffix. The picture sent is the host's saved copy, not the path the screen was opened with.
void ShareImageLayer::share_pushed(engine::Node*) {
  context().sound().playButton();
  std::string body = monster_ < 1 ? ui::format("%s", text("share_string_1").c_str())
                                  : ui::format("%s%s%s", text("share_string_p").c_str(),
                                               Helper::getCharaInfo(monster_).name.c_str(),
                                               text("share_string_s").c_str());
  context().host().commonShare(shareMessage(body), getSavedPath());
}

void ShareImageLayer::back_pushed(engine::Node*) {
  context().sound().playButton();
  context().host().clearIsPopupShownKeep();
  context().host().showFooterAd();
  if (monster_ != 0)
    Navigator::toCharaDetail(context(), monster_);
  else
    Navigator::toField(context());
}
