// The privacy settings and confirmation windows over a plain layer, pressed
// with real touches on a 640 x 1136 canvas with a 100-unit bottom blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PerfumeTestBase.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "scenes/menu/MenuLayer.h"
#include "services/Helper.h"

namespace {

// The expected wording is written out here instead of being looked up, so a changed text in the
// window fails the tests.
const char* kEuropeanHeading = "Opt out of Targeted Ads";
const char* kCalifornianHeading = "(California Residents Only) Do Not Sell My Personal Information";
const char* kEuropeanParagraph =
    "If you wish to opt out of having your advertising ID used for ad targeting purposes, "
    "please turn off the toggle below.";
// Only the start of the paragraph: it is searched for inside the body, so more text may follow it.
const char* kCalifornianParagraphStart =
    "If you wish 'Do Not Sell My Personal Information', please turn off the toggle below.";
const char* kEuropeanCaption = "Allow third party tools to show targeted ads.";
const char* kCalifornianCaption =
    "Don't send 'Do Not Sell My Personal Information' signal to third party tools.";

class PrivacyWindowTest : public PerfumeTestBase {
 protected:
  // The scene owns the layer, and layer_ is a plain pointer that stays good only while that scene
  // lives. It is taken before the scene is moved into open().
  void SetUp() override {
    PerfumeTestBase::SetUp();
    auto scene = engine::Scene::create(engine::Director::getInstance()->getResources());
    layer_ =
        scene->addChild(engine::Layer::create(engine::Director::getInstance()->getResources()));
    open(std::move(scene));
  }

  // The flags are saved before the window is built, because its contents depend on them. Host
  // calls made up to this point are then dropped, so a test sees only those its own presses cause.
  void showSettings(bool european, bool californian) {
    Helper::context().saved().saveGDPRUser(european);
    Helper::context().saved().saveCCPAUser(californian);
    Helper::showPrivacySettingsWindow(layer_);
    frame(20);
    forgetHostCalls();
  }

  // Searches depth first and returns the first match below the node, not the node itself. A null
  // node gives null, so inWindow can also be asked once the window has closed.
  static engine::Node* find(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    for (auto& c : node->getChildren()) {
      if (c->getName() == name) return c.get();
      if (engine::Node* n = find(c.get(), name)) return n;
    }
    return nullptr;
  }
  // Counts matches in the whole tree below the node. Unlike find it does not accept null, so the
  // window must be known to be open.
  static int count(engine::Node* node, const std::string& name) {
    int n = 0;
    for (auto& c : node->getChildren()) n += (c->getName() == name) + count(c.get(), name);
    return n;
  }
  engine::Node* base() const { return layer_->getChildByName("modal_base"); }
  engine::Node* inWindow(const std::string& name) const { return find(base(), name); }
  // A missing node and one that is not a label both give an empty string, so a comparison with
  // real text fails without a crash.
  std::string labelText(const std::string& name) const {
    auto* l = dynamic_cast<engine::Label*>(inWindow(name));
    return l ? l->getString() : "";
  }

