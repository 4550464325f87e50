/*
 * Runs the start of the whole app, from AppDelegate through the title to the field, against a host
 * that records its calls. A test fills the save through Helper and sets the host's answers, then
 * calls launch, because the title reads both on its way. nextStop then runs frames until a dialog
 * can be answered or the field is reached, and the dialogs are answered with queued touches. The
 * cases cover a fresh install, assets that arrive late, the consent gate, updates from older saves
 * and the review prompt.
 */
#include <memory>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "app/AppDelegate.h"
#include "app/DefaultLayer.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "testing/RecordingHost.h"
#include "ui/ModalLayer.h"

namespace {

// Holds one running app per test. The default answers describe a player in Japan on version 4.1,
// who meets no consent gate; a test that needs another player changes them between SetUp and
// launch.
class TitleTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    d = engine::Director::getInstance();
    d->getFileUtils().setSearchPaths({std::string(BROODY_SOURCE_DIR) + "/assets"});
    auto h = std::make_unique<RecordingHost>();
    // Kept as a plain pointer because ownership moves into the app on the next line; it is valid
    // only as long as app lives.
    host = h.get();
    app = std::make_unique<AppDelegate>(std::move(h));
    host->answer("getAppVersion", "4.1");
    host->answer("getUserCountry", "JP");
    host->answer("getUserTimeZone", "Asia/Tokyo");
  }
  void TearDown() override {
    // The app goes first, while the director it was started on still exists; from here on host
    // points to nothing.
    app.reset();
    engine::Application::setTargetPlatform(engine::Platform::Android);
    GameTestBase::TearDown();
  }

  void launch() { app->applicationDidFinishLaunching(); }
  // A new process: a fresh director, save and host.
  void restart() {
    // Whatever a test saved or answered before this is gone, so loops over cases restart first and
    // prepare the case afterwards.
    TearDown();
    SetUp();
  }
  void frame(int n = 1) {
    // A frame is a sixtieth of a second, so 120 frames are two seconds of game time.
    for (int i = 0; i < n; ++i) d->tick(1.0f / 60);
  }
  void tap(engine::Node* item) {
    engine::Vec2 p = item->convertToWorldSpace(
        {item->getContentSize().width / 2, item->getContentSize().height / 2});
    // Both ends of the touch are queued before the one frame that handles them. The point is the
    // node's centre in world space, so the touch goes through the normal hit test.
    d->queueTouchBegan(1, p);
    d->queueTouchEnded(1, p);
    frame();
  }

  // Answers null when no scene runs, when the scene is empty and once its first child is no longer
  // the title. Tests must therefore not use it after the field has taken over.
  DefaultLayer* title() const {
    engine::Scene* s = d->getRunningScene();
    if (!s || s->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<DefaultLayer*>(s->getChildren().front().get());
  }
  bool onField() const {
    engine::Scene* s = d->getRunningScene();
    return s && s->getChildrenCount() > 0 && s->getChildren().front()->getName() == "GameLayer";
  }
  ModalLayer* dialog() const { return title() ? title()->getModal() : nullptr; }

  // Runs frames until a dialog has fully popped in (and answers it) or the
  // field runs (and answers null).
  ModalLayer* nextStop() {
    // The state is looked at before each frame, so a dialog that is already enabled is returned
    // without time passing. One still popping in is not enabled yet and is waited for.
    for (int i = 0; i < 120; ++i) {
      if (ModalLayer* m = dialog(); m && m->isEnabled()) return m;
      if (onField()) return nullptr;
      frame();
    }
    // Running out of frames also ends in null, the same answer as for the field, so it is reported
    // here, and callers check onField besides.
    ADD_FAILURE() << "the title neither asked nor left";
    return nullptr;
  }
  // Presses button i of the dialog's row with a real touch.
  void press(ModalLayer* m, size_t i) {
    // Gathers the items of all menus that are direct children of the panel, in child order, so i
    // counts across menus and not within one.
    std::vector<engine::Node*> items;
    for (auto& c : m->getPanel()->getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(c.get()))
        for (auto& item : menu->getChildren()) items.push_back(item.get());
    ASSERT_LT(i, items.size());
    tap(items[i]);
  }
  // The link whose label shows the text of `key`, anywhere in the dialog.
  engine::Node* link(ModalLayer* m, const char* key) {
    // Walks the whole tree with a stack of its own. Only a label directly inside a menu item
    // counts, and the item is returned, not the label, because the item takes the touch.
    std::vector<engine::Node*> stack = {m};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      if (auto* item = dynamic_cast<engine::MenuItemSprite*>(n))
        for (auto& c : item->getChildren())
          if (auto* label = dynamic_cast<engine::Label*>(c.get()))
            if (label->getString() == LocalizedString(key, "")) return item;
      for (auto& c : n->getChildren()) stack.push_back(c.get());
    }
    return nullptr;
  }
  // Whether one of the dialog's texts is the text of `key`.
  static bool shows(ModalLayer* m, const char* key) {
    // Looks at the panel's direct children only; a text nested deeper is not found.
    for (auto& c : m->getPanel()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(c.get()))
        if (label->getString() == LocalizedString(key, "")) return true;
    return false;
  }
  // The names of the ad host's start-up calls since the last look.
  std::vector<std::string> adStartCalls() {
    // takeCalls empties the host's record, so every look covers only what came since the last one,
    // and calls to other methods are dropped with it.
    std::vector<std::string> names;
    for (const RecordingHost::Call& c : host->takeCalls()) {
      if (c.method.rfind("setConsentFor", 0) == 0 || c.method == "prepareInitialize" ||
          c.method == "doInitialize") {
        std::string name = c.method;
        // The argument is joined to the name, so that one list of strings checks the order and the
        // values together. Calls without arguments keep the bare name.
        if (!c.args.empty()) name += std::get<bool>(c.args[0]) ? "(true)" : "(false)";
        names.push_back(name);
      }
    }
    return names;
  }
  std::vector<std::string> callsTo(const std::string& method) {
    std::vector<std::string> args;
    // Takes the record as well, so the ad calls must be read before this if both are wanted. The
    // first argument has to be a string; at and std::get throw otherwise.
    for (const RecordingHost::Call& c : host->takeCalls())
      if (c.method == method) args.push_back(std::get<std::string>(c.args.at(0)));
    return args;
  }

  engine::Director* d = nullptr;
  RecordingHost* host = nullptr;
  std::unique_ptr<AppDelegate> app;
};

