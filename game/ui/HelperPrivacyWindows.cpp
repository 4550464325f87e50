// The privacy settings window and the consent withdrawal confirmation, both
// drawn over the layer the caller gives and removed with their background.
#include <algorithm>
#include <utility>
#include <vector>

#include "bridge/AppPlatform.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/DrawNode.h"
#include "engine/EaseBackOut.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScaleTo.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/WheelListener.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/Column.h"
#include "ui/Palette.h"
#include "ui/Text.h"

namespace {

using ui::text;

// The stretchable middle of the 40x40 pictures: 16 fixed + 8 stretched + 16 fixed makes 40 each
// way, so the corners keep their shape at whatever size the sprite is given.
const engine::Rect kInsets(16, 16, 8, 8);

// A see-through nine-slice button that only takes touches.
std::unique_ptr<engine::Button> invisibleButton(float width, float height) {
  auto button = engine::Button::create(Helper::context().resources(), "square_16x16.png");
  if (!button) return nullptr;
  button->setScale9Enabled(true);
  button->setCapInsets(kInsets);
  button->setContentSize({width, height});
  button->setOpacity(0);
  return button;
}

// The dimmed full-screen background named "modal_base" and the panel on it,
// growing from nothing with a slight overshoot.
engine::Node* openFrame(engine::Node* layer, float width, float height, float centreY) {
  engine::Size visible = Helper::context().canvas();
  auto base = engine::Button::create(Helper::context().resources(), "square_16x16.png");
  if (!base) return nullptr;
  base->setScale9Enabled(true);
  // For this picture the fixed border is 4 wide: 4 + 8 + 4 = 16.
  base->setCapInsets(engine::Rect(4, 4, 8, 8));
  base->setContentSize(visible);
  base->setColor(Palette::kBlack);
  base->setOpacity(180);
  // The panel keeps its own colour and opacity over the dimmed background.
  base->setCascadeColorEnabled(false);
  base->setCascadeOpacityEnabled(false);
  // The panel is a child of this button, so a press effect that scaled the background would scale
  // the whole window with it.
  base->setPressedActionEnabled(false);
  base->setAnchorPoint({0, 0});
  base->setPosition(0, 0);
  // closeFrame finds the window by this name, so the two must stay the same.
  base->setName("modal_base");
  // A mouse wheel scrolls the panel's own list, never the screen behind it.
  base->addEventListener(
      engine::WheelListener::create([](engine::Vec2, engine::Vec2) { return true; }));
  engine::Node* baseNode = layer->addChild(std::move(base), 2000);

  auto panel = engine::Scale9Sprite::create(Helper::context().resources(), "blank_40x40_16.png",
                                            engine::Rect(0, 0, 40, 40), kInsets);
  if (!panel) return nullptr;
  panel->setContentSize({width, height});
  // Scaling works from the anchor point, so a central anchor makes the panel grow out of its own
  // middle.
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(visible.width / 2, centreY);
  panel->setScale(0);
  panel->setName("panel");
  engine::Node* p = baseNode->addChild(std::move(panel), 1);
  p->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1)));
  return p;
}

// Removing the background takes the panel and all its contents along, since they hang below it.
// With no window open it does nothing. The windows here close the current frame before opening the
// next, so two of them don't share the name under one layer.
void closeFrame(engine::Node* layer) {
  if (engine::Node* base = layer->getChildByName("modal_base")) base->removeFromParent();
}

