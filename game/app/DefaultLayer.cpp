#include "app/DefaultLayer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "scenes/Navigator.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "ui/ModalLayer.h"
#include "ui/Palette.h"
#include "ui/Text.h"

namespace {

// The title's dialogs sit under everything else a scene might show.
constexpr int kModalZOrder = 1000;
// Saves of the old line, major version 3 and before, are converted.
constexpr int kLastOldMajor = 3;
// This line's versions that ran before its saves were marked as its own:
// their saves are this line's, whatever their major number.
constexpr const char* kUnmarkedVersionsOfThisLine[] = {"0.1.0"};
// Past this tutorial step an old save counts as a finished tutorial.
constexpr int kOldTutorialKept = 13;
// Every fifth launch of one version asks for a review.
constexpr int kReviewEvery = 4;

// The consent dialog's own content: a box over the panel's top, the text and
// the two links laid out in it.
constexpr float kConsentBoxWidth = 512;
constexpr float kConsentBoxHeight = 412;

// The leading whole number of a text, read the way the C runtime reads
// decimal text (blanks, then a sign, then digits): 0 when there is none, and
// held at the int limits instead of overflowing.
int leadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  int value = 0;
  const char* first = text.data() + i;
  std::errc error = std::from_chars(first, text.data() + text.size(), value).ec;
  if (error == std::errc::result_out_of_range) return *first == '-' ? INT_MIN : INT_MAX;
  if (error != std::errc()) return 0;
  return value;
}

// The major number of a version text such as "3.2.1".
int majorVersion(const std::string& version) {
  std::vector<std::string> parts = Helper::split(version, '.');
  return parts.empty() ? 0 : leadingInt(parts.front());
}

bool onAndroid() {
  return engine::Application::getTargetPlatform() == engine::Platform::Android;
}

// A link: blue underlined text on an invisible nine-slice that takes the
// touches, anchored at its bottom centre.
std::unique_ptr<engine::MenuItemSprite> makeLink(const GameContext& context, const char* key,
                                                 engine::MenuItem::Callback cb) {
  auto label = Helper::makeLabel(ui::text(context, key), 24, Palette::kLink,
                                 engine::TextHAlignment::Center, 0);
  label->enableUnderline();
  engine::Size size(label->getContentSize().width, 50);
  auto normal = engine::Scale9Sprite::create(context.resources(), "square_16x16.png");
  auto pressed = engine::Scale9Sprite::create(context.resources(), "square_16x16.png");
  if (!normal || !pressed) return nullptr;
  for (engine::Scale9Sprite* image : {normal.get(), pressed.get()}) {
    image->setContentSize(size);
    image->setOpacity(0);
  }
  pressed->setColor(Palette::kPressedTint);
  auto item = engine::MenuItemSprite::create(std::move(normal), std::move(pressed), std::move(cb));
  if (!item) return nullptr;
  item->setAnchorPoint({0.5f, 0});
  label->setPosition(size.width / 2, size.height / 2);
  item->addChild(std::move(label), 1);
  return item;
}

}  // namespace

std::unique_ptr<engine::Scene> DefaultLayer::createScene(const GameContext& context) {
  auto scene = engine::Scene::create(context.resources());
  auto layer = std::make_unique<DefaultLayer>(context);
  if (!layer->init()) return nullptr;
  scene->addChild(std::move(layer));
  return scene;
}

bool DefaultLayer::init() {
  setName("DefaultLayer");
  // Loads the strings file before anything needs a text.
  context().text("");
  phase_ = kFirstFrame;
  newGame_ = false;
  setModalZOrder(kModalZOrder);
  // Audio ids of an earlier run mean nothing now.
  context().saved().saveCurrentBGM(0);
  context().saved().saveCurrentSoundId(-1);

  engine::Director* d = &context().director();
  engine::Size visible = context().canvas();
  if (auto splash = engine::Sprite::create(context().resources(), "default_image.png")) {
    splash->setPosition(visible.width / 2, visible.height / 2);
    // Scaled to cover the side bars of the show-all fit too.
    float frameWidth = d->getFrameSize().width;
    splash->setScale(frameWidth / (frameWidth - 2 * context().metrics().getRightLeftBlackWidth()));
    addChild(std::move(splash), 1);
  }
  // The title has no touch action of its own; the listener lets every touch by.
  auto touches = engine::TouchListener::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [](engine::Touch*) { return true; };
  addEventListener(std::move(touches));

  schedule([this](float dt) { goGame(dt); }, "goGame");
  return true;
}