TEST_F(TitleTest, ItStartsWithTheSoundForgottenAndTheSplashOverTheSideBars) {
  // Values as a finished process would leave them; the start must put back 0 and -1, the answers
  // of a fresh store.
  Helper::saveCurrentBGM(1);
  Helper::saveCurrentSoundId(5);
  // A 4:3 frame shows the 640 x 960 canvas with bars left and right.
  d->setFrameSize({1536, 2048});
  launch();
  DefaultLayer* layer = title();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getName(), "DefaultLayer");
  EXPECT_EQ(Helper::getCurrentBGM(), 0);
  EXPECT_EQ(Helper::getCurrentSoundId(), -1);
  engine::Sprite* splash = nullptr;
  for (auto& c : layer->getChildren())
    if (auto* s = dynamic_cast<engine::Sprite*>(c.get())) splash = s;
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(splash->getPositionX(), 320);
  EXPECT_FLOAT_EQ(splash->getPositionY(), 480);
  // The height decides the scale: 2048 / 960 is about 2.13, so the canvas covers some 1365 of the
  // 1536 pixels and leaves a bar of about 85 on each side. The splash has to be wider than the
  // canvas to cover them.
  float shownPixels = splash->getContentSize().width * splash->getScale() * d->getContentScale();
  EXPECT_NEAR(shownPixels, 1536, 0.5);
}

