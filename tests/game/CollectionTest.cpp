/*
 * Checks the paged monster collection, its cells and arrows, and the ways in and out of it. Tests
 * save kills, owned counts and seen marks through Helper, open a page, and find labels and
 * pictures from CharaLayer::cellPosition plus fixed offsets, so the lookups follow the cells when
 * the grid moves. Saved state links the screens: the page number survives a visit to the detail,
 * and the seen mark written there changes both the number's colour and the field's badge. Because
 * those values also last from one loop round to the next, the tables write them anew each time.
 */
#include <cstdio>
#include <string>

#include "PerfumeTestBase.h"
#include "engine/Sprite.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/collection/CharaLayer.h"
#include "scenes/field/GameLayer.h"
#include "services/SaveKeys.h"

namespace {

// Red marks the number of a monster that was met but whose detail was not opened yet; the other
// numbers are black.
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

class CollectionTest : public PerfumeTestBase {
 protected:
  const engine::Vec2 back{108, kB + 60}, prev{328, kB + 60}, next{530, kB + 60};

  CharaLayer* book() const { return layer<CharaLayer>(); }
  static engine::Vec2 cell(int i) { return CharaLayer::cellPosition(Helper::context(), i); }
  static std::string number(int chara) {
    char no[16];
    std::snprintf(no, sizeof no, "No.%03d", chara);
    return no;
  }
  // The number label above cell i.
  engine::Label* numberAt(int i) const { return labelAt({cell(i).x, cell(i).y + 150}); }
  // The picture shown in cell i: a monster's frame name, or the question mark.
  std::string pictureAt(int i) const {
    // Positions are compared exactly, without a tolerance, so the 22 must match the layer's own
    // offset to the bit. The first sprite there that has a frame wins.
    engine::Vec2 at{cell(i).x, cell(i).y + 22};
    for (auto& child : running()->getChildren())
      if (auto* s = dynamic_cast<engine::Sprite*>(child.get());
          s && s->getPosition().x == at.x && s->getPosition().y == at.y && s->getSpriteFrame())
        return s->getSpriteFrame()->name;
    return "";
  }
  // The count on the field's collection badge; 0 while it is hidden.
  int fieldBadge() const {
    // A missing collection item gives -1, which keeps a lost button apart from a badge that is
    // merely hidden.
    engine::Node* item = find(running(), "collection");
    if (!item) return -1;
    for (auto& child : item->getChildren())
      if (auto* badge = dynamic_cast<engine::Sprite*>(child.get()); badge && badge->isVisible())
        for (auto& c : badge->getChildren())
          if (auto* count = dynamic_cast<engine::Label*>(c.get()))
            return std::stoi(count->getString());
    return 0;
  }
  // Depth first, with the node itself before its children, so the first match in tree order is
  // returned. A null start is allowed and gives null.
  static engine::Node* find(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (auto& child : node->getChildren())
      if (engine::Node* found = find(child.get(), name)) return found;
    return nullptr;
  }
};

TEST_F(CollectionTest, EachPageShowsItsEightMonstersAndOnlyTheArrowsItCanTurn) {
  struct Case {
    int asked, page, first, cells;
    bool hasPrev, hasNext;
    const char* pager;
  };
  // With eight cells a page, page 3 starts at 2 * 8 + 1 = 17 and page 8 at 57. Three cells there
  // make 59 monsters in all.
  for (Case c : {Case{1, 1, 1, 8, false, true, "1 / 8"}, Case{3, 3, 17, 8, true, true, "3 / 8"},
                 Case{8, 8, 57, 3, true, false, "8 / 8"},
                 // A page outside the book shows its nearest page.
                 Case{9, 8, 57, 3, true, false, "8 / 8"}, Case{0, 1, 1, 8, false, true, "1 / 8"}}) {
    SCOPED_TRACE(c.asked);
    open(CharaLayer::sceneWithInt(Helper::context(), c.asked));
    ASSERT_EQ(sceneName(), "CharaLayer");
    EXPECT_EQ(book()->getPage(), c.page);
    // It is the page really shown that gets saved, 8 when 9 was asked for. Slot 2 becomes 2, the
    // value that leads the detail's back button here.
    EXPECT_EQ(Helper::getCharaPage(), c.page);
    EXPECT_EQ(Helper::getLastLayer(2), 2);
    // Runs over all eight cells, so that on the last page the five unused ones are checked to have
    // no number.
    for (int i = 0; i < CharaLayer::kPerPage; ++i) {
      engine::Label* no = numberAt(i);
      if (i < c.cells) {
        ASSERT_NE(no, nullptr) << i;
        EXPECT_EQ(no->getString(), number(c.first + i));
      } else {
        EXPECT_EQ(no, nullptr) << i;
      }
    }
    EXPECT_EQ(label(text("prev")) != nullptr, c.hasPrev);
    EXPECT_EQ(label(text("next")) != nullptr, c.hasNext);
    ASSERT_NE(labelAt({428, kB + 82}), nullptr);
    EXPECT_EQ(labelAt({428, kB + 82})->getString(), c.pager);
    EXPECT_EQ(labelAt({640 - 148, kH - 20})->getString(), text("collection_sign"));
  }
}

TEST_F(CollectionTest, TheArrowsTurnThePagesAndStopAtBothEnds) {
  open(CharaLayer::sceneWithInt(Helper::context(), 1));
  // Page 1 has no previous arrow, so this tap lands on its empty place and must change nothing.
  tapAndSettle(prev);
  EXPECT_EQ(book()->getPage(), 1);
  audio->takeCalls();
  tapAndSettle(next);
  ASSERT_EQ(sceneName(), "CharaLayer");
  EXPECT_EQ(book()->getPage(), 2);
  EXPECT_EQ(buttonSounds(), 1);
  tapAndSettle(prev);
  EXPECT_EQ(book()->getPage(), 1);

  open(CharaLayer::sceneWithInt(Helper::context(), 8));
  audio->takeCalls();
  tapAndSettle(next);
  EXPECT_EQ(book()->getPage(), 8);
  // No sound means the tap met no button, rather than one that was pressed and then refused to
  // turn.
  EXPECT_EQ(buttonSounds(), 0);
  tapAndSettle(prev);
  EXPECT_EQ(book()->getPage(), 7);
}

TEST_F(CollectionTest, MetMonstersWalkAndOpenTheirDetailUnmetOnesAreQuestionMarks) {
  struct Case {
    const char* what;
    int kill, seen, have;
    bool met;
    engine::Color4B colour;
  };
  // A kill is what counts as met: with none, owning three still leaves the question mark, while
  // one kill with nothing owned would be enough. The seen mark affects just the colour.
  for (Case c : {Case{"never met, though owned", 0, 0, 3, false, kBlack},
                 Case{"met, detail never opened", 1, 0, 2, true, kRed},
                 Case{"met and seen", 4, 1, 0, true, kBlack}}) {
    SCOPED_TRACE(c.what);
    // Monster 10 sits in cell 1 of page 2.
    Helper::saveKill(10, c.kill);
    // Opening the detail writes this mark, so each round sets it again instead of inheriting it
    // from the one before.
    Helper::saveFirstForCharaNo(10, c.seen);
    Helper::saveHave(10, c.have);
    open(CharaLayer::sceneWithInt(Helper::context(), 2));
    ASSERT_NE(numberAt(1), nullptr);
    EXPECT_EQ(numberAt(1)->getTextColor(), c.colour);
    EXPECT_EQ(labelAt({cell(1).x, cell(1).y - 118})->getString(), std::to_string(c.have));
    EXPECT_EQ(labelAt({cell(1).x, cell(1).y - 86})->getString(), text("You_have"));
    if (c.met) {
      std::string first = pictureAt(1);
      // rfind with position 0 can match at the start alone, so this tests for a prefix. The rest
      // of the name changes as the monster walks, and ten frames are enough to reach another
      // picture.
      EXPECT_EQ(first.rfind("chara10_", 0), 0u) << first;
      frame(10);
      EXPECT_NE(pictureAt(1), first);
    } else {
      EXPECT_EQ(pictureAt(1), "hatena_l.png");
    }
    audio->takeCalls();
    tapAndSettle(cell(1));
    EXPECT_EQ(buttonSounds(), c.met ? 1 : 0);
    EXPECT_EQ(sceneName(), c.met ? "CharaDetailLayer" : "CharaLayer");
  }
}

TEST_F(CollectionTest, OpeningAMetMonsterMarksItSeenOnTheBookAndTheFieldBadge) {
  // Two monsters are met and unseen, so the badge starts at 2. Monster 12 is in cell 3 of page 2,
  // which begins at 9; opening it leaves monster 1 as the one still counted.
  Helper::saveKill(1, 3);
  Helper::saveKill(12, 1);
  Helper::saveCharaPage(2);
  open(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()));
  frame(2);
  EXPECT_EQ(fieldBadge(), 2);

