#pragma once

#include <memory>

#include "engine/Scene.h"
#include "ui/ModalHostLayer.h"

namespace engine {
class Node;
}

// The title: the first scene the app runs. Behind its splash picture one step
// machine settles the privacy regime and the consent gate, starts the ad host,
// sets up or converts the saved game, asks about the update or a review,
// loads the field's sheets and sounds, and hands over to the field.
class DefaultLayer : public ModalHostLayer {
 public:
  using ModalHostLayer::ModalHostLayer;
  // Where goGame stands.
  enum Phase {
    kFirstFrame = 0,
    kConsentCheck = 1,
    kConsentDialog = 2,
    kStartAds = 10,
    kVersionCheck = 20,
    kWhatsNewDialog = 30,
    kReviewDialog = 40,
    kLoadAndLeave = 50,
    kLeaving = 60,
  };
  // The title's dialogs, by their type number.
  enum Dialog {
    kConsent = 1,
    kConsentRequired = 2,
    kWhatsNew = 4,
    kReview = 5,
  };

  static std::unique_ptr<engine::Scene> createScene(const GameContext& context);
  // The 61 sheets the field animates with: one per monster, coins and eggs,
  // the smoke puff. They stay loaded for the life of the process.
  static void loadSpriteSheets(engine::Resources& resources);
  bool init();

  // The step machine, every frame; it waits while a dialog is up.
  void goGame(float dt);
  // Acts on the pressed button of a fully shown dialog.
  void checkModal(float dt);
  void policyCallback(engine::Node* sender);
  void policyDisagreeCallback(engine::Node* sender);

  int getPhase() const { return phase_; }
  bool isNewGame() const { return newGame_; }
  const char* className() const override { return "DefaultLayer"; }

 protected:
  void onModalChoice(int type, int selected) override;
  void onModalShown() override;
  void onModalClosed() override;

 private:
  void openConsentDialog();
  void checkVersion();
  // The fresh-game values written over an old save too old to keep.
  void resetGame() const;
  void loadAndLeave();

  int phase_ = kFirstFrame;
  bool newGame_ = false;
};