TEST_F(TitleTest, AFreshInstallOutsideThePrivacyRegionsGoesStraightToTheField) {
  launch();
  bool asked = false, faded = false;
  // Steps by hand instead of using nextStop, since a dialog must be noticed in any frame and the
  // leaving phase can only be seen from the frames in between.
  for (int i = 0; i < 120 && !onField(); ++i) {
    asked = asked || dialog();
    if (title() && title()->getPhase() == DefaultLayer::kLeaving) {
      EXPECT_TRUE(title()->isNewGame());
      // Overwritten in each frame of the leaving phase, so it ends as the last one before the
      // field saw it.
      faded = d->isInTransition();
    }
    frame();
  }
  EXPECT_FALSE(asked);
  EXPECT_TRUE(faded);
  ASSERT_TRUE(onField());
  // An empty store answers 0 for food levels, so the two 1s are written by the start of a new
  // game.
  EXPECT_EQ(Helper::getFoodLevel(1), 1);
  EXPECT_EQ(Helper::getFoodLevel(2), 1);
  EXPECT_EQ(Helper::getFoodLevel(3), 0);
  EXPECT_EQ(Helper::getFood(), 1);
  EXPECT_EQ(Helper::getTutorial(), 0);
  EXPECT_EQ(Helper::getSavedCoin(), 0);
  EXPECT_EQ(Helper::getCurrentVersion(), "4.1");
  // The first launch does not count towards the review prompt.
  EXPECT_EQ(Helper::getCurrentReview(), 0);
  // There is no GDPR call for this player, and the COPPA call must come before doInitialize.
  EXPECT_EQ(adStartCalls(), (std::vector<std::string>{"prepareInitialize", "setConsentForCOPPATrue",
                                                      "doInitialize"}));

  // The field's sheets are ready; a monster's is read when it first shows.
  engine::SpriteFrameCache& frames = d->getSpriteFrameCache();
  for (const char* sheet : {"chara1.plist", "coin_egg.plist", "mokumoku.plist"})
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(sheet)) << sheet;
  // Asked before and after a frame of monster 59 is fetched, to show that the fetch loads the
  // sheet. Monster 58 is never asked for and stays unloaded.
  EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("chara59.plist"));
  EXPECT_TRUE(frames.getSpriteFrameByName("chara59_0.png"));
  EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("chara59.plist"));
  EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("chara58.plist"));
  int preloads = 0, music = 0;
  for (const auto& c : audio->calls()) {
    preloads += c.op == "preload";
    // Adds 1 only for the field's track played as a loop, so a second start of the music would
    // fail the count below.
    music += c.op == "play" && c.path == "ogg/bgm.ogg" && c.loop;
  }
  EXPECT_EQ(preloads, 8);
  EXPECT_EQ(music, 1);
}

// A page downloads the assets after the title's first frame: until they
// have arrived the title shows on, its music not started (the track would
// stay silent) and the version not checked; then it leaves as usual.
TEST_F(TitleTest, TheTitleWaitsForTheAssetsStillOnTheirWay) {
  bool arrived = false;
  // The check reads the local flag by reference, so setting it later in the test is all it takes
  // for the assets to arrive.
  d->getFileUtils().setArrivalCheck([&arrived] { return arrived; });
  launch();
  // Five seconds, well beyond the two that nextStop allows, so an ordinary start would have left
  // the title by now.
  frame(300);
  ASSERT_NE(title(), nullptr);
  EXPECT_EQ(title()->getPhase(), DefaultLayer::kVersionCheck);
  // Still the answer of a store without a version, which shows that the version check has not
  // written anything.
  EXPECT_EQ(Helper::getCurrentVersion(), "-");
  for (const auto& c : audio->calls()) EXPECT_NE(c.op, "play") << c.path;
  arrived = true;
  EXPECT_EQ(nextStop(), nullptr);
  EXPECT_TRUE(onField());
  EXPECT_EQ(Helper::getCurrentVersion(), "4.1");
}

TEST_F(TitleTest, AEuropeanPlayerCannotPassTheConsentGateWithoutAgreeing) {
  host->answer("getUserCountry", "DE");
  host->answer("getUserTimeZone", "Europe/Berlin");
  launch();
  ModalLayer* consent = nextStop();
  ASSERT_NE(consent, nullptr);
  EXPECT_EQ(consent->getType(), DefaultLayer::kConsent);
  EXPECT_EQ(consent->getLocalZOrder(), 1000);
  EXPECT_EQ(title()->getPhase(), DefaultLayer::kConsentDialog);
  // The host is prepared but not started while the player decides.
  EXPECT_EQ(adStartCalls(), std::vector<std::string>{"prepareInitialize"});

  // Reading the policy leaves the dialog up.
  ASSERT_NE(link(consent, "privacy_policy"), nullptr);
  tap(link(consent, "privacy_policy"));
  EXPECT_EQ(callsTo("toWebsite"), std::vector<std::string>{Helper::getPrivacyPolicyURL()});
  EXPECT_EQ(dialog(), consent);

  // "Disagree" swaps in the notice at once; its "OK" brings the gate back.
  ASSERT_NE(link(consent, "Disagree"), nullptr);
  tap(link(consent, "Disagree"));
  // Read without running another frame, because the notice must replace the gate within the frame
  // of the tap. nextStop below then waits until the notice can be pressed.
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->getType(), DefaultLayer::kConsentRequired);
  ModalLayer* required = nextStop();
  ASSERT_NE(required, nullptr);
  press(required, 0);
  consent = nextStop();
  ASSERT_NE(consent, nullptr);
  EXPECT_EQ(consent->getType(), DefaultLayer::kConsent);
  EXPECT_FALSE(Helper::hasPassedGDPRNotice());
  // Covers everything since callsTo emptied the record, so neither the refusal nor the notice may
  // have told the ad host anything.
  EXPECT_TRUE(adStartCalls().empty());

  press(consent, 0);
  EXPECT_EQ(nextStop(), nullptr);
  EXPECT_TRUE(onField());
  EXPECT_TRUE(Helper::hasPassedGDPRNotice());
  // The GDPR and COPPA answers come before doInitialize and the remaining consent after it.
  // prepareInitialize is absent because it ran once, before the gate, and was taken from the
  // record there.
  EXPECT_EQ(adStartCalls(),
            (std::vector<std::string>{"setConsentForGDPR(true)", "setConsentForCOPPATrue",
                                      "doInitialize", "setConsentForOther(true)"}));
  EXPECT_EQ(Helper::getFoodLevel(1), 1);
}

