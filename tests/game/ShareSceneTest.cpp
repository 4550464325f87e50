// The share screens: their layout on three canvases, the share texts, the
// copied address, a failed capture and the ways back.
#include <string>
#include <utility>
#include <vector>

#include "PerfumeTestBase.h"
#include "engine/Application.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/share/ShareImageLayer.h"
#include "scenes/share/ShareLayer.h"
#include "services/GameTexts.h"
#include "services/TextTable.h"

namespace {

// Opens the two share screens directly through their scene factories and works them with taps on
// nodes found by name. The target platform is a static setting that some tests switch to iOS, so
// TearDown puts Android back before the next test runs.
class ShareSceneTest : public PerfumeTestBase {
 protected:
  void TearDown() override {
    engine::Application::setTargetPlatform(engine::Platform::Android);
    PerfumeTestBase::TearDown();
  }
  // A frame of exactly the canvas, so the 100-pixel footer banner is 100 units.
  void useCanvas(float height) {
    d->setFrameSize({640, height});
    d->setDesignResolutionSize(640, height);
  }
  void openShare() { open(ShareLayer::sceneWithFloat(Helper::context(), 0)); }
  void openPicture(const std::string& path, int monster) {
    open(ShareImageLayer::sceneWithPath(Helper::context(), path.c_str(), monster));
  }
  // A real image from the source tree, so the picture screen has something to load and takes its
  // successful path.
  static std::string picture() { return std::string(BROODY_SOURCE_DIR) + "/assets/link_zorp.png"; }

  // Searches depth first, root included, and returns the first match in child order, so a name
  // used twice yields only one of the nodes. Null if there is none.
  static engine::Node* find(engine::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (auto& c : root->getChildren())
      if (engine::Node* hit = find(c.get(), name)) return hit;
    return nullptr;
  }
  engine::Node* named(const std::string& name) const { return find(running(), name); }
  void press(const std::string& name) {
    engine::Node* node = named(name);
    // Leaves only this helper when it fails; the calling test is marked as failed but runs on.
    ASSERT_NE(node, nullptr) << name;
    tap(node->convertToWorldSpace(
        {node->getContentSize().width / 2, node->getContentSize().height / 2}));
  }
  // The text arguments of the last call of a method.
  std::vector<std::string> lastArgs(const std::string& method) {
    hostCalls("");
    std::vector<std::string> args;
    for (const RecordingHost::Call& c : calls)
      if (c.method == method) {
        // Emptied at each match, so the last call wins. Arguments that are not strings are
        // dropped, so positions in the result count strings only. The result stays empty if the
        // method was never called, which is why callers assert its size before indexing.
        args.clear();
        for (const auto& a : c.args)
          if (const auto* s = std::get_if<std::string>(&a)) args.push_back(*s);
      }
    return args;
  }
  static void expectAt(const engine::Node* node, engine::Vec2 anchor, engine::Vec2 at) {
    // Guards the reads below but returns from this helper alone, so a test that goes on using the
    // node needs a check of its own.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getAnchorPoint(), anchor);
    EXPECT_FLOAT_EQ(node->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), at.y);
  }
};

// Heights of the canvases, each 640 wide.
constexpr float kCanvases[] = {960, 1136, 1252};

