// The field's buttons, its once-a-second upkeep, tilting and the back key.
#include <string>

#include "FieldTestBase.h"
#include "engine/Application.h"
#include "scenes/share/ShareImageLayer.h"
#include "services/LocalizedString.h"
#include "support/RecordingRenderer.h"

namespace {

// Adds what the button tests share on top of the field fixture: finding the dialog that covers the
// field, counting menu items and pressing the back key.
class FieldControlsTest : public FieldTestBase {
 protected:
  // Null when no such dialog is open. The resume dialog carries the same tag as the exit dialog,
  // so the idle test uses this lookup too.
  engine::Node* exitDialog() const { return field()->getChildByTag(InterstitialLayer::kTag); }
  // Counts through the whole subtree, the node itself included, because the items may sit at any
  // depth inside the dialog.
  static int items(const engine::Node* node) {
    int n = dynamic_cast<const engine::MenuItem*>(node) ? 1 : 0;
    for (auto& c : node->getChildren()) n += items(c.get());
    return n;
  }
  // Press and release are queued together and handled in one frame.
  void backKey() {
    d->queueKey(engine::KeyCode::Back, true);
    d->queueKey(engine::KeyCode::Back, false);
    frame();
  }
};

TEST_F(FieldControlsTest, TiltingEasesTheHangingPerfumeHalfwayTowardsFortyFiveDegrees) {
  GameLayer* g = build();
  engine::Node* holder = named("food_holder");
  // Each reading halves the distance to -45: from 0 to -22.5, then (-22.5 - 45) / 2 = -33.75, then
  // -39.375.
  const double angles[] = {-22.5, -33.75, -39.375};
  for (double angle : angles) {
    d->queueAcceleration({1.0, 0, 0, 0});
    frame();
    // The holder shifts 1.5 units per degree from its rest at 94, so the first reading puts it at
    // 94 - 33.75 = 60.25. Its height does not change.
    EXPECT_FLOAT_EQ(holder->getPositionX(), static_cast<float>(94 + 1.5 * angle));
    EXPECT_FLOAT_EQ(holder->getPositionY(), 50);
  }
  // Readings beyond one g count as one g; the other way swings back.
  g->onAcceleration({-3.0, 0, 0, 0});
  // A reading of -3 aims at +45 and no further: (-39.375 + 45) / 2 = 2.8125 degrees, which gives x
  // = 98.21875.
  EXPECT_FLOAT_EQ(holder->getPositionX(), static_cast<float>(94 + 1.5 * ((-39.375 + 45) / 2)));
}

TEST_F(FieldControlsTest, TheBackKeyOpensTheExitDialogOnce) {
  build();
  frame();
  backKey();
  engine::Node* dialog = exitDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), InterstitialLayer::kZOrder);
  ASSERT_NE(dynamic_cast<InterstitialLayer*>(dialog), nullptr);
  // The exit form has two buttons: quit and back.
  EXPECT_EQ(items(dialog), 2);
  // With the dialog already open, a second press must neither stack another one nor hide the
  // banner again; the counts below cover both presses.
  backKey();
  int dialogs = 0;
  for (auto& c : field()->getChildren()) dialogs += c->getTag() == InterstitialLayer::kTag;
  EXPECT_EQ(dialogs, 1);
  // It takes the big banner down with it.
  EXPECT_EQ(hostCalls("hideBigBannerAd"), 1);
}

TEST_F(FieldControlsTest, TheBackKeyWaitsForOpenWindows) {
  Helper::saveTutorial(300);
  build();
  frame();
  tap(centre(named("collection")));  // a hint opens
  ASSERT_NE(field()->getModal(), nullptr);
  backKey();
  EXPECT_EQ(exitDialog(), nullptr);

  // The second half builds a new field at a later tutorial step, so here the new app notice, not a
  // hint, is what holds the back key off.
  Helper::saveTutorial(1500);
  Helper::setCheckNewAppAtStore(true);
  build();
  ASSERT_TRUE(named("newapp_notice")->isVisible());
  backKey();
  EXPECT_EQ(exitDialog(), nullptr);
}

TEST_F(FieldControlsTest, AMinuteWithoutInputShowsTheResumeDialog) {
  saveSlot(0, 1, 1);
  build();
  // The tap at 59 seconds restarts the idle time. Without that, the dialog would appear during the
  // next 59 seconds; with it, the limit is passed only in the last two.
  frame(60 * 59);
  tap({10, 10});  // nothing there, but the player is back
  frame(60 * 59);
  EXPECT_EQ(exitDialog(), nullptr);
  frame(60 * 2);
  ASSERT_NE(exitDialog(), nullptr);
  // An open dialog also freezes the field: the visitor must be on the same spot a second later.
  engine::Vec2 at = field()->getSlot(0)->getPosition();
  frame(60);
  EXPECT_EQ(field()->getSlot(0)->getPosition(), at);
}

