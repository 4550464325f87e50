// The menu scene and its scrolling list, driven by real frames and touches on
// a 640 x 1136 canvas with a 100-unit bottom blank (footer 260, header edge
// at 1066).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PerfumeTestBase.h"
#include "engine/Application.h"
#include "engine/InputEvent.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "scenes/field/GameLayer.h"
#include "scenes/menu/MenuLayer.h"
#include "scenes/menu/ScrollLayer.h"
#include "ui/InterstitialLayer.h"

namespace {

class MenuSceneTest : public PerfumeTestBase {
 protected:
  // The footer's top edge: the 160-unit button area on top of the 100-unit bottom blank.
  static constexpr float kFooter = 260;

  void openMenu(int mode) {
    open(MenuLayer::sceneWithInt(Helper::context(), mode, 0));
    forgetHostCalls();
  }
  MenuLayer* menu() const { return layer<MenuLayer>(); }
  ScrollLayer* list() const { return menu() ? menu()->getList() : nullptr; }

  // Canvas position of a node's centre.
  static engine::Vec2 centre(engine::Node* n) {
    engine::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // The list's shown labels with this text, top first.
  std::vector<engine::Label*> listLabels(const std::string& s) const {
    std::vector<engine::Label*> all, out;
    collectLabels(list(), all);
    for (engine::Label* l : all)
      if (l->getString() == s) out.push_back(l);
    return out;
  }
  // Presses a list button through the label put on it.
  void pressListLabel(const std::string& s, size_t index = 0) {
    auto found = listLabels(s);
    ASSERT_GT(found.size(), index) << s;
    tap(centre(found[index]));
  }
  // A drag of the list with a pause before release, so that it does not fling.
  void drag(float x, float fromY, float toY) {
    d->queueTouchBegan(1, {x, fromY});
    frame();
    int steps = 10;
    for (int i = 1; i <= steps; ++i) {
      d->queueTouchMoved(1, {x, fromY + (toY - fromY) * static_cast<float>(i) / steps});
      frame();
    }
    frame(20);
    d->queueTouchEnded(1, {x, toY});
    frame();
  }
  // A mouse wheel turned at a canvas point, standing for a finger moving by dy.
  void turn(engine::Vec2 at, float dy) {
    d->queueInput(engine::InputEvent::wheel(at, {0, dy}));
    frame();
  }
  int coinSounds() const {
    int n = 0;
    for (auto& c : audio->calls()) n += c.op == "play" && c.path == "ogg/coin.ogg";
    return n;
  }
  int childrenTagged(int tag) const {
    int n = 0;
    for (auto& c : running()->getChildren()) n += c->getTag() == tag;
    return n;
  }
};

TEST_F(MenuSceneTest, BothModesBuildTheirHeaderFooterAndList) {
  struct Case {
    int mode;
    const char* title;
    size_t cards;
    bool support;
  };
  for (Case c : {Case{1, "CoinPresentShort", 22, false}, Case{2, "setting_sign", 0, true}}) {
    SCOPED_TRACE(c.mode);
    // The version has to be saved before the menu opens, because the settings page builds its "ver
    // 2.1.0" label from it.
    Helper::saveCurrentVersion("2.1.0");
    openMenu(c.mode);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(sceneName(), "MenuLayer");
    EXPECT_NE(label(text(c.title)), nullptr);
    EXPECT_EQ(label(text("support_page")) != nullptr, c.support);
    EXPECT_EQ(label("ver 2.1.0") != nullptr, c.mode == 2);
    EXPECT_EQ(list()->getCards().size(), c.cards);
    EXPECT_TRUE(list()->isScrollable());
    EXPECT_TRUE(menu()->getTrack()->isVisible());
    EXPECT_FALSE(menu()->getKnobShade()->isVisible());
    // The content starts with its top at the header's edge.
    EXPECT_FLOAT_EQ(list()->getPositionY(), list()->getLowestY());
    // Positions run upwards as the content is scrolled on: the lowest one shows the top of the
    // content and has ratio 1, the highest one stands on the footer's edge and has ratio 0.
    EXPECT_FLOAT_EQ(list()->getHighestY(), kFooter);
    EXPECT_FLOAT_EQ(list()->getScrollRatio(), 1);
    TearDown();
    SetUp();
  }
}

TEST_F(MenuSceneTest, DraggingKeepsTheListInsideItsRange) {
  openMenu(1);
  float lowest = list()->getLowestY();
  drag(300, 500, 800);
  // The first step of 30 units only starts the drag.
  EXPECT_NEAR(list()->getPositionY(), lowest + 270, 0.5f);
  float ratio = list()->getScrollRatio();
  EXPECT_GT(ratio, 0);
  EXPECT_LT(ratio, 1);
  // The bar's shades show while a finger drives the bar, not while it drags the list.
  d->queueTouchBegan(1, {300, 300});
  frame();
  d->queueTouchMoved(1, {300, 400});
  frame();
  EXPECT_FALSE(menu()->getKnobShade()->isVisible());
  d->queueTouchEnded(1, {300, 400});
  // This touch is released without a pause, so the list may still be gliding. The long wait lets
  // it come to rest before the bar is touched.
  frame(120);
  // x = 630 lies in the bar's zone at the right edge, where a touch counts for the bar without any
  // movement.
  d->queueTouchBegan(1, {630, 700});
  frame();
  EXPECT_TRUE(menu()->getKnobShade()->isVisible());
  EXPECT_TRUE(menu()->getTrackShade()->isVisible());
  d->queueTouchEnded(1, {630, 700});
  frame();
  EXPECT_FALSE(menu()->getKnobShade()->isVisible());
  EXPECT_FALSE(menu()->getTrackShade()->isVisible());
  // Each drag covers 700 units, of which the first 70 only start it, so five of them can ask for
  // 3150. The list has to stop exactly at its limit, with no overshoot left after the release.
  for (int i = 0; i < 5; ++i) drag(300, 300, 1000);
  EXPECT_FLOAT_EQ(list()->getPositionY(), list()->getHighestY());
  EXPECT_FLOAT_EQ(list()->getScrollRatio(), 0);
  EXPECT_FALSE(menu()->getKnobShade()->isVisible());
  for (int i = 0; i < 5; ++i) drag(300, 1000, 300);
  EXPECT_FLOAT_EQ(list()->getPositionY(), lowest);
  // The knob follows the ratio: at the top of the track.
  engine::LayerColor* track = menu()->getTrack();
  // The knob is 200 high and placed by its lower edge, so at ratio 1 it stands 200 below the
  // track's top.
  EXPECT_FLOAT_EQ(menu()->getKnob()->getPositionY(),
                  track->getPositionY() + track->getContentSize().height - 200);
}

TEST_F(MenuSceneTest, AMouseWheelMovesTheListAsADragWithinItsEnds) {
  openMenu(1);
  float lowest = list()->getLowestY();
  turn({300, 600}, 100);
  EXPECT_FLOAT_EQ(list()->getPositionY(), lowest + 100);
  float ratio = list()->getScrollRatio();
  EXPECT_GT(ratio, 0);
  EXPECT_LT(ratio, 1);
  // Over the footer the list is out of sight: the turn is not its.
  turn({300, 100}, 100);
  EXPECT_FLOAT_EQ(list()->getPositionY(), lowest + 100);
  for (int i = 0; i < 100; ++i) turn({300, 600}, 100);
  EXPECT_FLOAT_EQ(list()->getPositionY(), list()->getHighestY());
  EXPECT_FLOAT_EQ(list()->getScrollRatio(), 0);
  EXPECT_FALSE(list()->isFlinging());
  for (int i = 0; i < 100; ++i) turn({300, 600}, -100);
  EXPECT_FLOAT_EQ(list()->getPositionY(), lowest);
  EXPECT_FLOAT_EQ(list()->getScrollRatio(), 1);
}

TEST_F(MenuSceneTest, TheWheelScrollsThePrivacyWindowsListAndNotTheMenuBehindIt) {
  // A European player's window holds the consent block: more than it shows.
  Helper::context().saved().saveGDPRUser(true);
  openMenu(2);
  for (int i = 0; i < 5; ++i) drag(300, 300, 1000);
  pressListLabel(text("PrivacyPolicy"));
  settle();
  engine::Node* base = menu()->getChildByName("modal_base");
  ASSERT_NE(base, nullptr);
  auto* view =
      dynamic_cast<engine::ScrollView*>(base->getChildByName("panel")->getChildByName("scroll"));
  ASSERT_NE(view, nullptr);
  float listY = list()->getPositionY();
  engine::Vec2 top = view->getInnerContainerPosition();
  // Beside the panel, over the dimmed menu: nothing moves.
  turn({20, 600}, -100);
  EXPECT_FLOAT_EQ(list()->getPositionY(), listY);
  EXPECT_EQ(view->getInnerContainerPosition(), top);
  // Over the panel's list, the list moves as a finger would move it.
  ASSERT_GT(view->getInnerContainerSize().height, view->getContentSize().height);
  turn(centre(view), 100);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top.y + 100);
  EXPECT_FLOAT_EQ(list()->getPositionY(), listY);
}

TEST_F(MenuSceneTest, AQuickFlickFlingsAndSlowsDown) {
  openMenu(1);
  // 100 units beyond the 20 that start the drag, released 0.1 s after the touch.
  d->queueTouchBegan(1, {300, 400});
  frame();
  d->queueTouchMoved(1, {300, 420});
  frame(2);
  d->queueTouchMoved(1, {300, 520});
  frame(3);
  d->queueTouchEnded(1, {300, 520});
  frame();
  ASSERT_TRUE(list()->isFlinging());
  float v = list()->getVelocity().y;
  EXPECT_NEAR(v, 15 * 0.95f, 0.01f);  // one frame of the fling has run
  float y = list()->getPositionY();
  frame();
  // Each frame keeps 95 % of the speed: 15 at the release is 14.25 after the first frame and about
  // 13.54 after the second.
  EXPECT_NEAR(list()->getVelocity().y, v * 0.95f, 1e-3f);
  EXPECT_GT(list()->getPositionY(), y);
  // A touch during a fast fling stops it and selects nothing.
  d->queueTouchBegan(2, centre(list()->getCards()[0]));
  d->queueTouchEnded(2, centre(list()->getCards()[0]));
  frame();
  EXPECT_FALSE(list()->isFlinging());
  // Asking the host is the trace a selected card would leave. Only nine frames have run since the
  // menu opened, too few for the list's own check, which comes every 60 frames.
  EXPECT_EQ(hostCalls("isAlreadyInstalled"), 0);
}

TEST_F(MenuSceneTest, TheBarZoneJumpsTheListToTheTouchedHeight) {
  // The ratio is (y - 370) / 586, held between 0 and 1: 663 gives 293 / 586 = 0.5, while 1060 and
  // 265, near the ends of the track, give the same result as 956 and 370.
  struct Case {
    float y;
    float ratio;
  };
  // The knob's centre travels from 370 to 956 (footer + gap + half knob).
  for (Case c : {Case{1060, 1}, Case{956, 1}, Case{663, 0.5f}, Case{370, 0}, Case{265, 0}}) {
    SCOPED_TRACE(c.y);
    openMenu(2);
    tap({630, c.y});
    EXPECT_NEAR(list()->getScrollRatio(), c.ratio, 1e-4f);
    // The ratio is measured from the highest position down, so 0.5 puts the list halfway between
    // its two limits.
    float expected =
        list()->getHighestY() + c.ratio * (list()->getLowestY() - list()->getHighestY());
    EXPECT_NEAR(list()->getPositionY(), expected, 0.01f);
    frame();
    engine::LayerColor* track = menu()->getTrack();
    EXPECT_NEAR(menu()->getKnob()->getPositionY(),
                track->getPositionY() + c.ratio * (track->getContentSize().height - 200), 0.01f);
    TearDown();
    SetUp();
  }
}

TEST_F(MenuSceneTest, ASisterAppRowOpensTheStorePaysItsBonusOnceOrOpensTheApp) {
  struct Case {
    const char* name;
    bool installed;
    bool playedBefore;
    int store, apps, coins, coinSounds;
  };
  for (Case c : {Case{"not installed", false, false, 1, 0, 0, 0},
                 Case{"installed, unplayed", true, false, 0, 1, 300, 1},
                 Case{"installed, played", true, true, 0, 1, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // The answer, the played mark and the coins must be in place before openMenu(), since the rows
    // ask the host while the list is being built.
    host->answer("isAlreadyInstalled", c.installed ? "true" : "false");
    auto apps = Helper::getIconInfos();
    // The played mark is kept under the play key at position 3, also on Android, where the
    // installation check uses position 2.
    if (c.playedBefore) Helper::setPlayed(apps[0][3]);
    Helper::saveCoin(1000);
    openMenu(1);
    engine::Sprite* card = list()->getCards()[0];
    tap(centre(card));
    frame();
    EXPECT_EQ(hostCalls("toStore"), c.store);
    EXPECT_EQ(hostCalls("toApp"), c.apps);
    EXPECT_EQ(Helper::getSavedCoin(), 1000 + c.coins);
    EXPECT_EQ(coinSounds(), c.coinSounds);
    EXPECT_EQ(menu()->getCoinLabel()->getString(), Helper::addConma(1000 + c.coins));
    // These are read after the tap. An installed app has had its bonus paid by then, so both
    // installed cases look alike: child 3 shown, 1 and 4 hidden. Child 4 stays visible as long as
    // the bonus is still to be earned.
    EXPECT_EQ(card->getChildByTag(1)->isVisible(), !c.installed);
    EXPECT_EQ(card->getChildByTag(3)->isVisible(), c.installed);
    EXPECT_EQ(card->getChildByTag(4)->isVisible(), !c.installed);
    // A second press pays nothing more.
    tap(centre(card));
    frame();
    EXPECT_EQ(Helper::getSavedCoin(), 1000 + c.coins);
    // The app opens again on the second press although the coins stay the same, hence twice the
    // count.
    EXPECT_EQ(hostCalls("toApp"), 2 * c.apps);
    TearDown();
    SetUp();
  }
}

// Android asks with the package id (position 2), iOS with the play key
// (position 3; record 5 has a play key of its own), both when the list is
// built and at each check.
TEST_F(MenuSceneTest, TheRowsAskWhetherAnAppIsInstalledWithTheirPlatformsKey) {
  for (engine::Platform platform : {engine::Platform::Android, engine::Platform::IOS}) {
    bool android = platform == engine::Platform::Android;
    SCOPED_TRACE(android ? "Android" : "iOS");
    engine::Application::setTargetPlatform(platform);
    std::vector<std::string> expected;
    for (const auto& app : Helper::getIconInfos()) expected.push_back(app[android ? 2 : 3]);
    auto asked = [&] {
      std::vector<std::string> out;
      for (const RecordingHost::Call& c : host->takeCalls())
        if (c.method == "isAlreadyInstalled") out.push_back(std::get<std::string>(c.args[0]));
      return out;
    };
    host->takeCalls();
    open(MenuLayer::sceneWithInt(Helper::context(), 1, 0));
    EXPECT_EQ(asked(), expected);
    frame(60);
    EXPECT_EQ(asked(), expected);
    TearDown();
    SetUp();
  }
  engine::Application::setTargetPlatform(engine::Platform::Android);
}

// The app counts as installed and unplayed, so a selection by mistake would both open it and pay
// 300 coins. The card turns grey on the touch and white again once 40 units of movement make it a
// drag.
TEST_F(MenuSceneTest, ADragStartingOnACardSelectsNothing) {
  host->answer("isAlreadyInstalled", "true");
  openMenu(1);
  engine::Vec2 at = centre(list()->getCards()[0]);
  d->queueTouchBegan(1, at);
  frame();
  EXPECT_EQ(list()->getCards()[0]->getColor(), (engine::Color3B{100, 100, 100}));
  d->queueTouchMoved(1, {at.x, at.y + 40});
  frame();
  EXPECT_EQ(list()->getCards()[0]->getColor(), (engine::Color3B{255, 255, 255}));
  d->queueTouchEnded(1, {at.x, at.y + 40});
  frame(3);
  EXPECT_EQ(hostCalls("toApp"), 0);
  EXPECT_EQ(Helper::getSavedCoin(), 0);
}

TEST_F(MenuSceneTest, CheckingAppsTurnsAnInstalledRowToGetCoinsWithinASecond) {
  openMenu(1);
  engine::Sprite* card = list()->getCards()[0];
  EXPECT_TRUE(card->getChildByTag(1)->isVisible());
  host->answer("isAlreadyInstalled", "true");
  // One frame more than the 60 between two checks. The row then shows child 2, the state of an
  // installed app whose bonus has not been collected, and keeps child 4.
  frame(61);
  EXPECT_FALSE(card->getChildByTag(1)->isVisible());
  EXPECT_TRUE(card->getChildByTag(2)->isVisible());
  EXPECT_TRUE(card->getChildByTag(4)->isVisible());
}

TEST_F(MenuSceneTest, TheMusicToggleStoresTheSettingStopsTheMusicAndRebuildsTheMenu) {
  // Music has to be playing first, or there would be nothing for the toggle to stop and no button
  // under "OFF" in the music row.
  Helper::playBGM();
  openMenu(2);
  MenuLayer* before = menu();
  pressListLabel(text("OFF"));  // the music row is the upper one
  settle();
  EXPECT_TRUE(Helper::checkMuteMe());
  EXPECT_EQ(Helper::getCurrentSoundId(), -1);
  bool stopped = false;
  for (auto& c : audio->calls()) stopped |= c.op == "stop";
  EXPECT_TRUE(stopped);
  ASSERT_NE(menu(), nullptr);
  // The toggle replaces the whole menu, so the old pointer may only be compared here and not
  // followed.
  EXPECT_NE(menu(), before);
  EXPECT_EQ(list()->getPositionY(), list()->getLowestY());
  // Muted, the only button of the music row is the one under "ON".
  size_t mark = audio->calls().size();
  pressListLabel(text("ON"));
  settle();
  EXPECT_FALSE(Helper::checkMuteMe());
  EXPECT_EQ(Helper::getCurrentBGM(), 1);
  bool started = false;
  // Starting at the mark leaves out the play from the beginning of the test, and asking for a loop
  // leaves out one-shot sounds such as a button's click.
  for (size_t i = mark; i < audio->calls().size(); ++i)
    started |= audio->calls()[i].op == "play" && audio->calls()[i].loop;
  EXPECT_TRUE(started);
}

TEST_F(MenuSceneTest, TheEffectsToggleClicksOnlyWhenEffectsAreOn) {
  struct Case {
    bool mutedBefore;
    const char* press;
    int clicks;
  };
  // The setting after the press decides: "OFF" mutes the effects before the click could sound, and
  // "ON" unmutes them in time for it.
  for (Case c : {Case{false, "OFF", 0}, Case{true, "ON", 1}}) {
    SCOPED_TRACE(c.press);
    Helper::setMuteSe(c.mutedBefore);
    openMenu(2);
    MenuLayer* before = menu();
    int clicks = buttonSounds();
    pressListLabel(text(c.press), 1);  // the effects row is the lower one
    settle();
    EXPECT_EQ(Helper::checkMuteSe(), !c.mutedBefore);
    EXPECT_EQ(buttonSounds() - clicks, c.clicks);
    EXPECT_NE(menu(), before);
    EXPECT_EQ(sceneName(), "MenuLayer");
    TearDown();
    SetUp();
  }
}

TEST_F(MenuSceneTest, ChoosingABackgroundSavesItAndOpensTheFieldWithAnInterstitial) {
  openMenu(2);
  pressListLabel("3");
  settle();
  EXPECT_EQ(Helper::getBackground(), 3);
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
}

TEST_F(MenuSceneTest, BackLeavesForTheFieldOnceEvenWhenPressedTwice) {
  openMenu(1);
  engine::Label* back = label(text("Back"));
  ASSERT_NE(back, nullptr);
  // The position is copied because the label goes away with the menu. Both taps come before
  // settle(), so the second one arrives while the first is still changing the scene.
  engine::Vec2 at = back->getPosition();
  tap(at);
  tap(at);
  settle();
  EXPECT_EQ(sceneName(), "GameLayer");
  EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
}

TEST_F(MenuSceneTest, TheResumeDialogComesAfterAMinuteWithTagTenThousandAndOnlyOnce) {
  openMenu(2);
  // Sixty frames make a second: this is 59 s without a touch, and the next 120 frames bring it to
  // 61 s, past the minute.
  frame(59 * 60);
  EXPECT_EQ(childrenTagged(MenuLayer::kResumeTag), 0);
  frame(2 * 60);
  EXPECT_EQ(childrenTagged(MenuLayer::kResumeTag), 1);
  // Neither three more idle minutes nor a return to the foreground may add a second dialog, and
  // the idle count rests at 0 while the first is up.
  frame(3 * 60 * 60);
  menu()->enterForeground();
  EXPECT_EQ(childrenTagged(MenuLayer::kResumeTag), 1);
  EXPECT_EQ(childrenTagged(InterstitialLayer::kTag), 0);
  EXPECT_EQ(menu()->getIdle(), 0);
  // The back key does nothing while it is shown.
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "MenuLayer");
}

TEST_F(MenuSceneTest, TheBackKeyClosesThePrivacyWindowFirstAndThenLeaves) {
  openMenu(2);
  // The menu knows an open window by its name "modal_base", so a plain node with one child is
  // enough. The menu owns it after the move, and it also holds back the resume dialog, here for 70
  // s.
  auto window = engine::Node::create();
  window->addChild(engine::Node::create());
  menu()->addChild(std::move(window), 3000, std::string("modal_base"));
  frame(70 * 60);
  EXPECT_EQ(childrenTagged(MenuLayer::kResumeTag), 0);
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "MenuLayer");
  EXPECT_EQ(menu()->getChildByName("modal_base"), nullptr);
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "GameLayer");
}

