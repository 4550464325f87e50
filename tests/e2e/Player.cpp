#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>

namespace {

// A text for a script line: quoted, with its quotes and backslashes escaped.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// Looks at most this many taps ahead: a walking visitor moves 2 units a
// frame, well inside its hit box over a few frames.
constexpr size_t kTapsPerLook = 8;
// A dialog has popped out ten frames after the frame that read the press.
constexpr int kPopOutFrames = 11;
// A new scene comes in halfway through an 18-frame fade, and takes no
// touches until the fade is over.
constexpr int kFadeInFrames = 10;

}  // namespace

Player::Slot::Look Player::Slot::look() const {
  static const std::regex broken(R"(chara\d+_broken\.png)"), coin(R"(coin\d_\d\.png)"),
      egg(R"(egg\d_\d\.png)"), brokenEgg(R"(egg\d_broken\.png)");
  if (std::regex_match(frame, broken)) return Look::Broken;
  if (frame.rfind("mokumoku_", 0) == 0) return Look::Puff;
  if (std::regex_match(frame, coin)) return Look::Coin;
  if (std::regex_match(frame, brokenEgg)) return Look::BrokenEgg;
  if (std::regex_match(frame, egg)) return Look::Egg;
  // A child is its monster's fourth walking picture at half size.
  if (charaScale < 0.9f) return Look::Child;
  return Look::Walking;
}

void Player::frames(int n) {
  if (n > 0) session_.send("frames " + std::to_string(n));
}

JsonValue Player::ask(const std::string& query) {
  return JsonValue::parse(session_.ask(query));
}

std::string Player::scene() {
  return ask("scene")["scene"].text();
}

std::vector<JsonValue> Player::find(const std::string& kind, const std::string& pattern) {
  return ask("find " + kind + " " + quoted(pattern))["nodes"].items();
}

std::vector<JsonValue> Player::shown(const std::string& kind, const std::string& pattern) {
  std::vector<JsonValue> out;
  for (const JsonValue& node : find(kind, pattern))
    if (node["shown"].boolean()) out.push_back(node);
  return out;
}

JsonValue Player::saved(const std::string& key) {
  return ask("save get " + key)["value"];
}

int Player::savedInt(const std::string& key, int fallback) {
  return saved(key).integer(fallback);
}

std::vector<std::string> Player::hostCalls() {
  std::vector<std::string> out;
  JsonValue answer = ask("host calls");
  for (const JsonValue& call : answer["host_calls"].items()) out.push_back(call["method"].text());
  return out;
}

std::vector<std::string> Player::audioCalls() {
  std::vector<std::string> out;
  JsonValue answer = ask("audio calls");
  for (const JsonValue& call : answer["audio_calls"].items()) {
    std::string op = call["op"].text();
    if (!call["path"].text().empty()) op += " " + call["path"].text();
    out.push_back(op);
  }
  return out;
}

float Player::middleX(const JsonValue& node) {
  const JsonValue& world = node["world"];
  return static_cast<float>(world[0].number() + world[2].number() / 2);
}

float Player::middleY(const JsonValue& node) {
  const JsonValue& world = node["world"];
  return static_cast<float>(world[1].number() + world[3].number() / 2);
}

void Player::tapAt(float x, float y) {
  session_.send("tap " + number(x) + " " + number(y));
}

bool Player::tapShown(const std::string& kind, const std::string& pattern) {
  std::vector<JsonValue> nodes = shown(kind, pattern);
  if (nodes.empty()) return false;
  tap(nodes.front());
  return true;
}

std::vector<JsonValue> Player::inReadingOrder(const std::string& frame) {
  std::vector<JsonValue> nodes = shown("frame", frame);
  std::stable_sort(nodes.begin(), nodes.end(), [](const JsonValue& a, const JsonValue& b) {
    double ay = std::round(a["world"][1].number()), by = std::round(b["world"][1].number());
    if (ay != by) return ay > by;
    return a["world"][0].number() < b["world"][0].number();
  });
  return nodes;
}