TEST_F(FieldControlsTest, TheNewAppNoticeOpensOnTheFirstAndEveryFifthField) {
  Helper::setCheckNewAppAtStore(true);
  Helper::saveNewAppName("Star Garden");
  // One entry per build: the notice shows on the first field, stays away for four, and returns on
  // the sixth.
  const bool shown[] = {true, false, false, false, false, true};
  for (bool expected : shown) {
    build();
    EXPECT_EQ(named("newapp_notice")->isVisible(), expected);
  }
  // The text label is recognised by its width of 490, and its string must be the app name set
  // between the two localized parts.
  std::string content;
  for (auto& c : named("newapp_notice")->getChildren())
    if (auto* l = dynamic_cast<engine::Label*>(c.get()))
      if (l->getDimensions().width == 490) content = l->getString();
  EXPECT_EQ(content, std::string(LocalizedString("NewAppNoticeContent1", "")) + "Star Garden" +
                         LocalizedString("NewAppNoticeContent2", ""));
}

TEST_F(FieldControlsTest, AnAnnouncementDuringPlayShowsTheNoticeWithinASecond) {
  build();
  // Seventy frames take in one upkeep that finds nothing to announce; the next sixty are sure to
  // include another, which finds the flag set.
  frame(70);
  EXPECT_FALSE(named("newapp_notice")->isVisible());
  Helper::setCheckNewAppAtStore(true);
  frame(60);
  EXPECT_TRUE(named("newapp_notice")->isVisible());
}

// What one button of the notice should do: whether it opens the store, and whether the
// announcement is still pending afterwards.
struct NoticeCase {
  const char* button;
  bool store;
  bool stillAsked;
};

TEST_F(FieldControlsTest, TheNoticeButtons) {
  Helper::saveNewAppId("org.example.next");
  for (NoticeCase c : {NoticeCase{"ToStore", true, true}, NoticeCase{"Later", false, true},
                       NoticeCase{"no_thank_you", false, false}}) {
    // The flag and the popup count are set anew for each button, since an earlier case may have
    // changed them and the notice must open on this build.
    Helper::setCheckNewAppAtStore(true);
    Helper::context().saved().savePopupNewApp(0);
    forgetHostCalls();
    build();
    ASSERT_TRUE(named("newapp_notice")->isVisible()) << c.button;
    tap(centre(named(c.button)));
    EXPECT_FALSE(named("newapp_notice")->isVisible()) << c.button;
    EXPECT_EQ(hostCalls("toStore"), c.store ? 1 : 0) << c.button;
    if (c.store) {
      EXPECT_EQ(hostText("toStore"), "org.example.next");
    }
    EXPECT_EQ(Helper::shouldCheckNewAppAtStore(), c.stillAsked) << c.button;
  }
}

TEST_F(FieldControlsTest, TheMovieOfferSlidesInOnAnEmptyFieldUntilItIsClosed) {
  host->answer("canShowRewardAd", "true");
  build();
  engine::Node* offer = named("movie_offer");
  // The upkeep runs once a second, so after 59 frames the offer is still parked at x = 690. Two
  // more frames cross the second, and ten let it slide to 400.
  frame(59);
  EXPECT_FLOAT_EQ(offer->getPositionX(), 690);
  frame(2);  // the upkeep offers it
  frame(10);
  EXPECT_FLOAT_EQ(offer->getPositionX(), 400);
  tap(centre(named("movie_close")));
  frame();
  EXPECT_FLOAT_EQ(offer->getPositionX(), 690);
  // Three more seconds bring three upkeeps, none of which may bring a closed offer back.
  frame(180);
  EXPECT_FLOAT_EQ(offer->getPositionX(), 690);
}

TEST_F(FieldControlsTest, TheMovieButtonStartsTheMovieUnlessARewardIsWaiting) {
  host->answer("canShowRewardAd", "true");
  build();
  // Long enough for the first upkeep to make the offer and for the slide to finish.
  frame(72);
  ASSERT_FLOAT_EQ(named("movie_offer")->getPositionX(), 400);
  tap(centre(named("movie_button")));
  EXPECT_EQ(hostCalls("showRewardAd"), 1);
  EXPECT_EQ(plays("button"), 1);
  // The offer withdraws until the next upkeep offers it again.
  frame();
  EXPECT_FLOAT_EQ(named("movie_offer")->getPositionX(), 690);

  Helper::movieSucceeded();
  frame(20);
  // The handler is called directly because the offer is still withdrawn at this point and has no
  // button on screen to tap. With a reward waiting, the count of movies started must stay at 1.
  field()->movie_button_pushed(named("movie_button"));
  EXPECT_EQ(hostCalls("showRewardAd"), 1);
}