TEST_F(MenuSceneTest, TheProblemReportComposesAMailToTheSupportAddress) {
  host->answer("getAppVersion", "2.1.0");
  openMenu(2);
  for (int i = 0; i < 5; ++i) drag(300, 300, 1000);
  pressListLabel(text("bug_report"));
  std::vector<RecordingHost::Call> mails;
  for (auto& c : host->takeCalls())
    if (c.method == "composeMail") mails.push_back(c);
  ASSERT_EQ(mails.size(), 1u);
  ASSERT_EQ(mails[0].args.size(), 3u);
  EXPECT_EQ(std::get<std::string>(mails[0].args[0]), Helper::getMailAddress());
  EXPECT_EQ(std::get<std::string>(mails[0].args[1]),
            text("app_name") + " - Android - " + text("bug_report"));
  EXPECT_NE(std::get<std::string>(mails[0].args[2]).find("App ver: 2.1.0"), std::string::npos);

  // A host that names its own system (the desktop's "Linux") is named instead.
  engine::Application::setPlatformName("Linux");
  pressListLabel(text("bug_report"));
  engine::Application::setPlatformName("");
  mails.clear();
  for (auto& c : host->takeCalls())
    if (c.method == "composeMail") mails.push_back(c);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(std::get<std::string>(mails[0].args[1]),
            text("app_name") + " - Linux - " + text("bug_report"));
}

