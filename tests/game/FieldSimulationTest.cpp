// The field's rules on their own: no scene, no sprites, only the store and a
// clock and random numbers the test controls.
#include <deque>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "engine/Runtime.h"
#include "scenes/field/FieldSimulation.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

// Runs the field's rules without a scene, checking them through the slots in memory, the values
// saved by Helper and the events sent to a listener. A test prepares the save, calls start() to
// build and restore the simulation, then drives it with pass(), one call a frame with or without a
// tap, or with callVisitors(). Time and random numbers come from a scripted clock, so each outcome
// can be worked out by hand.
constexpr int64_t kNow = 1700000000;
// Passed as the second argument of callVisitors(); it is not a timestamp like the kNoon of
// FieldTestBase.
constexpr int kNoon = 2;

// A clock that stands still and hands out the random numbers it was given,
// then zeros.
class ScriptedRuntime : public engine::Runtime {
 public:
  int64_t now() override { return now_; }
  // Numbers leave in the order they were scripted. Once they run out, each draw is zero, so draws
  // a test doesn't care about stay predictable.
  uint32_t random() override {
    if (draws_.empty()) return 0;
    uint32_t r = draws_.front();
    draws_.pop_front();
    return r;
  }
  // Replaces whatever is left of an earlier script, so unused numbers do not leak into the next
  // case.
  void script(std::initializer_list<uint32_t> draws) { draws_.assign(draws); }
  int64_t now_ = kNow;

 private:
  std::deque<uint32_t> draws_;
};

// What the rules told the scene, one line an event.
class Recorder : public FieldSimulation::Listener {
 public:
  void lookChanged(int slot, SlotState state) override {
    events.push_back("look " + std::to_string(slot) + " " + name(state));
  }
  void walkEnded(int slot) override { events.push_back("walk ended " + std::to_string(slot)); }
  void flightLanded(int slot, SlotState flight, int balance) override {
    events.push_back("landed " + std::to_string(slot) + " " + name(flight) + " " +
                     std::to_string(balance));
  }
  void stepReached(int step) override { events.push_back("step " + std::to_string(step)); }

  static std::string name(SlotState state) {
    // Indexed by the numeric value of the state, so the order must follow SlotState, and a new
    // state needs its name at the same place.
    static const char* const kNames[] = {"empty", "walking",      "broken",     "puff",
                                         "coin",  "egg",          "cracked",    "hatching",
                                         "child", "child flying", "coin flying"};
    return kNames[static_cast<int>(state)];
  }
  std::vector<std::string> events;
};

class FieldSimulationTest : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    // The one clock of the context: the rules' draws and the saved times.
    auto scripted = std::make_unique<ScriptedRuntime>();
    clock = scripted.get();
    engine::Director::getInstance()->setRuntime(std::move(scripted));
    Helper::saveTutorial(tutorial::kEnd);
    Helper::saveFood(1);
    Helper::saveFoodLevel(1, 1);
    Helper::saveLastTimeInfo(kNow);
  }
  // The rules as the field builds them on a 640 x 1136 canvas.
  FieldSimulation& start() {
    sim = std::make_unique<FieldSimulation>(Helper::context(), 0.0f);
    sim->setListener(&recorder);
    sim->restore();
    return *sim;
  }
  static void saveSlot(int i, int chara, SlotState state, int size = 1) {
    Helper::saveTypeInfo(i, chara);
    Helper::saveStatusInfo(i, static_cast<int>(state));
    Helper::saveBigInfo(i, size);
  }
  void stand(int i, float x, float y) {
    FieldSlot& s = sim->slot(i);
    s.x = s.destX = x;
    s.y = s.destY = y;
  }
  int shown() const {
    int n = 0;
    for (int i = 0; i < FieldSimulation::kSlotCount; ++i) n += sim->slot(i).shown;
    return n;
  }

  ScriptedRuntime* clock = nullptr;
  Recorder recorder;
  // Declared last and so destroyed first, while the clock and the recorder it was given still
  // exist.
  std::unique_ptr<FieldSimulation> sim;
};