// The consent heading, text and box; the toggle's drawing node keeps its state
// in its tag (1 on), and nothing is stored until SAVE.
float addConsentBlock(engine::Node* layer, Column& column, float w, float depth, bool european,
                      bool californian) {
  // The caller comes here with at least one of the two flags set, so the heading has text. With
  // both, the parts are joined: "Opt out of Targeted Ads / (California Residents Only) ...".
  bool both = european && californian;
  auto heading = Helper::makeLabel(
      ui::format(
          "%s%s%s", european ? "Opt out of Targeted Ads" : "", both ? " / " : "",
          californian ? "(California Residents Only) Do Not Sell My Personal Information" : ""),
      30, Palette::kBlack, engine::TextHAlignment::Left, w - 40);
  heading->setName("consent_heading");
  // stack returns the depth of the element's bottom edge; the 10 added is the gap before the next
  // one. The same pattern runs down the whole window.
  depth = column.stack(std::move(heading), depth) + 10;

  std::string bodyText =
      "This game is funded by advertising revenue displayed in the game. If you want to reduce "
      "the number of irrelevant ads, please turn on the toggle below. As a result, it will "
      "support the developer.\n\n";
  if (european)
    bodyText +=
        "If you wish to opt out of having your advertising ID used for ad targeting purposes, "
        "please turn off the toggle below.";
  // The blank line belongs between the two regional paragraphs, so it is added only when both are
  // there.
  if (both) bodyText += "\n\n";
  if (californian)
    bodyText +=
        "If you wish 'Do Not Sell My Personal Information', please turn off the toggle below. "
        "Of course, VELLANOR, the developer of this game, would never sell any of the data "
        "acquired by the game even if the toggle is turned on. However, as described in the "
        "privacy policy, the data can be used by third-party tools. So, if you turn off the "
        "toggle below, you can send a signal that means 'Do Not Sell My Personal Information' "
        "to these tools.";
  bodyText +=
      "\n\nPlease note that you will need to quit and restart the game in order for the "
      "settings to take effect. Also, don't forget to read the privacy policy for more detail.";
  auto body =
      Helper::makeLabel(bodyText, 24, Palette::kBlack, engine::TextHAlignment::Left, w - 80);
  body->setName("consent_body");
  depth = column.stack(std::move(body), depth) + 10;

  // The text is w - 240 wide with its right edge at w - 40, so it starts at x 200 and leaves the
  // left part of the box to the toggle.
  auto caption = Helper::makeLabel(
      ui::format("%s%s%s", european ? "Allow third party tools to show targeted ads." : "",
                 both ? " " : "",
                 californian ? "Don't send 'Do Not Sell My Personal Information' signal to third "
                               "party tools."
                             : "") +
          " This will support the developer.",
      20, Palette::kBlack, engine::TextHAlignment::Left, w - 80 - 160);
  caption->setName("consent_caption");
  auto link = Helper::makeTextButton("List of Tools", 20, 0, 40, Palette::kLink);
  link->setName("tools");
  link->addClickEventListener([](engine::Button*) {
    Helper::playButton();
    AppPlatform::toWebsite(Helper::getToolsListURL());
  });
  auto save = Helper::makeSelectButtonWithText(300, 100, "SAVE", 24);
  save->setName("save");
  // The heights have to be read here, because the pointers are empty once the elements have been
  // moved into the column.
  float capH = caption->getContentSize().height;
  float linkH = link->getContentSize().height;
  float saveH = save->getContentSize().height;
  // The 40 is four gaps of 10: above the caption, between caption and link, between link and SAVE,
  // and below SAVE. A new row in the box needs its height and gap added here.
  float boxH = capH + linkH + saveH + 40;

  auto box = engine::DrawNode::create();
  // The rectangle is drawn downwards from the node's origin, from 0 to -boxH, so placing the node
  // at depth puts the box's top edge there. Order 1 keeps it behind the controls, which are added
  // at order 2.
  box->drawSolidRect({-(w - 40) / 2, -boxH}, {(w - 40) / 2, 0}, {230, 230, 230, 255});
  column.add(std::move(box), w / 2, depth, {0.5f, 0.5f}, 1);

  float captionTop = depth + 10;
  // Anchor {1, 1} hangs the caption and the link by their top right corner, so their depths are
  // those of their top edges.
  column.add(std::move(caption), w - 40, captionTop, {1, 1}, 2);
  float linkTop = captionTop + capH + 10;
  column.add(std::move(link), w - 40, linkTop, {1, 1}, 2);

  auto toggle = engine::DrawNode::create();
  // The toggle starts from the stored consent; from then on its tag holds the unsaved choice.
  Helper::makeToggle(toggle.get(), Helper::hasConsent());
  toggle->setName("toggle");
  // Level with the middle of the caption and link taken together. With capH 80 and linkH 40 that
  // is captionTop + 65.
  float toggleDepth = captionTop + (capH + 10 + linkH) / 2;
  // add returns a plain pointer that stays usable after the column has handed the node on, because
  // the node itself is only moved between owners. The two listeners below share it to change and
  // read the choice.
  engine::DrawNode* toggleNode = column.add(std::move(toggle), 120, toggleDepth, {0.5f, 0.5f}, 2);
  // At 140 wide around x 120 it spans 50 to 190: wider than the drawn toggle, which spans 63 to
  // 177, yet still 10 short of the caption.
  auto toggleButton = invisibleButton(140, 0.8f * (capH + 10 + linkH));
  toggleButton->setName("toggle_button");
  toggleButton->addTouchEventListener(
      [toggleNode](engine::Button*, engine::Button::TouchEventType type) {
        // Reacting to Began alone flips the toggle once per touch, as the finger goes down; moves
        // and releases are ignored.
        if (type != engine::Button::TouchEventType::Began) return;
        // Tag 0 means off, so the comparison gives the opposite state. makeToggle redraws the node
        // and writes the new tag for the next press and for SAVE.
        Helper::makeToggle(toggleNode, toggleNode->getTag() == 0);
        Helper::playButton();
      });
  column.add(std::move(toggleButton), 120, toggleDepth, {0.5f, 0.5f}, 2);

  engine::Button* saveButton =
      column.add(std::move(save), w / 2, linkTop + linkH + 10, {0.5f, 1}, 2);
  saveButton->addClickEventListener([layer, toggleNode](engine::Button*) {
    Helper::playButton();
    // Giving consent takes effect at once, with no further question.
    if (toggleNode->getTag() == 1) {
      Helper::setConsent(true);
      closeFrame(layer);
      return;
    }
    // Turning the toggle off is not stored here. If consent was stored, the confirmation window
    // opens and does the withdrawal; if there was none, there is nothing to withdraw and the
    // window just closes.
    bool stored = Helper::hasConsent();
    closeFrame(layer);
    if (stored) Helper::showPrivacyConfirmWindow(layer);
  });

  // The column goes on from the box's lower edge: a separator right on it, then 12 of space before
  // the next element.
  float boxBottom = depth + boxH;
  column.separator(boxBottom);
  return boxBottom + 12;
}