// The first shown node below a node with this name.
engine::Node* findNamed(engine::Node* node, const std::string& name) {
  // A hidden node ends the search for its whole subtree, as its children are not drawn either.
  // Otherwise the node itself is tried first, then its children in order; null means no match.
  if (!node->isVisible()) return nullptr;
  if (node->getName() == name) return node;
  for (auto& child : node->getChildren())
    if (engine::Node* found = findNamed(child.get(), name)) return found;
  return nullptr;
}

TEST_F(MenuSceneTest, TheFieldsCoinPresentAndSettingsButtonsOpenTheirModes) {
  struct Case {
    const char* button;
    const char* title;
  };
  for (Case c : {Case{"play", "CoinPresentShort"}, Case{"setting", "setting_sign"}}) {
    SCOPED_TRACE(c.button);
    open(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()));
    frame(40);
    engine::Node* item = findNamed(running(), c.button);
    ASSERT_NE(item, nullptr);
    tapAndSettle(centre(item));
    EXPECT_EQ(sceneName(), "MenuLayer");
    EXPECT_NE(label(text(c.title)), nullptr);
    TearDown();
    SetUp();
  }
}

TEST_F(MenuSceneTest, AnOffsetStartsTheListMovedUpAtMostToItsEnd) {
  struct Case {
    float offset;
    float raisedBy;  // -1: to the end
  };
  for (Case c : {Case{0, 0}, Case{150, 150}, Case{100000, -1}}) {
    SCOPED_TRACE(c.offset);
    open(MenuLayer::sceneWithInt(Helper::context(), 2, c.offset));
    float expected = c.raisedBy < 0 ? list()->getHighestY() : list()->getLowestY() + c.raisedBy;
    EXPECT_FLOAT_EQ(list()->getPositionY(), expected);
    EXPECT_EQ(list()->getScrollRatio() < 1, c.offset > 0);
    TearDown();
    SetUp();
  }
}