TEST_F(ShareSceneTest, TheGameShareScreenStacksItsButtonsAndTextsUpFromTheBackButton) {
  for (float h : kCanvases) {
    SCOPED_TRACE(h);
    useCanvas(h);
    openShare();
    ASSERT_EQ(sceneName(), "ShareLayer");
    float b = Helper::getDownBlank();
    // Fixes the base of the sums below as a plain number: the back button stands at 120, the share
    // button at 299 and the copy button at 469, whatever the canvas height, because the stack
    // grows from the bottom.
    EXPECT_EQ(b, 100);
    expectAt(named("back"), {0.5f, 0}, {320, b + 20});
    expectAt(named("share"), {0.5f, 0}, {320, b + 20 + 179});
    engine::Node* copy = named("copy");
    expectAt(copy, {0.5f, 0}, {320, b + 20 + 179 + 170});
    for (const char* key : {"Back", "share_game"}) EXPECT_NE(label(text(key)), nullptr) << key;
    engine::Label* copyCaption = label(text("CopyStoreURL"));
    ASSERT_NE(copyCaption, nullptr);
    EXPECT_EQ(copyCaption->getParent(), copy);
    // The caption's box is 20 narrower than its button, which keeps the text clear of the button's
    // edges.
    EXPECT_FLOAT_EQ(copyCaption->getDimensions().width, copy->getContentSize().width - 20);

    float nameY = copy->getPositionY() + copy->getContentSize().height + 20;
    expectAt(label(text("app_name")), {0.5f, 0}, {320, nameY});
    // The icon is looked up by type, not by name: the last sprite among the layer's direct
    // children is taken, so another sprite added after it would be measured instead.
    engine::Sprite* icon = nullptr;
    for (auto& c : running()->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(c.get())) icon = s;
    expectAt(icon, {0.5f, 0}, {320, nameY + 40});
    engine::Label* word = label(text("ShareApp"));
    expectAt(word, {0.5f, 0}, {320, nameY + 40 + icon->getContentSize().height + 20});
    EXPECT_FLOAT_EQ(word->getDimensions().width, 620);
  }
}

TEST_F(ShareSceneTest, TheScreenshotScreenFramesThePictureBetweenTheTitleAndTheButtons) {
  for (float h : kCanvases) {
    SCOPED_TRACE(h);
    useCanvas(h);
    openPicture(picture(), 0);
    ASSERT_EQ(sceneName(), "ShareImageLayer");
    float b = Helper::getDownBlank();
    engine::Label* title = label(text("ShareImage"));
    expectAt(title, {0.5f, 1}, {320, h - 20});
    EXPECT_FLOAT_EQ(title->getDimensions().width, 620);
    expectAt(named("back"), {0.5f, 0}, {320, b + 20});
    expectAt(named("share"), {0.5f, 0}, {320, b + 20 + 179});
    EXPECT_NE(label(text("share_picture")), nullptr);

    float bottom = b + 20 + 179 + 170;
    // What is left between the top of the share button's row and the title, with 20 free above and
    // below the title. On the 960 canvas bottom is 469, so a title 51 high leaves 960 - 20 - 51 -
    // 20 - 469 = 400. The centre is then at 669 and the picture is shown 380 high.
    float room = h - 20 - title->getContentSize().height - 20 - bottom;
    float centre = bottom + room / 2, shown = room - 20;
    engine::Node* photo = named("picture");
    ASSERT_NE(photo, nullptr);
    engine::Size size = photo->getContentSize();
    // The height alone sets the scale; the width follows from the picture's own proportions.
    EXPECT_FLOAT_EQ(photo->getScale(), shown / size.height);
    EXPECT_EQ(photo->getPosition(), engine::Vec2(320, centre));
    EXPECT_EQ(photo->getLocalZOrder(), 2);
    engine::Node* frame = named("picture_frame");
    ASSERT_NE(frame, nullptr);
    // The frame is sized from the picture as shown, not as loaded. Both share one centre, so the
    // extra 20 makes a border of 10 on each side, and the frame's height fills the room exactly.
    EXPECT_FLOAT_EQ(frame->getContentSize().width, shown * size.width / size.height + 20);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, shown + 20);
    EXPECT_EQ(frame->getPosition(), engine::Vec2(320, centre));
    EXPECT_EQ(frame->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  }
}

TEST_F(ShareSceneTest, EachShareMessageCarriesTheShareAddressAndEndsWithABlank) {
  // A path different from the one opened, so the check on the second argument can tell the saved
  // copy from the original.
  host->answer("savePicture", "/pictures/saved.png");
  const std::string url = Helper::getShareURL();
  // The message for a monster is put together from a prefix, the monster's name and a suffix.
  const std::string monster =
      text("share_string_p") + Helper::getCharaInfo(12).name + text("share_string_s");
  struct Case {
    engine::Platform platform;
    int screen;  // -1 the game, else the monster of the picture
    std::string body;
  };
  for (engine::Platform platform : {engine::Platform::Android, engine::Platform::IOS}) {
    for (const Case& c : {Case{platform, -1, text("share_string_2")},
                          Case{platform, 0, text("share_string_1")}, Case{platform, 12, monster}}) {
      SCOPED_TRACE(c.screen);
      SCOPED_TRACE(platform == engine::Platform::Android ? "android" : "ios");
      engine::Application::setTargetPlatform(c.platform);
      if (c.screen < 0)
        openShare();
      else
        openPicture(picture(), c.screen);
      forgetHostCalls();
      press("share");
      // Only Android adds the hashtag; on both platforms the message ends with a blank, which is
      // easy to lose when the pieces are joined another way.
      std::string expected = platform == engine::Platform::Android
                                 ? c.body + " " + url + " " + text("hashtag") + " "
                                 : c.body + " " + url + " ";
      std::vector<std::string> args = lastArgs("commonShare");
      ASSERT_EQ(args.size(), 2u);
      EXPECT_EQ(args[0], expected);
      // The game is shared as text alone; a picture as the saved copy.
      EXPECT_EQ(args[1], c.screen < 0 ? "" : "/pictures/saved.png");
      EXPECT_EQ(buttonSounds(), 1);
      // Empties the record so that the next round again counts a single button sound.
      audio->takeCalls();
    }
  }
}