TEST_F(FieldSimulationTest, ATapToCoinSessionSavesEveryStateAndCreditsTheCoinOnce) {
  // While the field is being emptied every puff leaves a coin.
  Helper::saveTutorial(tutorial::kCollect);
  Helper::saveCoin(1000);
  saveSlot(0, 2, SlotState::kWalking, 2);
  FieldSimulation& f = start();
  stand(0, 300, 400);
  recorder.events.clear();

  // The tap lands 50 above the slot's own point. The first tap breaks the visitor, and the second
  // makes the puff and counts the kill.
  f.pass(engine::Vec2(300, 450));
  EXPECT_EQ(Helper::getStatusInfo(0), static_cast<int>(SlotState::kBroken));
  f.pass(engine::Vec2(300, 450));
  EXPECT_EQ(Helper::getStatusInfo(0), static_cast<int>(SlotState::kPuff));
  EXPECT_EQ(Helper::getKill(2), 1);
  for (int frame = 0; frame < 31; ++frame) f.pass(std::nullopt);
  EXPECT_EQ(Helper::getStatusInfo(0), static_cast<int>(SlotState::kCoin));
  f.pass(engine::Vec2(300, 450));
  int frames = 0;
  // The limit keeps a coin that never lands from hanging the test; the checks below would then
  // fail.
  while (f.slot(0).shown && frames < 100) {
    f.pass(std::nullopt);
    ++frames;
  }

  // Monster 2 is of rank 2: 50 coins, twice for its size.
  EXPECT_EQ(Helper::getSavedCoin(), 1100);
  EXPECT_EQ(Helper::getStatusInfo(0), static_cast<int>(SlotState::kEmpty));
  EXPECT_EQ(f.slot(0).state, SlotState::kEmpty);
  // The tap on the coin adds no event of its own: the list goes from the coin's look straight to
  // its landing.
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"look 0 broken", "look 0 puff", "look 0 coin",
                                      "landed 0 coin flying 1100"}));
}

// One visit: the perfume's level, the two numbers drawn for it in this order, and the rank and
// size they must give.
struct OddsCase {
  int level;
  uint32_t rankDraw;
  uint32_t sizeDraw;
  int rank;
  int size;
};

TEST_F(FieldSimulationTest, ThePerfumesLevelDrawsRankAndSizeByItsOdds) {
  const OddsCase cases[] = {
      {0, 99, 99, 1, 1}, {1, 99, 99, 1, 1}, {2, 89, 99, 1, 1},   {2, 90, 99, 2, 1},
      {2, 199, 0, 2, 1}, {3, 88, 0, 1, 1},  {3, 89, 0, 2, 1},    {3, 98, 0, 2, 1},
      {3, 99, 0, 3, 1},  {4, 81, 0, 1, 1},  {4, 82, 0, 2, 1},    {4, 97, 0, 3, 1},
      {5, 74, 0, 1, 1},  {5, 95, 99, 3, 1}, {6, 75, 88, 2, 1},   {6, 94, 89, 2, 2},
      {6, 95, 98, 3, 2}, {6, 0, 99, 1, 3},  {6, 100, 199, 1, 3},
  };
  for (const OddsCase& c : cases) {
    Helper::saveStatusInfo(0, static_cast<int>(SlotState::kEmpty));
    Helper::saveFoodLevel(1, c.level);
    Helper::saveLastTimeInfo(kNow - 11);
    FieldSimulation& f = start();
    clock->script({c.rankDraw, c.sizeDraw});
    f.callVisitors(0, kNoon);
    // Perfume 1 brings monster 1, 2 or 3, whose rank is its number.
    EXPECT_EQ(f.slot(0).chara, c.rank) << "level " << c.level << " draw " << c.rankDraw;
    EXPECT_EQ(f.slot(0).rank, c.rank) << "level " << c.level << " draw " << c.rankDraw;
    EXPECT_EQ(f.slot(0).size, c.size) << "level " << c.level << " draw " << c.sizeDraw;
    EXPECT_EQ(Helper::getBigInfo(0), c.size);
  }
}

TEST_F(FieldSimulationTest, TimeAwayFillsTheFreeSlotsAndOnlyTheLastOneWalksIn) {
  for (int i = 0; i < 3; ++i) saveSlot(i, 1, SlotState::kWalking);
  Helper::saveLastTimeInfo(kNow - 86400);
  FieldSimulation& f = start();
  f.callVisitors(3, kNoon);

  EXPECT_EQ(shown(), 15);
  for (int i = 3; i < 14; ++i) {
    EXPECT_GE(f.slot(i).x, 60) << i;
    EXPECT_LT(f.slot(i).x, 580) << i;
    EXPECT_EQ(Helper::getStatusInfo(i), static_cast<int>(SlotState::kWalking)) << i;
  }
  // The random numbers are all zero: the last one comes from the left.
  EXPECT_LE(f.slot(14).x, -60);
  EXPECT_EQ(Helper::getLastTimeInfo(), kNow);

  // A full field calls nobody, however long ago the last visit was.
  clock->now_ += 86400;
  f.callVisitors(15, kNoon);
  EXPECT_EQ(Helper::getLastTimeInfo(), kNow);
}

// The saved last visit is read against the clock the calls count on: a day
// on, a visit 35 s ago owes three visitors, not the whole field a second
// clock still standing at the old day would make of it.
TEST_F(FieldSimulationTest, TimeAwayIsCountedOnTheOneClockOfTheContext) {
  clock->now_ = kNow + 86400;
  Helper::saveLastTimeInfo(kNow + 86400 - 35);
  FieldSimulation& f = start();
  EXPECT_EQ(f.callVisitors(0, kNoon), 3);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(Helper::getLastTimeInfo(), kNow + 86400);
}