std::vector<std::string> Player::textsUnder(const std::string& name) {
  std::vector<std::string> out;
  std::function<void(const JsonValue&, bool, bool)> walk = [&](const JsonValue& node, bool shown,
                                                               bool inside) {
    shown = shown && node["visible"].boolean();
    inside = inside || node["name"].text() == name;
    if (inside && shown && node.has("text")) out.push_back(node["text"].text());
    for (const JsonValue& child : node["children"].items()) walk(child, shown, inside);
  };
  walk(ask("tree")["tree"], true, false);
  return out;
}

JsonValue Player::readyButton(const std::string& caption) {
  for (const JsonValue& node : shown("text", caption))
    if (std::fabs(node["world"][2].number() - node["width"].number()) < 0.01) return node;
  return JsonValue();
}

bool Player::dialogReady(const std::string& caption) {
  return !readyButton(caption).isNull();
}

bool Player::waitForDialog(const std::string& caption, int maxFrames) {
  for (int i = 0; i < maxFrames && !dialogReady(caption); ++i) frames(1);
  return dialogReady(caption);
}

bool Player::closeDialog(const std::string& caption, int maxFrames) {
  if (!waitForDialog(caption, maxFrames)) return false;
  tap(readyButton(caption));
  frames(kPopOutFrames);
  return true;
}

bool Player::waitForScene(const std::string& name, int maxFrames) {
  for (int i = 0; i <= maxFrames; ++i) {
    if (scene() == name) {
      frames(kFadeInFrames);
      return true;
    }
    frames(1);
  }
  return false;
}

std::vector<Player::Slot> Player::slots() {
  // Each shadow holds its visitor as its child with tag 1; both lists come
  // in the same tree order, so the n-th visitor stands on the n-th shadow.
  std::vector<JsonValue> shadows = find("frame", "shadow.png"), charas;
  for (const JsonValue& node : find("tag", "1"))
    if (node["class"].text() == "CharaSprite") charas.push_back(node);
  std::vector<Slot> out;
  if (charas.size() != shadows.size()) return out;
  for (size_t i = 0; i < shadows.size(); ++i) {
    Slot slot;
    slot.x = static_cast<float>(shadows[i]["x"].number());
    slot.y = static_cast<float>(shadows[i]["y"].number());
    slot.scale = static_cast<float>(shadows[i]["scale"][0].number());
    slot.visible = shadows[i]["shown"].boolean();
    slot.frame = charas[i]["frame"].text();
    slot.charaScale = static_cast<float>(charas[i]["scale"][0].number());
    out.push_back(slot);
  }
  return out;
}

std::vector<Player::Slot> Player::occupied() {
  std::vector<Slot> out;
  for (const Slot& slot : slots())
    if (slot.visible) out.push_back(slot);
  return out;
}

bool Player::clearField(int maxRounds) {
  std::vector<Slot> before;
  for (int round = 0; round < maxRounds; ++round) {
    std::vector<Slot> busy = occupied();
    if (busy.empty()) {
      // The field finds itself empty in its next frame.
      frames(1);
      return true;
    }
    if (!shown("text", "OK").empty()) {
      closeDialog();
      before.clear();
      continue;
    }
    size_t taps = 0;
    for (const Slot& slot : busy) {
      if (slot.look() == Slot::Look::Puff || !slot.inField()) continue;
      // A coin or a child that moved since the last look is already flying.
      bool flies = slot.look() == Slot::Look::Coin || slot.look() == Slot::Look::Child;
      bool stayed = before.empty();
      for (const Slot& old : before) stayed = stayed || (old.x == slot.x && old.y == slot.y);
      if (flies && !stayed) continue;
      tapAt(slot.tapX(), slot.tapY());
      if (++taps == kTapsPerLook) break;
    }
    before = busy;
    // Puffs end, coins land and visitors walk in on their own.
    if (taps == 0) frames(5);
  }
  return false;
}
