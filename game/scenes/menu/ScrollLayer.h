#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "services/GameContext.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class Sprite;
class Touch;
}  // namespace engine

// The menu's scrolling content: the sister-app cards (menuMode::kSisterApps) or the
// settings and help (menuMode::kSettings), dragged between the header and the footer with
// fling and spring-back, jumped by the bar zone at the right edge, and
// moved by a mouse wheel.
class ScrollLayer : public engine::Layer {
 public:
  // As big as the canvas of the game's context, which it keeps for what it
  // builds.
  explicit ScrollLayer(const GameContext& context);
  const GameContext& context() const { return context_; }
  // The text of a key in the texts of that context; the key itself when it
  // has none.
  std::string text(const char* key) const { return context_.text(key); }
  // What a settings press asks of the screen holding the list: the menu
  // built again to show the new setting, or the field on its new ground.
  enum class Request { kReload, kField };
  using RequestHandler = std::function<void(Request)>;

  static std::unique_ptr<ScrollLayer> createScene(const GameContext& context);
  static std::unique_ptr<ScrollLayer> createWithInt(const GameContext& context, int mode);
  ScrollLayer* initWithInt(int mode);

  float getScrollRatio() const { return ratio_; }
  // Recomputes the ratio from the current position.
  void setScrollRatio();
  int getSelectedIndex() const { return selected_; }
  void setSelectedIndex(int index) { selected_ = index; }
  bool isScrollable() const { return scrollable_; }
  bool isBarDragging() const { return barDrag_; }
  float getLowestY() const { return lowestY_; }
  float getHighestY() const { return highestY_; }
  bool isFlinging() const { return flinging_; }
  engine::Vec2 getVelocity() const { return velocity_; }
  // The app cards in list order (sister-app mode).
  const std::vector<engine::Sprite*>& getCards() const { return cards_; }
  void setRequestHandler(RequestHandler handler) { request_ = std::move(handler); }
  // Moves the content to a position and recomputes the ratio (kept in range).
  void scrollTo(float y);

  // The bar jump: a touch height on the canvas picks the position.
  void setSelfPositionWithScrollbar(float touchY);

  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchEnded(engine::Touch* touch);
  void onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }
  // A mouse wheel over the band moves the list as a drag would, within its
  // ends; answers whether the list took the turn.
  bool onWheel(engine::Vec2 at, engine::Vec2 drag);
  void addTime(float dt);
  void smoothScroll(float dt);

  void meButton(engine::Node* sender);
  void seButton(engine::Node* sender);
  void bgButton(engine::Node* sender);
  void showPrivacyPolicy(engine::Node* sender);
  void sendBugReport(engine::Node* sender);

  const char* className() const override { return "ScrollLayer"; }

  // The width at the right edge whose touches drive the bar.
  static constexpr float kBarZone = 50;

 private:
  GameContext context_;
  // Content builders; each returns the content height.
  float buildSettings();
  float buildOtherGames();
  void putSettingRow(bool music, float y);
  // Whether a canvas point lies in the band between the footer and the header.
  bool isInBand(engine::Vec2 p) const;
  void guardHiddenRows();

  // A button's callback running one of this layer's handlers.
  engine::MenuItem::Callback call(void (ScrollLayer::*handler)(engine::Node*));
  void ask(Request request) const;
  void setY(float y);
  void stopFling();
  void dropCandidate();

  int mode_ = 0;
  float width_ = 0, height_ = 0, footer_ = 0, content_ = 0;
  float lowestY_ = 0, highestY_ = 0;
  bool scrollable_ = false;
  float ratio_ = 0;
  std::vector<engine::Sprite*> cards_;

  int trackedId_ = -1;
  bool tracking_ = false;
  bool listDrag_ = false, barDrag_ = false, moved_ = false;
  engine::Vec2 start_, previous_, reference_;
  float dragTime_ = 0, moveTime_ = 0;
  int phase_ = 0;
  engine::Vec2 velocity_;
  bool flinging_ = false;
  int candidate_ = -1;
  int selected_ = -1;
  RequestHandler request_;
};