TEST_F(TitleTest, TheConsentDialogCarriesThePolicyTextAndTwoLinks) {
  // The time zone is still Tokyo from SetUp, so the country alone is enough to bring up the gate.
  host->answer("getUserCountry", "US");
  launch();
  ModalLayer* consent = nextStop();
  ASSERT_NE(consent, nullptr);
  // The panel (512 x 412) is centred on the 640 x 1136 canvas: its lower-left
  // corner is at (64, 362).
  struct Link {
    const char* key;
    engine::Vec2 bottomCentre;
  };
  for (Link l :
       {Link{"privacy_policy", {64 + 148, 362 + 100}}, Link{"Disagree", {64 + 384, 462}}}) {
    SCOPED_TRACE(l.key);
    auto* item = dynamic_cast<engine::MenuItemSprite*>(link(consent, l.key));
    ASSERT_NE(item, nullptr);
    // Measured at the item's lower edge, as the expected points are given from the panel's corner
    // to the bottom centre of each link.
    engine::Vec2 p = item->convertToWorldSpace({item->getContentSize().width / 2, 0});
    EXPECT_NEAR(p.x, l.bottomCentre.x, 1e-3);
    EXPECT_NEAR(p.y, l.bottomCentre.y, 1e-3);
    EXPECT_FLOAT_EQ(item->getContentSize().height, 50);
    // Only the text shows, also while pressed.
    EXPECT_EQ(item->getNormalImage()->getOpacity(), 0);
    EXPECT_EQ(item->getSelectedImage()->getOpacity(), 0);
    const engine::Label* label = nullptr;
    for (auto& c : item->getChildren())
      if (auto* found = dynamic_cast<engine::Label*>(c.get())) label = found;
    ASSERT_NE(label, nullptr);
    // The area that takes the touch is as wide as the text and no wider, so the two links do not
    // reach into each other.
    EXPECT_FLOAT_EQ(item->getContentSize().width, label->getContentSize().width);
    EXPECT_TRUE(label->getLayout().underline);
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 24);
  }
  const engine::Label* text = nullptr;
  // Searches the whole dialog and not just the panel's children as shows does, so the text is
  // found however deep it is nested.
  std::vector<engine::Node*> stack = {consent};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (auto* label = dynamic_cast<engine::Label*>(n))
      if (label->getString() == LocalizedString("read_and_consent_to_policy", "")) text = label;
    for (auto& c : n->getChildren()) stack.push_back(c.get());
  }
  ASSERT_NE(text, nullptr);
  engine::Vec2 top =
      text->convertToWorldSpace({text->getContentSize().width / 2, text->getContentSize().height});
  EXPECT_NEAR(top.x, 320, 1e-3);
  // The text hangs 80 below the panel's upper edge: 362 + 412 - 80 = 694.
  EXPECT_NEAR(top.y, 362 + 412 - 80, 1e-3);
  EXPECT_GT(text->getLineCount(), 1u);
  // The panel's 512 less 20 on each side; together with the line count this shows that the text
  // wraps inside it.
  EXPECT_LE(text->getContentSize().width, 472);
}

TEST_F(TitleTest, AConsentStoredAsATimeByAnOldVersionPassesTheGate) {
  host->answer("getUserCountry", "FR");
  // Only the time is stored. It counts as a passed notice although isConsented stays false, so the
  // gate must not rest on isConsented alone.
  Helper::saveConsentTime(1600000000);
  launch();
  EXPECT_EQ(nextStop(), nullptr);
  EXPECT_TRUE(Helper::hasPassedGDPRNotice());
  EXPECT_FALSE(Helper::isConsented());
}