  engine::Node* item = find(running(), "collection");
  ASSERT_NE(item, nullptr);
  // The item's position is relative to its parent, so it is the parent that converts it to the
  // world point to tap.
  tapAndSettle(item->getParent()->convertToWorldSpace(item->getPosition()));
  ASSERT_EQ(sceneName(), "CharaLayer");
  EXPECT_EQ(book()->getPage(), 2);
  EXPECT_EQ(numberAt(3)->getTextColor(), kRed);
  tapAndSettle(cell(3));
  ASSERT_EQ(sceneName(), "CharaDetailLayer");
  EXPECT_EQ(Helper::getFirstForCharaNo(12), 1);
  EXPECT_EQ(Helper::getFirstForCharaNo(1), 0);

  // Back to the same page, where the number is black now.
  tapAndSettle({159, kB + 60});
  ASSERT_EQ(sceneName(), "CharaLayer");
  EXPECT_EQ(book()->getPage(), 2);
  EXPECT_EQ(numberAt(3)->getTextColor(), kBlack);
  tapAndSettle(back);
  ASSERT_EQ(sceneName(), "GameLayer");
  frame(2);
  EXPECT_EQ(fieldBadge(), 1);
}

TEST_F(CollectionTest, BackGoesToTheFieldWithAnInterstitialOnlyAfterTheTutorial) {
  struct Gate {
    int step;
    bool recentlyShown;
    int expected;
  };
  for (bool byKey : {false, true}) {
    for (Gate g : {Gate{1400, false, 0}, Gate{1500, false, 1}, Gate{1500, true, 0}}) {
      SCOPED_TRACE(testing::Message() << (byKey ? "key" : "button") << " at " << g.step);
      Helper::saveTutorial(g.step);
      // Clears the last showing, because the round that expects an ad may have recorded one that
      // would hold back later rounds.
      store().setIntegerForKey(saved::kLastInterstitial.name, 0);
      if (g.recentlyShown) {
        Helper::interstitialAdShown();
        runtime->advance(179);
      }
      open(CharaLayer::sceneWithInt(Helper::context(), 1));
      forgetHostCalls();
      audio->takeCalls();
      if (byKey)
        pressBack();
      else
        tap(back);
      settle();
      EXPECT_EQ(sceneName(), "GameLayer");
      EXPECT_EQ(buttonSounds(), 1);
      EXPECT_EQ(hostCalls("showInterstitialAd"), g.expected);
    }
  }
}