TEST_F(FieldControlsTest, AStrayRectangleAdGivesWayToTheFooter) {
  host->answer("isRectangleAdShown", "true");
  build();
  // The host log is not cleared after the build, so both counts cover everything since then,
  // including the one upkeep that falls within these 61 frames.
  frame(61);
  EXPECT_EQ(hostCalls("showFooterAd"), 2);
  EXPECT_EQ(hostCalls("hideRectangleAd"), 2);
}

// A tutorial step, the button tapped at that step, the name of the layer it must lead to, and the
// page saved beforehand.
struct LeaveCase {
  int step;
  const char* button;
  const char* layer;
  int page;
};

TEST_F(FieldControlsTest, ThePerfumeButtonsLeaveTheFieldForTheirScreensAtTheSavedPage) {
  const LeaveCase cases[] = {
      {500, "change_perfume", "ChangeFoodLayer", 1},
      {1500, "change_perfume", "ChangeFoodLayer", 3},
      {1100, "develop_perfume", "DevelopFoodLayer", 1},
      {1300, "develop_perfume", "DevelopFoodLayer", 2},
      {1500, "develop_perfume", "DevelopFoodLayer", 3},
  };
  for (const LeaveCase& c : cases) {
    Helper::saveTutorial(c.step);
    // Both screens get the same saved page, and the last check reads the one that belongs to the
    // tapped button: opening a screen must leave its page as it was.
    Helper::saveChangeFoodPage(c.page);
    Helper::saveDevelopFoodPage(c.page);
    saveSlot(0, 1, 4);  // no lesson on an empty field
    build();
    frame();
    // Drops the calls made while the field was built, so that hostLog[0] is the first call the tap
    // causes.
    forgetHostCalls();
    tap(centre(named(c.button)));
    // The field lets go of the banner before the next screen is built.
    drainHost();
    ASSERT_FALSE(hostLog.empty());
    EXPECT_EQ(hostLog[0].method, "hideBigBannerAd") << c.step << " " << c.button;
    frame(30);
    engine::Node* layer = d->getRunningScene()->getChildren()[0].get();
    EXPECT_EQ(layer->getName(), c.layer) << c.step << " " << c.button;
    // The std::string makes this compare the text; two char pointers would be compared by address.
    EXPECT_EQ(c.button == std::string("change_perfume") ? Helper::getChangeFoodPage()
                                                        : Helper::getDevelopFoodPage(),
              c.page);
  }
}

TEST_F(FieldControlsTest, LeavingAnEmptyFieldTakesItsBannerAlongAndLoadsAFreshOne) {
  build();
  frame(20);
  // Establishes that the empty field had its banner up before it is left; the order of the two
  // calls after the tap is what counts.
  ASSERT_EQ(hostCalls("showBigBannerAd"), 1);
  forgetHostCalls();
  tap(centre(named("change_perfume")));
  drainHost();
  ASSERT_GE(hostLog.size(), 2u);
  EXPECT_EQ(hostLog[0].method, "hideBigBannerAd");
  EXPECT_EQ(hostLog[1].method, "loadBigBannerAd");
}

TEST_F(FieldControlsTest, TheMiniMenuOpensTheStoreAndTheMakersPage) {
  Helper::saveNewAppId("org.example.next");
  Helper::setCheckNewAppAtWeb(true);
  saveSlot(0, 1, 4);
  build();
  frame();
  EXPECT_TRUE(named("recommend")->isVisible());
  tap(centre(named("recommend")));
  EXPECT_EQ(hostText("toStore"), "org.example.next");
  tap(centre(named("series")));
  EXPECT_EQ(hostText("toWebsite"), Helper::getRecommendedAppURL());
  // Visiting the maker's page settles the web announcement, so its flag is cleared.
  EXPECT_FALSE(Helper::shouldCheckNewAppAtWeb());
}

TEST_F(FieldControlsTest, WithoutAnAnnouncedAppThereIsNothingToRecommend) {
  build();
  // The store button depends on an announced app, while the link to the maker's page is there
  // regardless.
  EXPECT_FALSE(named("recommend")->isVisible());
  EXPECT_TRUE(named("series")->isVisible());
}

// A sprite child of the field showing this picture, or null.
engine::Sprite* childShowing(engine::Node* layer, const std::string& image) {
  // Looks at direct children only and returns the first match. A sprite may have no frame, so that
  // is tested before the name is read.
  for (auto& c : layer->getChildren())
    if (auto* s = dynamic_cast<engine::Sprite*>(c.get()))
      if (s->getSpriteFrame() && s->getSpriteFrame()->name == image) return s;
  return nullptr;
}