// A save before the update and what must be left of it. An unchanged reset flag with a new
// tutorial step is possible: the progress is then kept and only the step is rewritten.
struct UpdateCase {
  const char* name;
  const char* oldVersion;
  engine::Platform platform;
  int tutorial;
  int expectedTutorial;
  bool reset;
  // The save was last opened by this line of the game (0.x on).
  bool markedByThisLine = false;
};

class TitleUpdateTest : public TitleTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(TitleUpdateTest, AnUpdateShowsWhatIsNewAndConvertsOnlyOldSaves) {
  const UpdateCase& c = GetParam();
  engine::Application::setTargetPlatform(c.platform);
  Helper::saveCurrentVersion(c.oldVersion);
  Helper::saveTutorial(c.tutorial);
  Helper::saveCoin(777);
  Helper::saveFoodLevel(1, 4);
  Helper::saveFoodLevel(3, 2);
  Helper::saveFood(3);
  Helper::saveStatusInfo(14, 5);
  Helper::saveKill(1, 9);
  Helper::saveHave(4, 3);
  Helper::saveKill(5, 6);
  int64_t lastVisit = runtime->now() - 100;
  Helper::saveLastTimeInfo(lastVisit);
  Helper::saveCurrentReview(2);
  // Without the mark only the stored version and the tutorial step are there to judge the save by.
  if (c.markedByThisLine) Helper::context().saved().markSavedByThisLine();

  launch();
  ModalLayer* news = nextStop();
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->getType(), DefaultLayer::kWhatsNew);
  EXPECT_TRUE(shows(
      news, c.platform == engine::Platform::Android ? "update_info_android" : "update_info_ios"));
  // Stored while the dialog is still open, so a launch cut short here would not count as an update
  // the next time.
  EXPECT_EQ(Helper::getCurrentVersion(), "4.1");
  EXPECT_EQ(Helper::getTutorial(), c.expectedTutorial);
  EXPECT_EQ(Helper::getSavedCoin(), c.reset ? 0 : 777);
  EXPECT_EQ(Helper::getFoodLevel(1), c.reset ? 1 : 4);
  // Level 2 was not saved above, so it reads 0 in a save that was kept and 1 after a reset, which
  // gives a new game's levels.
  EXPECT_EQ(Helper::getFoodLevel(2), c.reset ? 1 : 0);
  EXPECT_EQ(Helper::getFoodLevel(3), c.reset ? 0 : 2);
  EXPECT_EQ(Helper::getFood(), c.reset ? 1 : 3);
  EXPECT_EQ(Helper::getStatusInfo(14), c.reset ? 0 : 5);
  EXPECT_EQ(Helper::getKill(1), c.reset ? 0 : 9);
  EXPECT_EQ(Helper::getHave(4), c.reset ? 0 : 3);
  // Monsters other than 1 and 4 keep their counts even in a reset.
  EXPECT_EQ(Helper::getKill(5), 6);
  // Outside Android an update clears the last visit even when nothing else is reset.
  bool visitCleared = c.reset || c.platform != engine::Platform::Android;
  EXPECT_EQ(Helper::getLastTimeInfo(), visitCleared ? 0 : lastVisit);
  // The launch that brings an update does not count towards the review prompt.
  EXPECT_EQ(Helper::getCurrentReview(), 2);
  EXPECT_FALSE(title()->isNewGame());
  // From now on the save is this line's, whatever version comes next.
  EXPECT_TRUE(Helper::context().saved().isSavedByThisLine());

  press(news, 0);
  EXPECT_EQ(nextStop(), nullptr);
  EXPECT_TRUE(onField());
}

