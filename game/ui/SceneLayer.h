#pragma once

#include "ui/ModalHostLayer.h"

// The base of the seven scene layers that count idle time and greet the
// player with the resume dialog: after 60 s without input, and when the app
// comes back from the background.
class SceneLayer : public ModalHostLayer {
 public:
  using ModalHostLayer::ModalHostLayer;
  // Shows the resume dialog unless a resume or exit dialog is up.
  virtual void enterForeground();
  void resetIdle() { idle_ = 0; }
  float getIdle() const { return idle_; }
  // Whether a resume or exit dialog is shown.
  bool isResumeDialogShown() const;

 protected:
  // The resume-dialog steps at the start of the scene's update. False when a
  // resume or exit dialog is up: the scene does nothing else this frame.
  bool updateIdle(float dt);
  // The tag the resume dialog is found by (the menu uses its own).
  void setResumeDialogTag(int tag) { resumeTag_ = tag; }
  void showResumeDialog();

 private:
  float idle_ = 0;
  int resumeTag_ = 20000;
};
