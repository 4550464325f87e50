#pragma once

#include <string>
#include <vector>

#include "BroodySession.h"
#include "JsonValue.h"

// Plays a live broody session the way a player does: looks at the screen
// (find, tree, the save), then taps what it sees. The field helpers know the
// field only by what it shows: the shadows that carry the visitors, the
// frames of the visitors' pictures and the dialogs' captions.
class Player {
 public:
  // One of the field's fifteen slots, as the field shows it.
  struct Slot {
    enum class Look { Walking, Broken, Puff, Coin, Egg, BrokenEgg, Child };

    float x = 0, y = 0;  // the shadow's place on the field
    float scale = 1;     // the visitor's size
    bool visible = false;
    std::string frame;  // the picture the slot's visitor shows
    float charaScale = 1;

    Look look() const;
    // Where a tap lands on the visitor: inside its hit box, over its feet.
    float tapX() const { return x; }
    float tapY() const { return y + 40 * scale; }
    // Visitors are taken only well inside the field's edges.
    bool inField() const { return 58 < x && x < 582; }
  };

  explicit Player(BroodySession& session) : session_(session) {}

  // Script lines that print nothing.
  void run(const std::string& lines) { session_.send(lines); }
  void frames(int n);
  JsonValue ask(const std::string& query);

  std::string scene();
  // The nodes a `find` answers with; only those shown, for shown().
  std::vector<JsonValue> find(const std::string& kind, const std::string& pattern);
  std::vector<JsonValue> shown(const std::string& kind, const std::string& pattern);
  // The value saved under key (null when absent).
  JsonValue saved(const std::string& key);
  int savedInt(const std::string& key, int fallback = 0);

  // The host methods the game called since the last look, in order.
  std::vector<std::string> hostCalls();
  // The sound operations since the last look, as "op path" ("play ogg/coin.ogg").
  std::vector<std::string> audioCalls();

  // The middle of a node's rectangle on the canvas.
  static float middleX(const JsonValue& node);
  static float middleY(const JsonValue& node);
  void tapAt(float x, float y);
  void tap(const JsonValue& node) { tapAt(middleX(node), middleY(node)); }
  // Taps the first shown node that matches; false when none is shown.
  bool tapShown(const std::string& kind, const std::string& pattern);

  // The shown nodes with this frame in reading order: top row first, then
  // left to right (the cells of the perfume lists, the bottom buttons).
  std::vector<JsonValue> inReadingOrder(const std::string& frame);
  // The texts of the shown labels inside the nodes with this name.
  std::vector<std::string> textsUnder(const std::string& name);

  // A dialog button with this caption, shown at its full size (so that the
  // dialog has popped in and takes presses).
  bool dialogReady(const std::string& caption = "OK");
  // Runs frames until that button is ready; false after maxFrames.
  bool waitForDialog(const std::string& caption = "OK", int maxFrames = 120);
  // Waits up to maxFrames for that button, presses it and lets the dialog
  // pop out; false when it never came.
  bool closeDialog(const std::string& caption = "OK", int maxFrames = 120);
  // Runs frames until the named scene layer runs and its fade is over;
  // false after maxFrames.
  bool waitForScene(const std::string& name, int maxFrames = 120);

  std::vector<Slot> slots();
  std::vector<Slot> occupied();
  // Taps every visitor, coin, egg and child until the field is empty,
  // closing the lessons that open on the way, and runs the frame in which
  // the field finds itself empty (a lesson that opens then stays open);
  // false when the field is not empty after maxRounds looks.
  bool clearField(int maxRounds = 600);

 private:
  // The caption's label when its dialog is ready, else null.
  JsonValue readyButton(const std::string& caption);

  BroodySession& session_;
};
