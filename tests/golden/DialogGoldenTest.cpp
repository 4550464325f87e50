#include "GameGoldenTest.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/InterstitialLayer.h"
#include "ui/ModalHostLayer.h"
#include "ui/ModalLayer.h"

namespace {

class DialogGoldenTest : public GameGoldenTest {
 protected:
  void SetUp() override {
    GameGoldenTest::SetUp();
    ASSERT_TRUE(stageGame());
    auto scene = engine::Scene::create(engine::Director::getInstance()->getResources());
    layer = scene->addChild(std::make_unique<ModalHostLayer>(Helper::context()));
    open(std::move(scene));
    // A plain screen to dim: the noon sky over the first ground.
    engine::Sprite* sky = layer->addChild(
        engine::Sprite::create(engine::Director::getInstance()->getResources(), "sky2.png"));
    sky->setAnchorPoint({0, 1});
    sky->setPosition(0, 1136);
    engine::Sprite* ground = layer->addChild(
        engine::Sprite::create(engine::Director::getInstance()->getResources(), "ground1.png"));
    ground->setAnchorPoint({0, 0});
    ground->setPosition(0, 0);
  }
  static const char* text(const char* key) { return LocalizedString(key, ""); }

  ModalHostLayer* layer = nullptr;
};

}  // namespace

// The review question with its three buttons, fully popped in: the screen
// dimmed behind the panel, the title at the top, the message wrapped and
// left-aligned in its box, the buttons at a sixth, a half and five sixths
// of the panel with their captions on them.
TEST_F(DialogGoldenTest, AThreeButtonDialogSitsPoppedInOverTheDimmedScreen) {
  layer->addModal(5, text("Thank_you_for_playing"), text("write_review"),
                  {text("Give_Stars"), text("Later"), text("no_thank_you")});
  ASSERT_NE(layer->getModal(), nullptr);
  while (!layer->getModal()->isEnabled()) frames(1);
  expectFrameMatches("modal_three_buttons");
}

// The resume dialog (one button) and the exit dialog (quit and back) cover
// the screen in black: the game's own banner and name at the bottom, the
// buttons in a row halfway up, where the host draws its rectangle ad above.
TEST_F(DialogGoldenTest, TheResumeAndExitDialogsCoverTheScreen) {
  const struct {
    int form;
    const char* picture;
  } dialogs[] = {{0, "dialog_resume"}, {1, "dialog_exit"}};
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.picture);
    engine::Node* shown = layer->addChild(InterstitialLayer::create(Helper::context(), dialog.form),
                                          InterstitialLayer::kZOrder, InterstitialLayer::kTag);
    frames(1);
    expectFrameMatches(dialog.picture);
    shown->removeFromParent();
  }
}
