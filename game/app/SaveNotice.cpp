#include "app/SaveNotice.h"

#include <utility>

#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/SystemFont.h"
#include "services/Helper.h"

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 200};
constexpr engine::Color4B kText{255, 255, 255, 255};
// Over the field, below the top bar and clear of the buttons along the bottom.
constexpr float kHeightShare = 0.3f;

// The text that says why the save could not be opened; null when it was.
const char* openProblemKey(engine::KeyValueStore::OpenProblem problem) {
  using Problem = engine::KeyValueStore::OpenProblem;
  switch (problem) {
    case Problem::None:
      return nullptr;
    case Problem::NotAFile:
      return "save_open_not_file";
    case Problem::NoFolder:
      return "save_open_no_folder";
    case Problem::ReadOnly:
      return "save_open_read_only";
    case Problem::DiskFull:
      return "save_open_disk_full";
    case Problem::Other:
      return "save_open_failed";
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SaveNotice> SaveNotice::create(const GameContext& context) {
  auto notice = std::make_unique<SaveNotice>(context);
  notice->scheduleUpdate();
  return notice;
}

SaveNotice::SaveNotice(const GameContext& context) : context_(context) {
  box_ = addChild(engine::LayerColor::create(context.resources(), kShade));
  label_ = box_->addChild(
      engine::Label::createWithSystemFont(context.resources(), "", engine::kSystemFont, kFontSize));
  label_->setTextColor(kText);
  label_->setHorizontalAlignment(engine::TextHAlignment::Center);
  box_->setVisible(false);
}

void SaveNotice::update(float dt) {
  engine::KeyValueStore& store = context_.store();
  if (!checkedSetAside_) {
    checkedSetAside_ = true;
    if (!store.setAsidePath().empty()) show("save_set_aside");
    // A save that could not be opened at all: the player learns why, once,
    // and the store keeps trying its file with every save.
    if (const char* why = openProblemKey(store.openProblem())) {
      show(why);
      toldCannotSave_ = true;
    }
  }
  if (shownLeft_ > 0) {
    shownLeft_ -= dt;
    if (shownLeft_ <= 0) box_->setVisible(false);
  }
  // A try that worked ends the failure told of: the next one is told again.
  if (std::exchange(retried_, false) && !store.cannotSave()) toldCannotSave_ = false;
  untilRetry_ -= dt;
  if (untilRetry_ > 0) return;
  untilRetry_ += kRetrySeconds;
  // The store is as the last commit left it: a frame's writes reach the
  // file as the frame ends. Without writes of the game's own, the next try
  // is asked for here, and it runs as this frame ends.
  bool failing = store.cannotSave();
  if (!failing) {
    toldCannotSave_ = false;
  } else if (!toldCannotSave_) {
    toldCannotSave_ = true;
    show("save_cannot_write");
  }
  if (failing) {
    store.flush();
    retried_ = true;
  }
}

std::string SaveNotice::shownText() const {
  return box_->isVisible() ? label_->getString() : std::string();
}

void SaveNotice::show(const char* key) {
  label_->setString(context_.text(key));
  shownLeft_ = kShownSeconds;
  box_->setVisible(true);
  layout();
}

void SaveNotice::layout() {
  engine::Size canvas = context_.canvas();
  label_->setDimensions(canvas.width - 2 * (kMargin + kPadding), 0);
  engine::Size text = label_->getContentSize();
  engine::Size box{canvas.width - 2 * kMargin, text.height + 2 * kPadding};
  box_->setContentSize(box);
  box_->setPosition(kMargin, canvas.height * kHeightShare);
  label_->setPosition(box.width / 2, box.height / 2);
}