TEST_F(CollectionTest, IdleTimeBringsTheResumeDialogUnderWhichTheBackKeyWaits) {
  forgetHostCalls();
  open(CharaLayer::sceneWithInt(Helper::context(), 1));
  EXPECT_EQ(hostCalls("showFooterAd"), 1);
  EXPECT_GE(hostCalls("hideBigBannerAd"), 1);
  // At 60 frames a second this is 59 seconds, still without the dialog. The 120 frames that follow
  // make 61, so the limit lies between the two.
  frame(60 * 59);
  EXPECT_FALSE(book()->isResumeDialogShown());
  frame(60 * 2);
  ASSERT_TRUE(book()->isResumeDialogShown());
  EXPECT_EQ(book()->getChildByTag(20000)->getLocalZOrder(), 2020);
  pressBack();
  settle();
  EXPECT_EQ(sceneName(), "CharaLayer");
}

TEST_F(CollectionTest, TheShortCanvasHasNoCoinsAndTheDescriptionAtTheTop) {
  Helper::saveCoin(1234);
  // The layout depends on the canvas height when the scene is built, so the size is set before
  // opening. At 960 the base offset is 0, the description's parent sits at 960 - 86 = 874 and the
  // coin label is left out.
  d->setDesignResolutionSize(640, 960);
  open(CharaLayer::sceneWithInt(Helper::context(), 1));
  ASSERT_EQ(Helper::getBaseY(), 0);
  engine::Label* description = label(text("collection_desc"));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->getParent()->getPositionY(), 960 - 86);
  EXPECT_EQ(description->getPositionX(), 160);
  EXPECT_EQ(label("1,234"), nullptr);

  d->setDesignResolutionSize(640, kH);
  open(CharaLayer::sceneWithInt(Helper::context(), 1));
  // The earlier pointer belongs to the scene that was just replaced, so the label is looked up
  // again.
  description = label(text("collection_desc"));
  EXPECT_EQ(description->getParent()->getPositionY(), kH - (kY + 132));
  EXPECT_EQ(description->getPositionX(), 320);
  EXPECT_NE(label("1,234"), nullptr);
}

}  // namespace