TEST_F(FieldSimulationTest, TheEggLessonsFirstEndingPuffLeavesAnEggAndTheNextACoin) {
  Helper::saveTutorial(tutorial::kBreak);
  saveSlot(0, 1, SlotState::kBroken);
  saveSlot(1, 1, SlotState::kBroken);
  FieldSimulation& f = start();
  // Standing 200 apart, each visitor can be tapped without touching the other.
  stand(0, 200, 400);
  stand(1, 400, 400);
  f.pass(engine::Vec2(200, 450));
  EXPECT_EQ(Helper::getTutorial(), tutorial::kFirstEgg);
  f.pass(engine::Vec2(400, 450));
  // Only the first puff moves the lesson on.
  EXPECT_EQ(Helper::getTutorial(), tutorial::kFirstEgg);
  recorder.events.clear();

  // Covers both puffs, although the second began one pass later than the first.
  for (int frame = 0; frame < 32; ++frame) f.pass(std::nullopt);

  EXPECT_EQ(f.slot(0).state, SlotState::kEgg);
  EXPECT_EQ(f.slot(1).state, SlotState::kCoin);
  EXPECT_EQ(Helper::getTutorial(), tutorial::kCollect);
  // The step is saved before the egg is shown, and the second puff ends under the new step, which
  // gives it a coin.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"step 400", "look 0 egg", "look 1 coin"}));
}

TEST_F(FieldSimulationTest, OnePuffInFourLeavesAnEggByTheDrawsLowTwoBits) {
  struct Case {
    uint32_t draw;
    SlotState left;
  };
  for (Case c :
       {Case{0, SlotState::kEgg}, Case{1, SlotState::kCoin}, Case{2, SlotState::kCoin},
        Case{3, SlotState::kCoin}, Case{4, SlotState::kEgg}, Case{0xfffffffe, SlotState::kCoin}}) {
    saveSlot(0, 1, SlotState::kPuff);
    FieldSimulation& f = start();
    stand(0, 200, 400);
    clock->script({c.draw});
    for (int frame = 0; frame < 32; ++frame) f.pass(std::nullopt);
    EXPECT_EQ(f.slot(0).state, c.left) << "draw " << c.draw;
  }
}

TEST_F(FieldSimulationTest, WhenNoMonsterOfTheRankVisitsThenThePerfumesLastOneComes) {
  // Perfume 7 brings monsters 19 (mornings and noons), 20 (evenings and
  // nights), 21 and 22: a rank-1 visitor at noon is 19, and in a day-part
  // nobody visits in it is the last of the four.
  Helper::saveFood(7);
  Helper::saveFoodLevel(7, 1);
  struct Case {
    int dayPart;
    int chara;
  };
  for (Case c : {Case{kNoon, 19}, Case{4, 20}, Case{0, 22}, Case{5, 22}}) {
    Helper::saveStatusInfo(0, static_cast<int>(SlotState::kEmpty));
    Helper::saveLastTimeInfo(kNow - 11);
    FieldSimulation& f = start();
    clock->script({0, 0});
    ASSERT_EQ(f.callVisitors(0, c.dayPart), 1);
    EXPECT_EQ(f.slot(0).chara, c.chara) << "day-part " << c.dayPart;
  }
}

TEST_F(FieldSimulationTest, NobodyIsCalledWhileAnEggAnEmptyFieldOrThePerfumeScreensAreTaught) {
  struct Case {
    int step;
    bool calls;
  };
  for (Case c : {Case{tutorial::kWelcome, true}, Case{tutorial::kBreak, true},
                 Case{tutorial::kFirstEgg, false}, Case{tutorial::kCollect, false},
                 Case{tutorial::kSetPerfume, false}, Case{tutorial::kPerfumeSet, true},
                 Case{tutorial::kBreakAgain, true}, Case{tutorial::kSecondEgg, false},
                 Case{tutorial::kCollectAgain, false}, Case{tutorial::kLevelUp, false},
                 Case{tutorial::kBackToList, false}, Case{tutorial::kDevelop, false},
                 Case{tutorial::kSetNewPerfume, true}, Case{tutorial::kEnd, true}}) {
    Helper::saveTutorial(c.step);
    Helper::saveStatusInfo(0, static_cast<int>(SlotState::kEmpty));
    Helper::saveLastTimeInfo(kNow - 11);
    FieldSimulation& f = start();
    EXPECT_EQ(f.callVisitors(0, kNoon), c.calls ? 1 : 0) << "step " << c.step;
    EXPECT_EQ(f.slot(0).shown, c.calls) << "step " << c.step;
  }
}

}  // namespace