TEST_F(FieldControlsTest, TheCameraClearsTheFieldForAWatermarkedPictureAndSharesIt) {
  // The recording renderer reports every capture written; the host's
  // screenshot path names a real picture for the share screen to show.
  testing_support::RecordingRenderer renderer;
  // The director is handed a pointer to a local object, so it must be set back to null before the
  // test returns.
  d->setRenderer(&renderer);
  const std::string shot = std::string(BROODY_SOURCE_DIR) + "/assets/link_zorp.png";
  host->answer("getScreenshotSavePath", shot);
  host->answer("savePicture", "/pictures/broody-1.png");
  saveSlot(0, 1, 4);
  GameLayer* g = build();
  frame();
  forgetHostCalls();
  tap(centre(named("camera")));

  EXPECT_EQ(plays("camera"), 1);
  EXPECT_EQ(hostCalls("hideBigBannerAd"), 1);
  // These checks run after the tap's own frame, while the field is still alive, and so see it as
  // it was arranged for the picture.
  EXPECT_EQ(named("curtain")->getPositionY(), 1136);
  for (const char* hidden : {"menu_holder", "camera", "movie_offer", "please_wait"})
    EXPECT_FALSE(named(hidden)->isVisible()) << hidden;
  engine::Sprite* mark = childShowing(g, "link_zorp.png");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->getLocalZOrder(), 2000);
  EXPECT_EQ(mark->getPosition(), engine::Vec2(320, 40));
  // The path the host named must appear exactly once in each list: one capture, dropped once.
  EXPECT_EQ(renderer.captured, std::vector<std::string>{shot});
  EXPECT_EQ(renderer.dropped, std::vector<std::string>{shot});

  frame();
  while (d->isInTransition()) frame();
  auto* share = dynamic_cast<ShareImageLayer*>(d->getRunningScene()->getChildren()[0].get());
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->getPath(), shot);
  EXPECT_EQ(share->getMonster(), 0);
  // The share screen passes the captured file to the host, and the host's answer becomes the saved
  // path.
  EXPECT_EQ(hostText("savePicture"), shot);
  EXPECT_EQ(share->getSavedPath(), "/pictures/broody-1.png");
  d->setRenderer(nullptr);
}

TEST_F(FieldControlsTest, ACaptureThatFailsOpensTheShareScreenWithNoPicture) {
  saveSlot(0, 1, 4);
  build();
  frame();
  // Without a renderer nothing can be captured.
  tap(centre(named("camera")));
  frame();
  while (d->isInTransition()) frame();
  auto* share = dynamic_cast<ShareImageLayer*>(d->getRunningScene()->getChildren()[0].get());
  ASSERT_NE(share, nullptr);
  // An empty path stands for the failed capture, and with nothing to save the host is not asked to
  // save a picture.
  EXPECT_EQ(share->getPath(), "");
  EXPECT_EQ(hostCalls("savePicture"), 0);
}

TEST_F(FieldControlsTest, ATallAndroidScreenIsCapturedWholeAndTheDesignComesBack) {
  engine::Application::setTargetPlatform(engine::Platform::Android);
  testing_support::RecordingRenderer renderer;
  d->setRenderer(&renderer);
  d->setFrameSize({1080, 2400});
  // The design height follows from the same frame size, so the two are set together; for 1080 x
  // 2400 it comes to 1252, the height expected back after the capture.
  d->setDesignResolutionSize(640, AppDelegate::designHeightForFrame({1080, 2400}));
  host->answer("getScreenshotSavePath", "/tmp/shot.png");
  saveSlot(0, 1, 4);
  GameLayer* g = build();
  frame();
  tap(centre(named("camera")));
  // At the capture the canvas has the frame's shape, the field sits in its
  // middle and black bands cover the rest.
  float tall = 2400.0f / 1080 * 640, offset = (tall - 1252) / 2;
  // 2400 / 1080 * 640 is about 1422.2, which leaves (1422.2 - 1252) / 2, or about 85.1, below and
  // above the field.
  EXPECT_FLOAT_EQ(d->getVisibleSize().height, tall);
  EXPECT_FLOAT_EQ(g->getPositionY(), offset);
  // One frame later the wider canvas is gone again, so the taller shape lasts no longer than the
  // capture needs.
  frame();
  EXPECT_EQ(d->getVisibleSize(), engine::Size(640, 1252));
  d->setRenderer(nullptr);
}

TEST_F(FieldControlsTest, TheMiniMenuShareItemLeavesTheFieldForTheShareScreen) {
  saveSlot(0, 1, 4);
  build();
  frame();
  forgetHostCalls();
  tap(centre(named("mini_share")));
  // The field lets go of the big banner; the share screen keeps it hidden.
  EXPECT_EQ(hostCalls("hideBigBannerAd"), 2);
  EXPECT_EQ(plays("button"), 1);
  while (d->isInTransition()) frame();
  // The name is read only once the transition has ended, when the running scene's first child is
  // the new screen.
  EXPECT_EQ(d->getRunningScene()->getChildren()[0]->getName(), "ShareLayer");
}

}  // namespace