// With an unmarked save of major version 3 the step decides: 14 keeps the progress and becomes
// 1500, while 13 resets everything and becomes 0. From 4.0 on, step 5 stays 5. Versions that do
// not start with a number, an empty one and a negative major follow the rule for old saves, and a
// major too large for an int counts as new. A marked save is kept whatever its version and step,
// even at step 0.
INSTANTIATE_TEST_SUITE_P(
    Versions, TitleUpdateTest,
    ::testing::Values(
        UpdateCase{"From3WithTheTutorialPastStep13", "3.2.1", engine::Platform::Android, 14, 1500,
                   false},
        UpdateCase{"From3AtStep13", "3.9", engine::Platform::Android, 13, 0, true},
        UpdateCase{"From1AtStep0", "1.0", engine::Platform::Android, 0, 0, true},
        UpdateCase{"From4_0", "4.0", engine::Platform::Android, 5, 5, false},
        UpdateCase{"From4_0OnIos", "4.0", engine::Platform::IOS, 5, 5, false},
        UpdateCase{"FromANonNumericVersion", "beta.2", engine::Platform::Android, 20, 1500, false},
        UpdateCase{"FromANonNumericVersionEarlyInTheTutorial", "x", engine::Platform::Android, 3, 0,
                   true},
        UpdateCase{"FromAnEmptyVersion", "", engine::Platform::Android, 3, 0, true},
        UpdateCase{"FromAMajorTooBigForAnInt", "99999999999.1", engine::Platform::Android, 3, 3,
                   false},
        UpdateCase{"FromANegativeMajor", "-2.0", engine::Platform::Android, 30, 1500, false},
        // This line's own saves keep everything, in the tutorial or at step 0.
        UpdateCase{"FromThisLinesFirstVersion", "0.1.0", engine::Platform::Android, 1300, 1300,
                   false},
        UpdateCase{"FromAMarkedSaveOfThisLineMidTutorial", "0.2.0", engine::Platform::Android, 1300,
                   1300, false, true},
        UpdateCase{"FromAMarkedSaveOfThisLineAtStep0", "0.3", engine::Platform::Android, 0, 0,
                   false, true}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

struct ReviewCase {
  int counter;
  int expectedCounter;
  bool prompt;
};

TEST_F(TitleTest, TheReviewPromptOpensOnEveryFifthLaunchOfOneVersion) {
  // A counter of 4 makes this the fifth launch: the prompt opens and the count returns to 0. From
  // 3 it only moves to 4. A 9, beyond the usual range, prompts as well, and -1 neither counts nor
  // prompts.
  for (ReviewCase c : {ReviewCase{4, 0, true}, ReviewCase{3, 4, false}, ReviewCase{0, 1, false},
                       ReviewCase{9, 0, true}, ReviewCase{-1, -1, false}}) {
    SCOPED_TRACE(c.counter);
    restart();
    Helper::saveCurrentVersion("4.1");
    Helper::saveCurrentReview(c.counter);
    Helper::saveTutorial(1500);
    launch();
    ModalLayer* m = nextStop();
    EXPECT_EQ(Helper::getCurrentReview(), c.expectedCounter);
    EXPECT_EQ(m != nullptr, c.prompt);
    if (m) {
      EXPECT_EQ(m->getType(), DefaultLayer::kReview);
    }
    // Nothing else changes on a launch of the same version.
    EXPECT_EQ(Helper::getTutorial(), 1500);
    // Level 1 was never saved here, so a 1 would mean that the setup of a new game had run.
    EXPECT_EQ(Helper::getFoodLevel(1), 0);
  }
}

// button is the place in the dialog's row, and store tells whether the store page must open.
struct ReviewAnswer {
  size_t button;
  int expectedCounter;
  bool store;
};

TEST_F(TitleTest, TheReviewAnswersOpenTheStoreOrStopAsking) {
  // "Give_Stars", "Later", "no_thank_you".
  for (ReviewAnswer c :
       {ReviewAnswer{0, 0, true}, ReviewAnswer{1, 0, false}, ReviewAnswer{2, -1, false}}) {
    SCOPED_TRACE(c.button);
    restart();
    Helper::saveCurrentVersion("4.1");
    // One launch short of the prompt, so that the launch below opens it.
    Helper::saveCurrentReview(4);
    launch();
    ModalLayer* m = nextStop();
    ASSERT_NE(m, nullptr);
    // Drops the calls made during the start, so a toStore found below was made after the press.
    host->takeCalls();
    press(m, c.button);
    EXPECT_EQ(nextStop(), nullptr);
    EXPECT_TRUE(onField());
    // The first two answers leave 0, so the count towards the next prompt begins again. The last
    // leaves -1, which later launches do not raise, so the game stops asking.
    EXPECT_EQ(Helper::getCurrentReview(), c.expectedCounter);
    EXPECT_EQ(callsTo("toStore"), c.store ? std::vector<std::string>{Helper::getAppStoreId()}
                                          : std::vector<std::string>{});
  }
}

}  // namespace