// The screen calls the host of the context it was made with (the banner's
// height it lays out by, its banners, the share, the copy), not the one
// installed in the bridge.
TEST_F(ShareSceneTest, TheShareScreenSharesAndCopiesThroughTheHostOfItsContext) {
  // A second host beside the fixture's, so that each call can be traced to the one that received
  // it.
  RecordingHost own;
  open(ShareLayer::sceneWithFloat(GameContext(*d, GameTexts::forProcess(), &own), 0));
  forgetHostCalls();
  press("share");
  press("copy");
  std::vector<std::string> called;
  for (const RecordingHost::Call& c : own.takeCalls()) called.push_back(c.method);
  // The order is part of the check. The first four calls come from building the screen, as own is
  // not emptied before the presses, and the last two from the buttons.
  EXPECT_EQ(called,
            (std::vector<std::string>{"getFooterAdHeight", "showFooterAd", "hideRectangleAd",
                                      "hideBigBannerAd", "commonShare", "copyText"}));
  for (const char* method : {"showFooterAd", "commonShare", "copyText"})
    EXPECT_EQ(hostCalls(method), 0) << method;
}

// The screen's captions and the text it shares come from the texts of the
// context it was made with.
TEST_F(ShareSceneTest, TheShareScreenShowsAndSharesTheTextsOfItsContext) {
  TextTable table;
  // Only two keys are given, so that the others show what a missing entry does.
  table.load("\"share_game\" = \"Tell a friend\";\n\"share_string_2\" = \"Come and play\";\n");
  GameTexts own(std::move(table));
  // On iOS the message carries no hashtag, so the expected text needs just the one key from this
  // table.
  engine::Application::setTargetPlatform(engine::Platform::IOS);
  // With no host in the context the share arrives at the fixture's host, which is where lastArgs
  // finds it.
  open(ShareLayer::sceneWithFloat(GameContext(*d, own, nullptr), 0));
  EXPECT_NE(label("Tell a friend"), nullptr);
  // The caption from the process's own texts must not appear beside the one from the context.
  EXPECT_EQ(label(text("share_game")), nullptr);
  // A key the table lacks shows as itself.
  EXPECT_NE(label("CopyStoreURL"), nullptr);
  forgetHostCalls();
  press("share");
  std::vector<std::string> args = lastArgs("commonShare");
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "Come and play " + Helper::getShareURL() + " ");
}

TEST_F(ShareSceneTest, TheCopyButtonCopiesTheSharePageAddress) {
  openShare();
  forgetHostCalls();
  press("copy");
  std::vector<std::string> args = lastArgs("copyText");
  ASSERT_EQ(args.size(), 2u);
  const std::string page = "/share/?name=zorp";
  EXPECT_EQ(args[0], Helper::getShareURL());
  // Without this the subtraction below would wrap around for an address shorter than the page. The
  // strict comparison also demands something in front of the page.
  ASSERT_GT(args[0].size(), page.size());
  EXPECT_EQ(args[0].substr(args[0].size() - page.size()), page);
  // The copied address leads to the share page and must not carry the store id.
  EXPECT_EQ(args[0].find(Helper::getAppStoreId()), std::string::npos);
  // The second argument is the notice that tells the player the address was copied.
  EXPECT_EQ(args[1], text("Copied_in_a_clip_board"));
}