  // Scrolls the window's list so the node shows, then touches its centre.
  void press(const std::string& name) {
    engine::Node* n = inWindow(name);
    ASSERT_NE(n, nullptr) << name;
    if (auto* view = dynamic_cast<engine::ScrollView*>(inWindow("scroll"))) {
      float viewH = view->getContentSize().height;
      float contentH = view->getInnerContainerSize().height;
      float y = n->getPositionY();
      // The offset that centres the node is viewH / 2 - y, kept between the two ends of the list.
      // With a view of 500 and contents of 800, a node at y 700 asks for -450 and gets -300, while
      // one at 100 asks for 150 and gets 0. The contents must be at least as high as the view, or
      // the clamp's bounds would be reversed.
      view->setInnerContainerPosition({0, std::clamp(viewH / 2 - y, viewH - contentH, 0.0f)});
      frame();
    }
    engine::Size s = n->getContentSize();
    tap(n->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  // Takes every recorded host call and keeps the mails, so other calls are lost and a second use
  // returns only mails composed since the first.
  std::vector<RecordingHost::Call> mails() {
    std::vector<RecordingHost::Call> out;
    for (auto& c : host->takeCalls())
      if (c.method == "composeMail") out.push_back(c);
    return out;
  }

  engine::Layer* layer_ = nullptr;
};

TEST_F(PrivacyWindowTest, APlayerOutsideTheRegionsSeesTheCompactWindowWithoutConsent) {
  showSettings(false, false);
  ASSERT_NE(base(), nullptr);
  EXPECT_EQ(layer_->getChildren().size(), 1u);
  engine::Node* panel = inWindow("panel");
  ASSERT_NE(panel, nullptr);
  // With neither flag set the panel is 600 high and centred. The regulated window below fills the
  // height instead and has a second separator for its consent part.
  EXPECT_FLOAT_EQ(panel->getContentSize().height, 600);
  EXPECT_FLOAT_EQ(panel->getPositionY(), kH / 2);
  EXPECT_FLOAT_EQ(panel->getScale(), 1);
  EXPECT_NE(inWindow("policy"), nullptr);
  EXPECT_EQ(count(base(), "separator"), 1);
  EXPECT_NE(inWindow("request_deletion"), nullptr);
  for (const char* absent : {"consent_heading", "consent_body", "toggle", "save", "tools"})
    EXPECT_EQ(inWindow(absent), nullptr) << absent;

  press("close");
  frame();
  EXPECT_EQ(base(), nullptr);
  EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(PrivacyWindowTest, TheConsentTextsFollowTheRegionFlags) {
  struct Case {
    bool european, californian;
    std::string heading, caption;
  };
  // Added once at the end of the caption, also when both regions' captions are joined.
  const std::string support = " This will support the developer.";
  for (const Case& c : {
           Case{true, false, kEuropeanHeading, kEuropeanCaption + support},
           Case{false, true, kCalifornianHeading, kCalifornianCaption + support},
           Case{true, true, std::string(kEuropeanHeading) + " / " + kCalifornianHeading,
                std::string(kEuropeanCaption) + " " + kCalifornianCaption + support},
       }) {
    SCOPED_TRACE(c.heading);
    showSettings(c.european, c.californian);
    engine::Node* panel = inWindow("panel");
    ASSERT_NE(panel, nullptr);
    // With 1136 units of height and a blank of 100 the panel is 996 high. Its top is at 1116 and
    // its bottom at 120, which leaves 20 units free above it and 20 between it and the blank.
    EXPECT_FLOAT_EQ(panel->getContentSize().height, kH - kB - 40);
    EXPECT_FLOAT_EQ(panel->getPositionY() + panel->getContentSize().height / 2, kH - 20);
    EXPECT_EQ(labelText("consent_heading"), c.heading);
    EXPECT_EQ(labelText("consent_caption"), c.caption);
    std::string body = labelText("consent_body");
    EXPECT_EQ(body.find(kEuropeanParagraph) != std::string::npos, c.european);
    EXPECT_EQ(body.find(kCalifornianParagraphStart) != std::string::npos, c.californian);
    if (c.european && c.californian) {
      EXPECT_NE(body.find(std::string(kEuropeanParagraph) + "\n\n" + kCalifornianParagraphStart),
                std::string::npos);
    }
    EXPECT_EQ(count(base(), "separator"), 2);
    // The next pass opens its window on the same layer, so this one has to be gone first or base()
    // could find the old one.
    press("close");
    frame();
    ASSERT_EQ(base(), nullptr);
  }
}

TEST_F(PrivacyWindowTest, SavingOffWhenConsentIsAlreadyWithdrawnJustCloses) {
  Helper::setConsent(false);
  showSettings(true, false);
  // The toggle keeps its state in its tag, 1 for on and 0 for off, and starts from the saved
  // consent. Saving it unchanged in the off state asks for no confirmation.
  EXPECT_EQ(inWindow("toggle")->getTag(), 0);
  press("save");
  frame();
  EXPECT_EQ(base(), nullptr);
  EXPECT_FALSE(Helper::hasConsent());
  EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(PrivacyWindowTest, GoingBackFromTheConfirmationKeepsConsent) {
  showSettings(true, true);
  press("toggle_button");
  EXPECT_EQ(inWindow("toggle")->getTag(), 0);
  // The toggle changes only the window; the saved consent stays until the withdrawal is confirmed.
  EXPECT_TRUE(Helper::hasConsent());
  press("save");
  frame(20);
  ASSERT_NE(inWindow("go_back"), nullptr);
  // The confirmation takes the place of the settings: SAVE is gone and the layer still has a
  // single child.
  EXPECT_EQ(inWindow("save"), nullptr);
  EXPECT_EQ(layer_->getChildren().size(), 1u);
  press("go_back");
  frame(20);
  EXPECT_TRUE(Helper::hasConsent());
  ASSERT_NE(inWindow("toggle"), nullptr);
  // The settings come back with the toggle on, following the saved consent, so the choice made
  // before SAVE is forgotten.
  EXPECT_EQ(inWindow("toggle")->getTag(), 1);
  EXPECT_EQ(inWindow("go_back"), nullptr);
  EXPECT_EQ(buttonSounds(), 3);
}

TEST_F(PrivacyWindowTest, WithdrawingConsentTakesFourPresses) {
  showSettings(false, true);
  press("toggle_button");
  press("save");
  frame(20);
  press("confirm");
  // The first confirm only reveals the question; the second one withdraws consent and closes the
  // window. With the toggle and SAVE that makes the four presses counted below.
  EXPECT_TRUE(Helper::hasConsent());
  EXPECT_TRUE(inWindow("are_you_sure")->isVisible());
  press("confirm");
  frame();
  EXPECT_FALSE(Helper::hasConsent());
  EXPECT_EQ(base(), nullptr);
  EXPECT_EQ(buttonSounds(), 4);

  // Granting it again is the toggle and SAVE.
  showSettings(false, true);
  EXPECT_EQ(inWindow("toggle")->getTag(), 0);
  press("toggle_button");
  press("save");
  frame();
  EXPECT_TRUE(Helper::hasConsent());
  EXPECT_EQ(base(), nullptr);
}

TEST_F(PrivacyWindowTest, TheDeletionRequestWarnsFirstAndThenComposesTheMail) {
  host->answer("getAnalyticsInstanceId", "inst-42");
  host->answer("getAppVersion", "2.1.0");
  showSettings(false, false);
  EXPECT_FALSE(inWindow("deletion_confirm")->isVisible());
  press("request_deletion");
  EXPECT_TRUE(inWindow("deletion_confirm")->isVisible());
  // This check also empties the host's record, so the mail counted after the second press can only
  // come from that press.
  EXPECT_TRUE(mails().empty());
  press("request_deletion");
  auto sent = mails();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].args.size(), 3u);
  EXPECT_EQ(std::get<std::string>(sent[0].args[0]), Helper::getMailAddress());
  EXPECT_EQ(std::get<std::string>(sent[0].args[1]),
            text("app_name") + " - Android - " + text("deletion_subject"));
  std::string body = std::get<std::string>(sent[0].args[2]);
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test. It stops before the system version, whose value is left open, as is the device name
  // below.
  EXPECT_EQ(body.rfind("Analytics ID:\ninst-42\n\n----------\nApp ver: 2.1.0\nOS ver: ", 0), 0u)
      << body;
  EXPECT_NE(body.find("\nDevice: "), std::string::npos);
  EXPECT_NE(base(), nullptr);
  EXPECT_EQ(buttonSounds(), 2);
}

TEST_F(PrivacyWindowTest, TheSettingsListsPrivacyRowOpensTheWindowOnTheMenu) {
  // Opens the menu in place of the fixture's plain scene, so layer_ is not used from here on.
  open(MenuLayer::sceneWithInt(Helper::context(), 2, 0));
  MenuLayer* menu = layer<MenuLayer>();
  ASSERT_NE(menu, nullptr);
  // Brings the rows at the end of the list into view.
  for (int i = 0; i < 5; ++i) {
    d->queueTouchBegan(1, {300, 300});
    frame();
    // Ten moves of 70 units take the finger from y 300 to 1000. It then rests for 20 frames before
    // it is lifted at that same height.
    for (int k = 1; k <= 10; ++k) {
      d->queueTouchMoved(1, {300, 300 + 70.0f * k});
      frame();
    }
    frame(20);
    d->queueTouchEnded(1, {300, 1000});
    frame();
  }
  engine::Label* row = label(text("PrivacyPolicy"));
  ASSERT_NE(row, nullptr);
  engine::Size s = row->getContentSize();
  tap(row->convertToWorldSpace({s.width / 2, s.height / 2}));
  frame(20);
  // The window hangs directly on the menu layer, under the same name as on the plain layer.
  engine::Node* window = menu->getChildByName("modal_base");
  ASSERT_NE(window, nullptr);
  EXPECT_NE(find(window, "policy"), nullptr);
  EXPECT_TRUE(played("button"));
}

}  // namespace
