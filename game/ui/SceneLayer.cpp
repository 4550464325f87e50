/*
 * Adds up frame time and puts up an InterstitialLayer when the limit is passed. No flag records
 * the dialog: a child carrying the resume tag is the sign that one is up.
 */
#include "ui/SceneLayer.h"

#include "ui/InterstitialLayer.h"

namespace {
constexpr float kIdleSeconds = 60;
}

bool SceneLayer::isResumeDialogShown() const {
  return getChildByTag(resumeTag_) != nullptr;
}

void SceneLayer::showResumeDialog() {
  if (isResumeDialogShown()) return;
  if (auto dialog = InterstitialLayer::create(context(), 0))
    addChild(std::move(dialog), InterstitialLayer::kZOrder, resumeTag_);
}

void SceneLayer::enterForeground() {
  showResumeDialog();
}

bool SceneLayer::updateIdle(float dt) {
  if (isResumeDialogShown()) {
    idle_ = 0;
    return false;
  }
  idle_ += dt;
  if (idle_ > kIdleSeconds) {
    showResumeDialog();
    idle_ = 0;
  }
  // Also true in the frame that has just opened the dialog; the scene stops from the next update
  // on.
  return true;
}