void DefaultLayer::goGame(float) {
  if (getModal()) return;
  if (phase_ == kFirstFrame) {
    phase_ = kConsentCheck;
    // A consent an earlier version stored as a time becomes the notice flag.
    if (context().saved().isConsented()) {
      context().saved().setPassedGDPRNotice();
      context().saved().saveConsentTime(0);
    }
    Helper::setPrivacyAreaUser();
    context().host().prepareInitialize();
  }
  if (phase_ == kConsentCheck) {
    bool regulated = context().saved().isGDPRUser() || context().saved().isUSAUser() ||
                     context().saved().isCCPAUser();
    if (regulated && !context().saved().hasPassedGDPRNotice()) {
      openConsentDialog();
      phase_ = kConsentDialog;
      return;
    }
    phase_ = kStartAds;
  }
  if (phase_ == kStartAds) {
    Helper::updateConsentSDK(true, false);
    context().host().setConsentForCOPPATrue();
    context().host().doInitialize();
    Helper::updateConsentSDK(false, true);
    phase_ = kVersionCheck;
  }
  if (phase_ == kVersionCheck) {
    // The version check starts the music and leads on to the field: in a
    // page it waits, the title showing, for the assets still on their way.
    if (!context().files().allArrived()) return;
    checkVersion();
    return;
  }
  if (phase_ == kLoadAndLeave) loadAndLeave();
}

void DefaultLayer::openConsentDialog() {
  addModal(kConsent, context().text("consent_to_privacy_policy"), "", {context().text("Agree")});
  ModalLayer* dialog = getModal();
  if (!dialog) return;
  engine::Sprite* panel = dialog->getPanel();
  engine::Size panelSize = panel->getContentSize();

  auto box = engine::LayerColor::create({0, 0, 0, 0}, kConsentBoxWidth, kConsentBoxHeight);
  box->setAnchorPoint({0.5f, 1});
  box->setPosition(panelSize.width / 2, panelSize.height);

  auto text =
      Helper::makeLabel(context().text("read_and_consent_to_policy"), 26, engine::Color3B::black(),
                        engine::TextHAlignment::Left, kConsentBoxWidth - 40);
  text->setAnchorPoint({0.5f, 1});
  text->setPosition(kConsentBoxWidth / 2, kConsentBoxHeight - 80);
  box->addChild(std::move(text), 1);

  auto links = engine::Menu::create(context().resources());
  links->setPosition(0, 0);
  if (auto policy =
          makeLink(context(), "privacy_policy", [this](engine::Node* s) { policyCallback(s); })) {
    policy->setPosition(kConsentBoxWidth * 0.25f + 20, 100);
    links->addChild(std::move(policy));
  }
  if (auto disagree =
          makeLink(context(), "Disagree", [this](engine::Node* s) { policyDisagreeCallback(s); })) {
    disagree->setPosition(kConsentBoxWidth * 0.75f, 100);
    links->addChild(std::move(disagree));
  }
  box->addChild(std::move(links), 1);
  panel->addChild(std::move(box), 1);
}

