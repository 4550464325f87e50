// The new-app notice on its own: when it opens as the field is built, and
// when its once-a-second upkeep opens it later.
#include "FieldTestBase.h"
#include "scenes/field/NewAppNotice.h"

namespace {

class NewAppNoticeTest : public FieldTestBase {
 protected:
  void build(NewAppNotice& notice, bool tutorialDone) {
    notice.build(Helper::context(), layer.get(), {640, 1136}, 0, tutorialDone,
                 [](engine::Node*) {});
  }
  std::unique_ptr<engine::Node> layer = engine::Node::create();
};

struct Later {
  const char* what;
  bool announcedAtBuild;
  bool announcedLater;
  bool modalOpen;
  bool tutorialDone;
  bool opens;
};

TEST_F(NewAppNoticeTest, TheUpkeepOpensItOnlyForAnAppAnnouncedWhileTheFieldWasOpen) {
  const Later cases[] = {
      {"announced while open", false, true, false, true, true},
      {"nothing announced", false, false, false, true, false},
      {"a dialog is up", false, true, true, true, false},
      {"during the tutorial", false, true, false, false, false},
      // Known when the field was built: the build alone decided.
      {"announced before, closed", true, true, false, true, false},
  };
  for (const Later& c : cases) {
    Helper::setCheckNewAppAtStore(c.announcedAtBuild);
    NewAppNotice notice;
    build(notice, c.tutorialDone);
    notice.close();
    Helper::setCheckNewAppAtStore(c.announcedLater);
    notice.upkeep(c.modalOpen, c.tutorialDone);
    EXPECT_EQ(notice.isOpen(), c.opens) << c.what;
    // It asks once per field: a notice held back opens when nothing holds
    // it any more, one shown never again.
    notice.close();
    notice.upkeep(false, true);
    bool heldBack = c.announcedLater && !c.announcedAtBuild && !c.opens;
    EXPECT_EQ(notice.isOpen(), heldBack) << c.what;
  }
}

TEST_F(NewAppNoticeTest, OpensAsTheFieldIsBuiltTheFirstTimeAndThenEveryFifthTime) {
  Helper::setCheckNewAppAtStore(true);
  Helper::saveNewAppName("Sister");
  std::vector<bool> opened;
  for (int i = 0; i < 6; ++i) {
    NewAppNotice notice;
    build(notice, true);
    opened.push_back(notice.isOpen());
  }
  EXPECT_EQ(opened, (std::vector<bool>{true, false, false, false, false, true}));
}

}  // namespace
