/*
 * Runs one dialog at a time through scheduled steps: addModal starts modal_appear, which enables
 * the dialog at full size; checkModalChoice passes a choice on and calls deleteModal, whose
 * modal_disappear removes it. A non-null modal_ means a dialog is still there, even while it
 * shrinks.
 */
#include "ui/ModalHostLayer.h"

#include "services/Helper.h"
#include "ui/ModalLayer.h"

ModalHostLayer::ModalHostLayer(const GameContext& context)
    : engine::Layer(context.canvas()), context_(context) {}

void ModalHostLayer::addModal(int type, const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons) {
  if (modal_) return;
  auto dialog = ModalLayer::create(context_, type, title, message, buttons);
  if (!dialog) return;
  dialog->getPanel()->setScale(0);
  dialog->setEnabled(false);
  modal_ = addChild(std::move(dialog), modalZ_);
  schedule([this](float dt) { modal_appear(dt); }, "modal_appear");
}

void ModalHostLayer::deleteModal() {
  if (!modal_) return;
  // Clearing the choice keeps checkModalChoice from handling it again during the pop-out.
  modal_->setSelected(-1);
  modal_->setEnabled(false);
  // Both steps running together would cancel out, +0.1 and -0.1 each frame.
  unschedule("modal_appear");
  schedule([this](float dt) { modal_disappear(dt); }, "modal_disappear");
}

void ModalHostLayer::closeModalNow() {
  if (!modal_) return;
  unschedule("modal_appear");
  unschedule("modal_disappear");
  modal_->removeFromParent();
  modal_ = nullptr;
  onModalClosed();
}

void ModalHostLayer::modal_appear(float) {
  if (!modal_) return;
  // A tenth more each frame, whatever the frame time: ten frames in all.
  float scale = modal_->getPanel()->getScale() + 0.1f;
  // The tolerance absorbs rounding: ten additions of 0.1f need not reach exactly 1.
  if (scale >= 1 - 1e-4f) {
    modal_->getPanel()->setScale(1);
    unschedule("modal_appear");
    modal_->setEnabled(true);
    onModalShown();
    return;
  }
  modal_->getPanel()->setScale(scale);
}

void ModalHostLayer::modal_disappear(float) {
  if (!modal_) return;
  float scale = modal_->getPanel()->getScale() - 0.1f;
  if (scale <= 1e-4f) {
    unschedule("modal_disappear");
    modal_->getPanel()->setScale(0);
    modal_->removeFromParent();
    // Cleared before the hook, so onModalClosed can open another dialog.
    modal_ = nullptr;
    onModalClosed();
    return;
  }
  modal_->getPanel()->setScale(scale);
}

bool ModalHostLayer::checkModalChoice() {
  if (!modal_ || modal_->getSelected() < 0) return false;
  context().sound().playButton();
  // Copied first, since onModalChoice may itself close the dialog.
  int type = modal_->getType(), selected = modal_->getSelected();
  onModalChoice(type, selected);
  deleteModal();
  return true;
}

void ModalHostLayer::onModalChoice(int, int) {}
