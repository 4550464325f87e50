#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "services/GameContext.h"

class ModalLayer;

// A scene layer that opens ModalLayer dialogs: at most one at a time, popped
// in and out over ten frames each, its choice read in the scene's update.
class ModalHostLayer : public engine::Layer {
 public:
  // As big as the canvas of the game's context, which it keeps for what it
  // builds and hands to the screens it goes to.
  explicit ModalHostLayer(const GameContext& context);
  const GameContext& context() const { return context_; }
  // The text of a key in the texts of that context; the key itself when it
  // has none.
  std::string text(const char* key) const { return context_.text(key); }
  // Opens a dialog unless one is open or still popping out.
  void addModal(int type, const std::string& title, const std::string& message,
                const std::vector<std::string>& buttons);
  // Starts the pop-out of the open dialog.
  void deleteModal();
  // Takes the open dialog away at once, without the pop-out.
  void closeModalNow();
  void modal_appear(float dt);
  void modal_disappear(float dt);
  ModalLayer* getModal() const { return modal_; }

 protected:
  // The order the dialog is added at: 1010 on most scenes.
  void setModalZOrder(int z) { modalZ_ = z; }
  // Reads the open dialog's choice: when a button was pressed, plays the
  // button sound, hands (type, index) to onModalChoice and pops the dialog
  // out. Answers whether a choice was handled.
  bool checkModalChoice();
  virtual void onModalChoice(int type, int selected);
  // Called when the pop-in has finished (the title starts reading then).
  virtual void onModalShown() {}
  // Called when the dialog has gone, after its pop-out or at once.
  virtual void onModalClosed() {}

 private:
  GameContext context_;
  ModalLayer* modal_ = nullptr;
  int modalZ_ = 1010;
};