TEST_F(MenuSceneTest, TheSupportButtonOpensTheMakersPage) {
  openMenu(2);
  engine::Label* support = label(text("support_page"));
  ASSERT_NE(support, nullptr);
  tap(support->getPosition());
  EXPECT_EQ(hostCalls("toWebsite"), 1);
  EXPECT_EQ(sceneName(), "MenuLayer");
}

TEST_F(MenuSceneTest, ThePrivacyRowClicksAndStaysOnTheMenu) {
  openMenu(2);
  for (int i = 0; i < 5; ++i) drag(300, 300, 1000);
  int clicks = buttonSounds();
  pressListLabel(text("PrivacyPolicy"));
  settle();
  EXPECT_EQ(buttonSounds() - clicks, 1);
  EXPECT_EQ(sceneName(), "MenuLayer");
}

TEST_F(MenuSceneTest, ARowScrolledUnderTheHeaderOrTheFooterTakesNoTouchThere) {
  Helper::playBGM();
  openMenu(2);
  engine::Sprite* coinBox = dynamic_cast<engine::Sprite*>(menu()->getCoinLabel()->getParent());
  ASSERT_NE(coinBox, nullptr);
  engine::Vec2 onBox = coinBox->convertToWorldSpace(
      {coinBox->getContentSize().width / 2, coinBox->getContentSize().height / 2});
  // Moves the list so that a row's label stands at a canvas height.
  auto bringTo = [this](const std::string& key, float y) {
    // Raising the list by the missing distance brings the label there: a label at 700 that should
    // stand at 1100 needs the list 400 higher.
    auto found = listLabels(text(key.c_str()));
    ASSERT_FALSE(found.empty()) << key;
    list()->scrollTo(list()->getPositionY() + y - centre(found[0]).y);
  };
  // The music row's button (under "OFF" while the music plays) behind the
  // header's coin box.
  bringTo("OFF", onBox.y);
  engine::Vec2 musicButton = centre(listLabels(text("OFF"))[0]);
  // Makes sure the tap really falls on the coin box, or the test could pass by missing it. The
  // bounding box is in the parent's space, so the point is converted to that first.
  ASSERT_TRUE(coinBox->getBoundingBox().containsPoint(
      coinBox->getParent()->convertToNodeSpace({musicButton.x, onBox.y})));
  MenuLayer* before = menu();
  tap({musicButton.x, onBox.y});
  settle();
  EXPECT_FALSE(Helper::checkMuteMe());
  EXPECT_EQ(menu(), before);

  // The problem-report row behind the footer, between its two buttons.
  bringTo("bug_report", kFooter - 20);
  // The label's centre is at 240 and the tap at 245, which is 15 below the footer's edge; x = 320
  // is the middle of the canvas, where no footer button would catch it.
  tap({320, kFooter - 15});
  settle();
  EXPECT_EQ(hostCalls("composeMail"), 0);
  EXPECT_EQ(menu(), before);

  // The list took and let go of those touches: a row in sight still answers.
  bringTo("bug_report", 600);
  pressListLabel(text("bug_report"));
  EXPECT_EQ(hostCalls("composeMail"), 1);
}

