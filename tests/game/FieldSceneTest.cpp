// The field as it is built: widgets, badges and the slots restored from the save.
#include <string>

#include "FieldTestBase.h"
#include "engine/LayerColor.h"
#include "services/LocalizedString.h"

namespace {

// Writes a save through Helper, builds the real field scene from it and inspects the resulting
// nodes, sprites, sounds and host calls. What a test saves must be in place before build(),
// because the field reads it while it is being set up. Tests then either check the tree at once or
// run frame() to let the restored slots act. Nodes are looked up by name below the field, so each
// build() makes pointers from the previous scene stale.
class FieldSceneTest : public FieldTestBase {};

// The name is the only trace of which picture is shown, so tests compare it instead of pixels. The
// sprite must already have a frame.
std::string frameOf(const CharaSprite* c) {
  return c->getSpriteFrame()->name;
}

TEST_F(FieldSceneTest, AFreshSaveGivesFifteenHiddenSlots) {
  GameLayer* g = build();
  frame();
  for (int i = 0; i < GameLayer::kSlotCount; ++i) {
    ASSERT_NE(g->getSlot(i), nullptr);
    EXPECT_FALSE(g->getSlot(i)->isVisible()) << i;
    EXPECT_EQ(g->getSlot(i)->getParent(), g);
  }
  EXPECT_EQ(g->getName(), "GameLayer");
}

struct Placed {
  const char* name;
  float x, y;  // canvas point of the node's anchor
  int z;       // local z, or -1000 when it is not a direct child of the field
};

TEST_F(FieldSceneTest, WidgetsSitWhereTheFieldPutsThem) {
  build();
  const Placed cases[] = {
      {"curtain", 0, 1136, 501},
      {"please_wait", 0, 306, 500},
      {"arrow", 70, 230, 505},
      {"movie_offer", 690, 370, 1001},
      {"newapp_notice", 320, 288, 2000},
      {"change_perfume", 64, 90, -1000},
      {"develop_perfume", 192, 90, -1000},
      {"collection", 320, 90, -1000},
      {"play", 448, 90, -1000},
      {"setting", 576, 90, -1000},
      {"recommend", 282, 160, -1000},
      {"series", 400, 160, -1000},
      {"mini_share", 518, 160, -1000},
      {"camera", 2, 1094, -1000},
      {"clock", 10, 1116, -1000},
      {"coin_label", 161, 198, -1000},
  };
  for (const Placed& c : cases) {
    engine::Node* n = named(c.name);
    ASSERT_NE(n, nullptr) << c.name;
    // A position is relative to the parent, so converting through the parent lets nested widgets
    // share one table of canvas points with direct children of the field.
    engine::Vec2 at = n->getParent()->convertToWorldSpace(n->getPosition());
    EXPECT_FLOAT_EQ(at.x, c.x) << c.name;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.name;
    if (c.z != -1000) {
      EXPECT_EQ(n->getParent(), field()) << c.name;
      EXPECT_EQ(n->getLocalZOrder(), c.z) << c.name;
    }
  }
  EXPECT_EQ(named("camera")->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(named("recommend")->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(named("curtain")->getContentSize(), engine::Size(640, 100));
  // The perfume hangs from the top edge on its board.
  engine::Node* holder = named("food_holder");
  // Two parents up is the curtain: the board lies between them, and the position checked next is
  // relative to that board.
  EXPECT_EQ(holder->getParent()->getParent(), named("curtain"));
  EXPECT_EQ(holder->getPosition(), engine::Vec2(94, 50));
}

TEST_F(FieldSceneTest, BeforeTheTutorialEndsThereIsNoMiniMenuCameraOrNotice) {
  Helper::saveTutorial(1000);
  Helper::setCheckNewAppAtStore(true);
  build();
  frame();
  // The mini menu is not built at all at this step, while the camera and the notice exist and are
  // merely hidden. That is why the first two checks expect null and the next two ask for
  // visibility.
  EXPECT_EQ(named("recommend"), nullptr);
  EXPECT_EQ(named("mini_share"), nullptr);
  EXPECT_FALSE(named("camera")->isVisible());
  EXPECT_FALSE(named("newapp_notice")->isVisible());
  // Two more seconds of frames show that the notice does not appear later either.
  frame(120);
  EXPECT_FALSE(named("newapp_notice")->isVisible());
}

TEST_F(FieldSceneTest, TheClockLineShowsTimeAndDayPart) {
  runtime->setNow(kMidnight + 7 * 3600 + 5 * 60);
  // The base fixture saved noon as the last visit. Moving it to 07:05 keeps the time away at zero
  // instead of almost five hours negative.
  Helper::saveLastTimeInfo(runtime->now());
  build();
  // No frame has run yet, so the text must already be filled in by the build.
  EXPECT_EQ(static_cast<engine::Label*>(named("clock"))->getString(), "Time 07:05 Morning");
}

TEST_F(FieldSceneTest, ThePleaseWaitTextDependsOnHowManyMonstersThePerfumeDraws) {
  struct Case {
    int food;
    const char* key;
    engine::Color4B color;
  };
  // Each round builds a new field over the old one, and the label is fetched again from the new
  // tree.
  for (Case c :
       {Case{1, "please_wait1", {0, 0, 0, 255}}, Case{7, "please_wait2", {255, 0, 0, 255}}}) {
    Helper::saveFood(c.food);
    build();
    auto* label = static_cast<engine::Label*>(named("please_wait")->getChildren()[0].get());
    EXPECT_EQ(label->getString(), LocalizedString(c.key, "")) << c.food;
    EXPECT_EQ(label->getTextColor(), c.color) << c.food;
  }
}

TEST_F(FieldSceneTest, BadgesCountWhatCanBeDevelopedAndWhatIsNewInTheBook) {
  Helper::saveCoin(300);  // levels perfumes 1 and 2 up
  // The book's badge counts kinds, not kills: 4 and 5 are new and 6 has been looked at, so it
  // reads 2 although six kills are saved.
  Helper::saveKill(4, 1);
  Helper::saveKill(5, 2);
  Helper::saveKill(6, 3);
  Helper::saveFirstForCharaNo(6, 1);  // already looked at
  build();
  // A badge has no name of its own, so it is recognised as the unnamed child at z 2. The answer is
  // null when the item has none; the item itself must exist.
  auto badge = [&](const char* item) {
    for (auto& c : named(item)->getChildren())
      if (c->getName().empty() && c->getLocalZOrder() == 2) return c.get();
    return static_cast<engine::Node*>(nullptr);
  };
  engine::Node* develop = badge("develop_perfume");
  engine::Node* collection = badge("collection");
  ASSERT_NE(develop, nullptr);
  ASSERT_NE(collection, nullptr);
  EXPECT_TRUE(develop->isVisible());
  EXPECT_EQ(static_cast<engine::Label*>(develop->getChildren()[0].get())->getString(), "2");
  EXPECT_TRUE(collection->isVisible());
  EXPECT_EQ(static_cast<engine::Label*>(collection->getChildren()[0].get())->getString(), "2");
  // The sister apps' bonus is still to be had for every one of them.
  engine::Node* play = badge("play");
  // The expected visibility is computed from the same save, so the check holds whether or not a
  // bonus is left.
  EXPECT_EQ(play->isVisible(), Helper::howManyCanGetBounus() > 0);
  // This button carries no badge node at all, which is different from having a hidden one.
  EXPECT_FALSE(badge("change_perfume"));
}

// One saved slot and what it must look like. The scale is that of the inner picture, not of the
// slot that holds it.
struct Restored {
  int status;
  int chara;
  const char* frame;  // the picture shown after one frame (prefix)
  float scale;
};

TEST_F(FieldSceneTest, EverySavedStatusComesBackInItsState) {
  const Restored cases[] = {
      {1, 22, "chara22_", 1},
      {2, 22, "chara22_broken.png", 1},
      {3, 22, "mokumoku_", 1},
      {4, 5, "coin2_", 1},
      {5, 9, "egg3_", 1},
      {6, 8, "egg2_broken.png", 1},
      {7, 1, "mokumoku_", 1},
      {8, 22, "chara22_3.png", 0.5f},
      {9, 22, "chara22_3.png", 0.5f},
      {10, 9, "coin3_0.png", 1},
  };
  // The row index is also the slot number. Only kind, status and size are saved, so the build has
  // to choose a new position for each slot.
  for (int i = 0; i < 10; ++i) saveSlot(i, cases[i].chara, cases[i].status, 2);
  GameLayer* g = build();
  for (int i = 0; i < 10; ++i) {
    engine::Sprite* s = g->getSlot(i);
    EXPECT_TRUE(s->isVisible()) << i;
    // The saved size scales the slot, and the picture inside has a scale of its own. A child of
    // size 2 is therefore drawn at 2 * 0.5 = 1 times its picture.
    EXPECT_FLOAT_EQ(s->getScale(), 2) << i;
    // Somewhere inside the field.
    EXPECT_GE(s->getPositionX(), 60) << i;
    EXPECT_LE(s->getPositionX(), 579) << i;
    EXPECT_GE(s->getPositionY(), 240) << i;
    EXPECT_LE(s->getPositionY(), 699) << i;
  }
  frame();
  for (int i = 0; i < 10; ++i) {
    const Restored& c = cases[i];
    CharaSprite* v = chara(i);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It leaves the number of an animation frame open.
    EXPECT_EQ(frameOf(v).rfind(c.frame, 0), 0u) << c.status << " shows " << frameOf(v);
    EXPECT_FLOAT_EQ(v->getScale(), c.scale) << c.status;
    EXPECT_EQ(v->getCharaNo(), c.chara);
    EXPECT_EQ(v->getRank(), Helper::getCharaInfo(c.chara).rank);
  }
}

TEST_F(FieldSceneTest, ARestoredPuffRunsItsThirtyOneFramesThenLeavesACoinOrAnEgg) {
  saveSlot(0, 4, 3);
  build();
  // The puff is still there after 31 frames, and the next one ends it. The two calls to frame()
  // pin that border from both sides.
  frame(31);
  EXPECT_EQ(chara(0)->getStatus(), 3);
  frame();
  int status = chara(0)->getStatus();
  // Outside the lessons either result is allowed, so the test accepts both and then checks that
  // the save agrees with the one shown.
  EXPECT_TRUE(status == 4 || status == 5) << status;
  EXPECT_EQ(Helper::getStatusInfo(0), status);
  // The break was counted before the game was left; the puff does not count it again.
  EXPECT_EQ(Helper::getKill(4), 0);
}

TEST_F(FieldSceneTest, RestoredFlightsFlyOnFromTheirNewPlace) {
  saveSlot(0, 9, 10, 2);  // a rank-3 coin of size 2
  saveSlot(1, 8, 9, 3);   // a size-3 child
  Helper::saveHave(8, 4);
  build();
  // Two seconds are enough for both flights to land. The coin adds 100 * 2 = 200, and the child
  // adds its size to the four already owned: 4 + 3 = 7.
  frame(120);
  EXPECT_FALSE(field()->getSlot(0)->isVisible());
  EXPECT_FALSE(field()->getSlot(1)->isVisible());
  EXPECT_EQ(Helper::getSavedCoin(), 200);
  EXPECT_EQ(Helper::getHave(8), 7);
  // Landing must also empty the saved slots, or the next build would find the flights there again.
  EXPECT_EQ(Helper::getStatusInfo(0), 0);
  EXPECT_EQ(Helper::getStatusInfo(1), 0);
  EXPECT_EQ(static_cast<engine::Label*>(named("coin_label"))->getString(), "200");
  EXPECT_EQ(plays("coin"), 1);
  EXPECT_EQ(plays("child"), 1);
}

TEST_F(FieldSceneTest, TheFieldStartsItsMusicAndAds) {
  build();
  // Exactly one call each: a missing request and a repeated one both fail.
  for (const char* call : {"showFooterAd", "hideRectangleAd", "retryLoadFooterAd",
                           "retryLoadRewardAd", "retryLoadBigBannerAd"})
    EXPECT_EQ(hostCalls(call), 1) << call;
  EXPECT_EQ(plays("bgm"), 1);
}

TEST_F(FieldSceneTest, TheHangingPerfumeStaysOnItsBoardOnEveryScreenHeight) {
  // The board hangs 176 units higher on the short screen; on every height the
  // holder and the perfume on it lie inside the board's picture.
  for (float height : {960.f, 1136.f, 1252.f}) {
    SCOPED_TRACE(height);
    // The height has to be set before the build, since the widgets are placed while the field is
    // being built.
    d->setDesignResolutionSize(640, height);
    build();
    engine::Node* holder = named("food_holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->getChildren().empty());
    // Maps the node's own rectangle through all its parents to canvas coordinates, so that boxes
    // from different levels of the tree can be compared.
    auto box = [](const engine::Node* n) {
      engine::Size s = n->getContentSize();
      return n->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height));
    };
    engine::Rect board = box(holder->getParent());
    // The holder and the perfume are checked separately, because a child may reach beyond its
    // parent's box.
    for (const engine::Node* n : {holder, holder->getChildren().front().get()}) {
      engine::Rect r = box(n);
      EXPECT_GE(r.minY(), board.minY());
      EXPECT_LE(r.maxY(), board.maxY());
      EXPECT_GE(r.minX(), board.minX());
      EXPECT_LE(r.maxX(), board.maxX());
    }
  }
}

}  // namespace
