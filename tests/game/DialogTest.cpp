/*
 * Drives dialogs over a running scene layer through real touches and frames, and checks which
 * choices come back. The fixture hosts a HostingLayer in a fresh scene and ticks the director by
 * hand at a sixtieth of a second, so pop-in time and idle time are both counted in frames. A
 * tapped button is held by the modal until the layer's update collects it with checkModalChoice,
 * and it then lands in choices. The caption test differs: it builds its modals alone, outside any
 * scene, and only measures them.
 */
#include <memory>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/InterstitialLayer.h"
#include "ui/ModalLayer.h"
#include "ui/SceneLayer.h"

namespace {

// A scene layer that records the dialog choices it is handed.
class HostingLayer : public SceneLayer {
 public:
  HostingLayer() : SceneLayer(Helper::context()) {}
  // When updateIdle returns false the frame ends here and no choice is collected. A collected
  // choice counts as activity, so the idle time starts again from zero.
  void update(float dt) override {
    if (!updateIdle(dt)) return;
    if (checkModalChoice()) resetIdle();
  }
  void onModalChoice(int type, int selected) override { choices.emplace_back(type, selected); }
  // Forwards unchanged; declaring it in the public section lets a test call it through its
  // HostingLayer pointer.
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
    d->runWithScene(engine::Scene::create(engine::Director::getInstance()->getResources()));
    // The scene owns the layer; the fixture keeps only a borrowed pointer, valid while this scene
    // lives.
    layer = d->getRunningScene()->addChild(std::make_unique<HostingLayer>());
    layer->scheduleUpdate();
    frame();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) d->tick(1.0f / 60);
  }
  // Both halves of the touch are queued before the single tick, so one frame handles press and
  // release.
  void tap(engine::Vec2 p) {
    d->queueTouchBegan(1, p);
    d->queueTouchEnded(1, p);
    frame();
  }
  // The canvas centre of the dialog's button i.
  engine::Vec2 modalButton(size_t i) {
    engine::Node* item = modalItems()[i];
    return item->convertToWorldSpace(
        {item->getContentSize().width / 2, item->getContentSize().height / 2});
  }

  // Gathers the buttons in menu order, so index i matches the i-th caption given to addModal. It
  // needs an open modal, and the pointers last only as long as that dialog.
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
  frame(5);
  // This tap falls in the sixth frame, while the panel is still growing, so the selection stays at
  // -1. Five more frames bring the count to eleven, past the ten-frame pop-in.
  tap(modalButton(1));
  EXPECT_EQ(layer->getModal()->getSelected(), -1);
  frame(5);
  EXPECT_TRUE(layer->getModal()->isEnabled());
  EXPECT_FLOAT_EQ(layer->getModal()->getPanel()->getScale(), 1);
  tap(modalButton(1));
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
  // With a panel 512 wide and n buttons, button i sits at 512 * (2i + 1) / 2n: about 85.3, 256 and
  // 426.7 for three.
  EXPECT_NEAR(xs[0], 512.0 / 6, 1e-3);
  EXPECT_NEAR(xs[1], 256, 1e-3);
  EXPECT_NEAR(xs[2], 512.0 * 5 / 6, 1e-3);
}

// Each caption stays 9 units clear of its button's sides (the outline and a
// little room), in both languages, with one, two and three buttons to a row;
// one that fits keeps its size 24.
TEST_F(DialogTest, EveryCaptionStaysClearOfItsButtonsSides) {
  struct Case {
    const char* language;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"en", {"Give_Stars", "Later", "no_thank_you"}},
      {"ja", {"Give_Stars", "Later", "no_thank_you"}},
      {"en", {"YES", "NO"}},
      {"ja", {"YES", "NO"}},
      {"ja", {"OK"}},
  };
  // The language is global to the process, so it is put back at the end for the tests that follow.
  std::string languageBefore = engine::Application::getCurrentLanguageCode();
  for (const Case& c : cases) {
    engine::Application::setDeviceLanguage(c.language);
    LocalizedStringResetForTests();
    std::vector<std::string> captions;
    for (const std::string& key : c.keys) captions.push_back(LocalizedString(key.c_str(), ""));
    std::unique_ptr<ModalLayer> modal = ModalLayer::create(Helper::context(), 1, "", "", captions);
    ASSERT_NE(modal, nullptr);
    std::vector<const engine::Node*> items;
    for (const auto& child : modal->getPanel()->getChildren())
      if (auto* menu = dynamic_cast<const engine::Menu*>(child.get()))
        for (const auto& item : menu->getChildren()) items.push_back(item.get());
    ASSERT_EQ(items.size(), captions.size());
    for (size_t i = 0; i < captions.size(); ++i) {
      SCOPED_TRACE(std::string(c.language) + " " + c.keys[i]);
      const engine::Label* caption = nullptr;
      for (const auto& child : modal->getPanel()->getChildren())
        if (auto* label = dynamic_cast<const engine::Label*>(child.get()))
          if (label->getString() == captions[i]) caption = label;
      ASSERT_NE(caption, nullptr);
      float half = caption->getContentSize().width / 2;
      float left = items[i]->getPositionX() - items[i]->getContentSize().width / 2;
      float right = items[i]->getPositionX() + items[i]->getContentSize().width / 2;
      // For a button 200 wide centred on 256, left is 156, so the caption may start no further
      // left than 164.5. The half unit absorbs rounding.
      EXPECT_GE(caption->getPositionX() - half, left + 9 - 0.5f);
      EXPECT_LE(caption->getPositionX() + half, right - 9 + 0.5f);
      // A caption that had to shrink must still use the room it has: on a button 200 wide it
      // measures 182, give or take 1.
      if (caption->getSystemFontSize() < 24) {
        EXPECT_NEAR(2 * half, items[i]->getContentSize().width - 18, 1);
      }
    }
  }
  engine::Application::setDeviceLanguage(languageBefore);
  LocalizedStringResetForTests();
}

TEST_F(DialogTest, NoTouchReachesTheSceneBelowADialog) {
  int below = 0;
  auto l = engine::TouchListener::create();
  l->onTouchBegan = [&](engine::Touch*) {
    ++below;
    return true;
  };
  layer->addEventListener(std::move(l));
  // The first tap proves that the listener works, so the unchanged count later is the dialog's
  // doing, both beside the panel and on it.
  tap({5, 5});
  EXPECT_EQ(below, 1);
  layer->addModal(1, "", "", {"OK"});
  frame(10);
  tap({5, 5});
  tap({320, 568});
  EXPECT_EQ(below, 1);
}

TEST_F(DialogTest, OneResumeDialogAfterAMinuteIdleAndNoMore) {
  // Sixty-one seconds pass the one-minute limit; the further 180 would be enough for three more
  // dialogs if idle time kept running under the first.
  frame(60 * 61);
  ASSERT_TRUE(layer->isResumeDialogShown());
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
  // Clears the audio calls recorded so far, so the final loop sees only what the resume tap
  // causes.
  audio->takeCalls();
  auto* dialog = layer->getChildByTag(InterstitialLayer::kTag);
  ASSERT_NE(dialog, nullptr);
  std::vector<engine::Node*> items;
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