// The support mail asking for the player's data to be deleted.
void composeDeletionMail() {
  std::string platform = engine::Application::getPlatformName();
  // The subject reads "name - platform - request" in that order. The strings go through c_str()
  // because %s takes a character pointer, not a std::string.
  std::string subject = ui::format("%s - %s - %s", text("app_name").c_str(), platform.c_str(),
                                   text("deletion_subject").c_str());
  // The analytics ID says whose data is meant; the lines below the rule describe the app and the
  // device it was sent from.
  std::string body = "Analytics ID:\n" + AppPlatform::getAnalyticsInstanceId() +
                     "\n\n----------\nApp ver: " + AppPlatform::getAppVersion() +
                     "\nOS ver: " + AppPlatform::getOsVersionStr() +
                     "\nDevice: " + AppPlatform::getDeviceName();
  AppPlatform::composeMail(Helper::getMailAddress(), subject, body);
}

}  // namespace

// The frame, title bar and scroll view are built first. The contents are then gathered in a Column
// that tracks how deep they reach, and are placed into the scroll view once that depth is known.
void Helper::showPrivacySettingsWindow(engine::Node* layer) {
  engine::Size visible = context().canvas();
  bool european = isGDPRUser();
  bool californian = isCCPAUser();
  bool tall = european || californian;
  float w = visible.width - 100;
  // With the consent block the panel fills the canvas from 20 below its top to 20 above the blank
  // at the bottom. Height 1280 and a blank of 100 give h 1140 and a centre of 690, so it runs from
  // 120 to 1260. Without the block, 600 in the middle is used.
  float h = tall ? visible.height - getDownBlank() - 40 : 600;
  float centreY = tall ? visible.height - 20 - h / 2 : visible.height / 2;
  engine::Node* panel = openFrame(layer, w, h, centreY);
  if (!panel) return;

  auto head = engine::Scale9Sprite::create(Helper::context().resources(), "head_40x40_16.png",
                                           engine::Rect(0, 0, 40, 40), kInsets);
  if (!head) return;
  head->setContentSize({w, 50});
  head->setColor(Palette::kPrivacyHead);
  // Hung by its top edge at y h, the bar covers the panel's uppermost 50; the scroll view gets the
  // h - 50 below it.
  head->setAnchorPoint({0.5f, 1});
  head->setPosition(w / 2, h);
  head->setName("head");
  engine::Node* headNode = panel->addChild(std::move(head), 2);
  auto title = makeLabel(text("privacy_set_head"), 24, engine::Color3B::white(),
                         engine::TextHAlignment::Center, 0);
  title->setPosition(w / 2, 25);
  headNode->addChild(std::move(title), 1);
  auto close = invisibleButton(200, 100);
  if (!close) return;
  // The touch area is much larger than the cross: it spans x w - 150 to w + 50 and rises from the
  // bar's lower edge to 50 above the panel.
  close->setAnchorPoint({0.5f, 0});
  close->setPosition(w - 50, 0);
  close->setName("close");
  close->addClickEventListener([layer](engine::Button*) {
    Helper::playButton();
    closeFrame(layer);
  });
  headNode->addChild(std::move(close), 1);
  auto cross = makeLabel("×", 40, engine::Color3B::white(), engine::TextHAlignment::Center, 0);
  cross->setPosition(w - 25, 25);
  headNode->addChild(std::move(cross), 2);

  auto scroll = engine::ScrollView::create();
  scroll->setDirection(engine::ScrollView::Direction::Vertical);
  scroll->setContentSize({w, h - 50});
  scroll->setAnchorPoint({0.5f, 0});
  scroll->setPosition(w / 2, 0);
  scroll->setName("scroll");
  engine::ScrollView* view = panel->addChild(std::move(scroll), 1);

  Column column(w);
  auto policy = makeSelectButtonWithText(300, 100, text("privacy_policy"), 26);
  if (!policy) return;
  policy->setName("policy");
  policy->addClickEventListener([](engine::Button*) {
    Helper::playButton();
    AppPlatform::toWebsite(Helper::getPrivacyPolicyURL());
  });
  // The first element starts 10 below the top of the scrolled area.
  float depth = column.stack(std::move(policy), 10) + 10;
  column.separator(depth);
  depth += 10;

  // Players under neither rule skip the block, and the deletion part follows straight after the
  // separator.
  if (tall) depth = addConsentBlock(layer, column, w, depth, european, californian);

  auto deletionHead = makeLabel(text("privacy_data_deletion"), 30, Palette::kBlack,
                                engine::TextHAlignment::Left, w - 40);
  depth = column.stack(std::move(deletionHead), depth) + 10;
  auto inst =
      makeLabel(text("deletion_inst"), 24, Palette::kBlack, engine::TextHAlignment::Left, w - 80);
  depth = column.stack(std::move(inst), depth) + 10;
  auto warning = makeLabel(text("deletion_confirm"), 30, Palette::kAlert,
                           engine::TextHAlignment::Center, w - 40);
  // Hidden, the warning still takes up its height in the column, so showing it later moves nothing
  // below it.
  warning->setVisible(false);
  warning->setName("deletion_confirm");
  // Taken before the label is moved into the column, after which warning is empty; the request
  // button's listener needs it.
  engine::Label* warningLabel = warning.get();
  depth = column.stack(std::move(warning), depth) + 10;
  auto request = makeTextButton(text("request_deletion"), 24, 0, 30, Palette::kActive);
  if (!request) return;
  request->setName("request_deletion");
  // The first press only warns; the warning stays, so every later press sends.
  request->addClickEventListener([warningLabel](engine::Button*) {
    Helper::playButton();
    if (!warningLabel->isVisible()) {
      warningLabel->setVisible(true);
      return;
    }
    composeDeletionMail();
  });
  depth = column.stack(std::move(request), depth) + 10;

  // Content shorter than the view gets a container as high as the view, so it starts at the top
  // instead of the bottom. With h 600, a depth of 400 gives 550, while a depth of 900 stays 900
  // and scrolls.
  float innerH = std::max(depth, h - 50);
  view->setInnerContainerSize({w, innerH});
  column.placeInto(view->getInnerContainer(), innerH);
  // This has to come after the inner size is set: it compares that size with the view's and adds
  // no bar when everything fits.
  putScrollBar(layer, view, panel, Palette::kPrivacyHead);
}