TEST_F(ShareSceneTest, AFailedCaptureSaysWhyOffersNoShareAndSavesNothing) {
  // The reason depends on both fields: only Android with the permission refused names the
  // permission text. iOS gives the general one although the host answers "false" there too.
  struct Case {
    engine::Platform platform;
    const char* permission;
    const char* reason;
  };
  for (const Case& c : {Case{engine::Platform::Android, "false", "ShareImageFailed3"},
                        Case{engine::Platform::Android, "true", "ShareImageFailed2"},
                        Case{engine::Platform::IOS, "false", "ShareImageFailed2"}}) {
    SCOPED_TRACE(c.reason);
    engine::Application::setTargetPlatform(c.platform);
    host->answer("hasWriteExternalStoragePermission", c.permission);
    forgetHostCalls();
    // An empty path is how a failed capture reaches the screen.
    openPicture("", 0);
    float b = Helper::getDownBlank();
    engine::Label* first = label(text("ShareImageFailed1"));
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getDimensions().width, 600);
    engine::Label* second = label(text(c.reason));
    // The reason takes the place of the missing share button, 75 above the line where that
    // button's lower edge would be.
    expectAt(second, {0.5f, 0.5f}, {320, b + 20 + 179 + 75});
    EXPECT_EQ(named("share"), nullptr);
    EXPECT_EQ(named("picture"), nullptr);
    EXPECT_EQ(hostCalls("savePicture"), 0);
    // The white frame keeps the screen's own shape.
    engine::Node* frame = named("picture_frame");
    float shown = frame->getContentSize().height - 20;
    // There is no picture to take proportions from, so the width comes from those of the canvas,
    // again with 10 of border on each side.
    EXPECT_FLOAT_EQ(frame->getContentSize().width, shown * 640 / kH + 20);
  }
  // A picture that is not there fails the same way.
  openPicture("/nowhere/shot.png", 0);
  EXPECT_NE(label(text("ShareImageFailed1")), nullptr);
  EXPECT_EQ(named("share"), nullptr);
}

TEST_F(ShareSceneTest, BothScreensLeadBackByTheirButtonAndTheBackKey) {
  // Monster 0 is a picture that belongs to no monster, so it leads back to the field like the
  // game's share screen; only 12 leads to a detail screen.
  struct Case {
    int monster;  // -1 the game share screen
    bool key;
    const char* to;
  };
  for (const Case& c : {Case{-1, false, "GameLayer"}, Case{-1, true, "GameLayer"},
                        Case{0, false, "GameLayer"}, Case{0, true, "GameLayer"},
                        Case{12, false, "CharaDetailLayer"}, Case{12, true, "CharaDetailLayer"}}) {
    SCOPED_TRACE(c.monster);
    SCOPED_TRACE(c.key);
    if (c.monster < 0)
      openShare();
    else
      openPicture(picture(), c.monster);
    // Emptied after the screen has opened, so the counts below belong to leaving it.
    forgetHostCalls();
    audio->takeCalls();
    if (c.key)
      pressBack();
    else
      press("back");
    EXPECT_EQ(buttonSounds(), 1);
    if (c.monster >= 0) {
      // Looked at before settle, so these calls must come from the press itself and not from the
      // later frames of the scene change.
      EXPECT_EQ(hostCalls("clearIsPopupShownKeep"), 1);
      EXPECT_GE(hostCalls("showFooterAd"), 1);
    }
    settle();
    EXPECT_EQ(sceneName(), c.to);
    // Strictly above 0, unlike the check before it, because a picture of no monster has no detail
    // screen to compare.
    if (c.monster > 0) {
      EXPECT_EQ(layer<CharaDetailLayer>()->getChara(), c.monster);
    }
  }
}

TEST_F(ShareSceneTest, TheShareScreensShowTheFooterBannerAlone) {
  for (bool picture : {false, true}) {
    // Emptied before the screen opens, since the banner calls counted here are made while it is
    // built.
    forgetHostCalls();
    if (picture)
      openPicture("", 0);
    else
      openShare();
    EXPECT_EQ(hostCalls("showFooterAd"), 1);
    EXPECT_EQ(hostCalls("hideRectangleAd"), 1);
    EXPECT_EQ(hostCalls("hideBigBannerAd"), 1);
  }
}

}  // namespace