TEST_F(MenuSceneTest, AnEmptyListDoesNotScrollAndHidesTheBar) {
  // Any mode other than 1 and 2 has no content, and its back does nothing.
  openMenu(3);
  EXPECT_FALSE(list()->isScrollable());
  EXPECT_FALSE(menu()->getTrack()->isVisible());
  EXPECT_FALSE(menu()->getKnob()->isVisible());
  float y = list()->getPositionY();
  drag(300, 300, 900);
  tap({630, 400});
  EXPECT_FLOAT_EQ(list()->getPositionY(), y);
  // With no way to scroll, the ratio is 0 and not the 1 of a scrollable list at its top.
  EXPECT_FLOAT_EQ(list()->getScrollRatio(), 0);
  EXPECT_FALSE(menu()->getKnobShade()->isVisible());
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "MenuLayer");
}

// The state captions on a sister app's button, in each language: the button's
// ends are round, so every caption keeps to its straight middle (x 24 to 176
// of the 200-wide app_button.png, whose ends have radius 22 inside a 2-unit
// margin), centred on it.
TEST_F(MenuSceneTest, EveryStateCaptionKeepsToTheButtonsStraightMiddle) {
  constexpr float kStraightFrom = 24, kStraightTo = 176;
  struct Case {
    const char* language;
    int tag;              // 1 install, 2 get coins, 3 play
    const char* caption;  // as the player reads it
  };
  const Case cases[] = {
      {"en", 1, "Install"},      {"en", 2, "Get coins"},      {"en", 3, "Play"},
      {"ja", 1, "インストール"}, {"ja", 2, "コインをもらう"}, {"ja", 3, "遊ぶ"},
  };
  std::string languageBefore = engine::Application::getCurrentLanguageCode();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.caption);
    engine::Application::setDeviceLanguage(c.language);
    LocalizedStringResetForTests();
    openMenu(1);
    ASSERT_NE(list(), nullptr);
    ASSERT_FALSE(list()->getCards().empty());
    engine::Sprite* card = list()->getCards()[0];
    auto* state = dynamic_cast<engine::Label*>(card->getChildByTag(c.tag));
    ASSERT_NE(state, nullptr);
    const engine::Sprite* button = nullptr;
    for (const auto& child : card->getChildren())
      if (auto* s = dynamic_cast<const engine::Sprite*>(child.get()))
        if (s->getSpriteFrame() && s->getSpriteFrame()->name == "app_button.png") button = s;
    ASSERT_NE(button, nullptr);
    // The caption's letters in the button's own units.
    float left = button->convertToNodeSpace(state->convertToWorldSpace({0, 0})).x;
    float right =
        button->convertToNodeSpace(state->convertToWorldSpace({state->getContentSize().width, 0}))
            .x;
    EXPECT_GE(left, kStraightFrom - 0.5f);
    EXPECT_LE(right, kStraightTo + 0.5f);
    EXPECT_NEAR((left + right) / 2, (kStraightFrom + kStraightTo) / 2, 0.5f);
  }
  engine::Application::setDeviceLanguage(languageBefore);
  LocalizedStringResetForTests();
}

}  // namespace
