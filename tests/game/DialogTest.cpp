/*
 * Tests the dialogs that a SceneLayer puts over itself, using a bare host layer and a director
 * ticked by hand. A choice starts as a queued touch, becomes the selected index of the modal, is
 * found by checkModalChoice in the host's update and ends in onModalChoice, where the host records
 * it. The host therefore has to be scheduled for updates, or no choice arrives. Popping in and out
 * takes about ten frames, so the tests count frames between their steps. The resume dialog,
 * brought by idle time or by a return to the foreground, is checked too.
 */
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "services/Helper.h"
#include "ui/InterstitialLayer.h"
#include "ui/ModalLayer.h"
#include "ui/SceneLayer.h"

namespace {

// A scene layer that records the dialog choices it is handed.
class HostingLayer : public SceneLayer {
 public:
  void update(float dt) override {
    // When updateIdle returns false the frame ends here and no choice is handed on. A choice that
    // was handed on counts as activity and starts the idle time again.
    if (!updateIdle(dt)) return;
    if (checkModalChoice()) resetIdle();
  }
  void onModalChoice(int type, int selected) override { choices.emplace_back(type, selected); }
  void enterForeground() override { SceneLayer::enterForeground(); }
  std::vector<std::pair<int, int>> choices;
};

class DialogTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    d = engine::Director::getInstance();
    d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
    d->setDesignResolutionSize(640, 1136);
    // Search paths and canvas size are set before this, so that whatever the scene builds can find
    // its assets and its layout.
    d->runWithScene(engine::Scene::create());
    // The scene takes ownership and gives back a plain pointer, which is good only while this
    // scene exists.
    layer = d->getRunningScene()->addChild(std::make_unique<HostingLayer>());
    layer->scheduleUpdate();
    frame();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) d->tick(1.0f / 60);
  }
  void tap(engine::Vec2 p) {
    // Press and release are queued together and delivered by the next tick, so a tap costs one
    // frame.
    d->queueTouchBegan(1, p);
    d->queueTouchEnded(1, p);
    frame();
  }
  // The canvas centre of the dialog's button i.
  engine::Vec2 modalButton(size_t i) {
    // Needs an open dialog with more than i buttons, because neither is checked here.
    engine::Node* item = modalItems()[i];
    return item->convertToWorldSpace(
        {item->getContentSize().width / 2, item->getContentSize().height / 2});
  }

  std::vector<engine::Node*> modalItems() {
    std::vector<engine::Node*> items;
    for (auto& c : layer->getModal()->getPanel()->getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(c.get()))
        for (auto& item : menu->getChildren()) items.push_back(item.get());
    return items;
  }

  engine::Director* d = nullptr;
  HostingLayer* layer = nullptr;
};

TEST_F(DialogTest, ButtonsCountOnlyOnceTheDialogHasPoppedIn) {
  layer->addModal(7, "Title", "Message", {"YES", "NO"});
  ASSERT_NE(layer->getModal(), nullptr);
  // Five frames in, the panel is still growing and the tap selects nothing. That tap's frame and
  // five more make 11, after which the panel has full size and the buttons count.
  frame(5);
  tap(modalButton(1));
  EXPECT_EQ(layer->getModal()->getSelected(), -1);
  frame(5);
  EXPECT_TRUE(layer->getModal()->isEnabled());
  EXPECT_FLOAT_EQ(layer->getModal()->getPanel()->getScale(), 1);
  tap(modalButton(1));
  // One more frame lets the host's update pick up the selection, whichever of the two ran first
  // during the tap.
  frame();
  EXPECT_EQ(layer->choices, (std::vector<std::pair<int, int>>{{7, 1}}));
  // Popping out for ten frames; no second dialog opens meanwhile.
  layer->addModal(8, "", "", {"OK"});
  EXPECT_EQ(layer->getModal()->getType(), 7);
  frame(10);
  EXPECT_EQ(layer->getModal(), nullptr);
}

TEST_F(DialogTest, ThreeButtonsSitAtSixthsOfThePanel) {
  layer->addModal(1, "", "", {"a", "b", "c"});
  frame(10);
  std::vector<float> xs;
  for (engine::Node* item : modalItems()) xs.push_back(item->getPositionX());
  ASSERT_EQ(xs.size(), 3u);
  // Button i of n stands at (2i + 1) / 2n of the width of 512: 85.33, 256 and 426.67 for three
  // buttons.
  EXPECT_NEAR(xs[0], 512.0 / 6, 1e-3);
  EXPECT_NEAR(xs[1], 256, 1e-3);
  EXPECT_NEAR(xs[2], 512.0 * 5 / 6, 1e-3);
}

TEST_F(DialogTest, NoTouchReachesTheSceneBelowADialog) {
  int below = 0;
  auto l = engine::TouchListener::create();
  l->onTouchBegan = [&](engine::Touch*) {
    ++below;
    return true;
  };
  layer->addEventListener(std::move(l));
  // A tap before the dialog opens proves that the listener works; otherwise an unchanged count
  // later would mean nothing.
  tap({5, 5});
  EXPECT_EQ(below, 1);
  layer->addModal(1, "", "", {"OK"});
  frame(10);
  // One tap in the corner and one in the middle of the canvas, so the dialog must hold back
  // touches over the whole screen.
  tap({5, 5});
  tap({320, 568});
  EXPECT_EQ(below, 1);
}

TEST_F(DialogTest, OneResumeDialogAfterAMinuteIdleAndNoMore) {
  frame(60 * 61);
  ASSERT_TRUE(layer->isResumeDialogShown());
  // Three more minutes would bring further dialogs if idle time still counted under the first one.
  frame(60 * 180);
  int dialogs = 0;
  for (auto& c : layer->getChildren()) dialogs += c->getTag() == InterstitialLayer::kTag;
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(layer->getIdle(), 0);
}

TEST_F(DialogTest, ResumingWithMutedMusicStaysSilent) {
  Helper::setMuteMe(true);
  layer->enterForeground();
  frame();
  // Calls made up to here are dropped, so the last check sees only what pressing the button
  // causes.
  audio->takeCalls();
  auto* dialog = layer->getChildByTag(InterstitialLayer::kTag);
  ASSERT_NE(dialog, nullptr);
  std::vector<engine::Node*> items;
  // Walks the whole dialog with a stack, because the button may lie at any depth. The order of the
  // walk does not matter, as exactly one item is expected.
  std::vector<engine::Node*> stack = {dialog};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (dynamic_cast<engine::MenuItemSprite*>(n)) items.push_back(n);
    for (auto& c : n->getChildren()) stack.push_back(c.get());
  }
  ASSERT_EQ(items.size(), 1u);
  engine::Node* resume = items[0];
  tap(resume->convertToWorldSpace(
      {resume->getContentSize().width / 2, resume->getContentSize().height / 2}));
  EXPECT_FALSE(layer->isResumeDialogShown());
  for (auto& c : audio->calls()) EXPECT_NE(c.op, "resume_all");
}

}  // namespace