void DefaultLayer::checkVersion() {
  context().sound().playBGM();
  std::string appVersion = context().host().getAppVersion();
  std::string savedVersion = context().saved().getCurrentVersion();
  bool firstLaunch = savedVersion == "-";
  bool ofThisLine =
      context().saved().isSavedByThisLine() ||
      std::find(std::begin(kUnmarkedVersionsOfThisLine), std::end(kUnmarkedVersionsOfThisLine),
                savedVersion) != std::end(kUnmarkedVersionsOfThisLine);
  context().saved().markSavedByThisLine();
  if (firstLaunch) {
    // Two perfumes are developed from the start; everything else keeps its
    // default: no coins, tutorial step 0, an empty field.
    newGame_ = true;
    context().saved().saveFoodLevel(1, 1);
    context().saved().saveFoodLevel(2, 1);
    context().saved().saveFood(1);
  }
  if (appVersion != savedVersion) {
    context().saved().saveCurrentVersion(appVersion);
    if (firstLaunch) {
      phase_ = kLoadAndLeave;
      return;
    }
    if (!onAndroid()) context().saved().saveLastTimeInfo(0);
    if (!ofThisLine && majorVersion(savedVersion) <= kLastOldMajor) {
      if (context().saved().getTutorial() > kOldTutorialKept)
        context().saved().saveTutorial(Helper::kTutorialEnd);
      else
        resetGame();
    }
    addModal(kWhatsNew, context().text("whats_new"),
             context().text(onAndroid() ? "update_info_android" : "update_info_ios"), {"OK"});
    phase_ = kWhatsNewDialog;
    return;
  }
  int review = context().saved().getCurrentReview();
  if (review < 0) {
    phase_ = kLoadAndLeave;
    return;
  }
  context().saved().saveCurrentReview(review < kReviewEvery ? review + 1 : 0);
  if (review < kReviewEvery) {
    phase_ = kLoadAndLeave;
    return;
  }
  addModal(kReview, context().text("Thank_you_for_playing"), context().text("write_review"),
           {context().text("Give_Stars"), context().text("Later"), context().text("no_thank_you")});
  phase_ = kReviewDialog;
}

void DefaultLayer::resetGame() const {
  SavedGame saved = context().saved();
  saved.saveFoodLevel(1, 1);
  saved.saveFoodLevel(2, 1);
  saved.saveFoodLevel(3, 0);
  saved.saveFood(1);
  saved.saveCoin(0);
  for (int slot = 0; slot < Helper::getMaxAppearCharaNum(); ++slot) saved.saveStatusInfo(slot, 0);
  for (int chara : {1, 4}) {
    saved.saveKill(chara, 0);
    saved.saveHave(chara, 0);
  }
  saved.saveLastTimeInfo(0);
  saved.saveTutorial(0);
}

void DefaultLayer::loadSpriteSheets(engine::Resources& resources) {
  engine::SpriteFrameCache& frames = resources.getSpriteFrameCache();
  // A monster's sheet is read when one of its frames is first shown.
  for (int chara = 1; chara <= Helper::getMaxCharaNum(); ++chara)
    frames.addSpriteFramesWhenAsked(ui::format("chara%d.plist", chara),
                                    ui::format("chara%d_", chara));
  frames.addSpriteFramesWithFile("coin_egg.plist");
  frames.addSpriteFramesWithFile("mokumoku.plist");
}

void DefaultLayer::loadAndLeave() {
  phase_ = kLeaving;
  loadSpriteSheets(context().resources());
  context().sound().prepareAllSE();
  Navigator::toField(context());
}

void DefaultLayer::checkModal(float) {
  checkModalChoice();
}

void DefaultLayer::onModalShown() {
  schedule([this](float dt) { checkModal(dt); }, "checkModal");
}

void DefaultLayer::onModalClosed() {
  unschedule("checkModal");
}

void DefaultLayer::onModalChoice(int type, int selected) {
  switch (type) {
    case kConsent:
      context().saved().setPassedGDPRNotice();
      phase_ = kStartAds;
      break;
    case kConsentRequired:
      // Back to the consent dialog: there is no way past it but "Agree".
      phase_ = kConsentCheck;
      break;
    case kWhatsNew:
      phase_ = kLoadAndLeave;
      break;
    case kReview:
      phase_ = kLoadAndLeave;
      if (selected == 0) context().host().toStore(Helper::getAppStoreId());
      if (selected == 2) context().saved().saveCurrentReview(-1);
      break;
    default:
      break;
  }
}

void DefaultLayer::policyCallback(engine::Node*) {
  context().sound().playButton();
  context().host().toWebsite(Helper::getPrivacyPolicyURL());
}

void DefaultLayer::policyDisagreeCallback(engine::Node*) {
  context().sound().playButton();
  closeModalNow();
  addModal(kConsentRequired, context().text("consent_required"),
           context().text("consent_required_to_play"), {"OK"});
}