// Reached from SAVE when stored consent is being turned off. Until the second press on the confirm
// button the stored consent is unchanged, so going back shows the toggle as on again.
void Helper::showPrivacyConfirmWindow(engine::Node* layer) {
  engine::Size visible = context().canvas();
  float wc = visible.width - 100;
  float hc = 700;
  engine::Node* panel = openFrame(layer, wc, hc, visible.height / 2);
  if (!panel) return;

  Column column(wc);
  auto warning = makeLabel(
      "Are you sure?\nIt causes a lot of ads that are irrelevant and uninteresting to you.", 24,
      Palette::kAlert, engine::TextHAlignment::Center, wc - 40);
  float depth = column.stack(std::move(warning), 10) + 10;
  auto caution = engine::Sprite::create(Helper::context().resources(), "caution.png");
  if (!caution) return;
  depth = column.stack(std::move(caution), depth) + 20;
  auto sure = makeLabel("Are you sure?", 26, Palette::kAlert, engine::TextHAlignment::Center, 0);
  // Hidden at first but already counted in the column, so the buttons stay where they are when it
  // appears.
  sure->setVisible(false);
  sure->setName("are_you_sure");
  engine::Label* sureLabel = sure.get();
  depth = column.stack(std::move(sure), depth) + 20;
  auto back = makeSelectButtonWithText(400, 120, "Go back to change", 26);
  if (!back) return;
  back->setName("go_back");
  back->addClickEventListener([layer](engine::Button*) {
    Helper::playButton();
    // The current frame goes first, since the settings window opens its own under the same name.
    closeFrame(layer);
    Helper::showPrivacySettingsWindow(layer);
  });
  depth = column.stack(std::move(back), depth) + 20;
  auto confirm = makeTextButton("understand and confirm", 26, 0, 40, Palette::kActive);
  if (!confirm) return;
  confirm->setName("confirm");
  confirm->addClickEventListener([layer, sureLabel](engine::Button*) {
    Helper::playButton();
    // The label's visibility serves as the memory of the first press: that press only shows the
    // question, and the next one withdraws the consent.
    if (!sureLabel->isVisible()) {
      sureLabel->setVisible(true);
      return;
    }
    Helper::setConsent(false);
    closeFrame(layer);
  });
  depth = column.stack(std::move(confirm), depth) + 20;

  // The first element sits 10 below the holder's top; the block from there to
  // 20 below the last element is centred in the panel.
  auto holder = std::make_unique<engine::Node>();
  holder->setContentSize({wc, depth});
  holder->setAnchorPoint({0, 0});
  float blockH = depth - 10;
  // With hc 700 and depth 510, blockH is 500 and the holder sits at y 100, its top at 610. The
  // first element then starts at 600, leaving 100 of panel above the block and 100 below.
  holder->setPosition(0, (hc + blockH) / 2 + 10 - depth);
  engine::Node* holderNode = panel->addChild(std::move(holder), 1);
  column.placeInto(holderNode, depth);
}
