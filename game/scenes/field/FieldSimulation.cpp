// The field's rules: how a visitor goes from walk to coin or child, where
// the flights go, what a call brings by the perfume's level, and what the
// tutorial's breaking lessons change. Every slot change is saved in the
// frame it happens.
#include "scenes/field/FieldSimulation.h"

#include <algorithm>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

// Where coins and children fly: over the coin frame and to the centre of the
// "collection" button. A flight lands inside the square of this half-width.
constexpr float kCoinTargetX = 100;
constexpr float kCoinTargetDy = 140;
constexpr float kChildTargetX = 320;
constexpr float kChildTargetDy = 90;
constexpr double kFlightFraction = 0.1;
constexpr double kLandingHalf = 30;
// Frames a visitor rests at its destination, and a puff lasts.
constexpr int kRestFrames = 31;
constexpr float kWalkStep = 2;
// A tap counts only on visitors inside the field's edges.
constexpr float kTapLeft = 58;
constexpr float kTapRight = 582;
constexpr float kTapHalfWidth = 64;
constexpr float kTapHeight = 200;
constexpr int kMaxKills = 99999;
constexpr int kMaxHave = 999;

// Out of a draw of 0..99: below `two` a 1, below `three` a 2, else a 3.
struct Odds {
  uint32_t two;
  uint32_t three;
};
struct LevelOdds {
  Odds rank;
  Odds size;
};
constexpr Odds kAlwaysOne = {100, 100};
// By the perfume's level 0..6; any other level draws like level 0.
constexpr LevelOdds kOddsByLevel[] = {
    {kAlwaysOne, kAlwaysOne}, {kAlwaysOne, kAlwaysOne}, {{90, 100}, kAlwaysOne},
    {{89, 99}, kAlwaysOne},   {{82, 97}, kAlwaysOne},   {{75, 95}, kAlwaysOne},
    {{75, 95}, {89, 99}},
};

int pick(Odds odds, uint32_t draw) {
  return draw < odds.two ? 1 : draw < odds.three ? 2 : 3;
}

// A coin's worth by its rank 1..3; anything else counts as rank 1.
constexpr int kCoinByRank[] = {10, 10, 50, 100};

int coinValue(int rank) {
  return rank >= 1 && rank <= 3 ? kCoinByRank[rank] : kCoinByRank[1];
}

// The states whose look restarts the frame count.
bool countsFrames(SlotState state) {
  switch (state) {
    case SlotState::kWalking:
    case SlotState::kPuff:
    case SlotState::kCoin:
    case SlotState::kEgg:
    case SlotState::kHatching:
      return true;
    default:
      return false;
  }
}

// One step of a walk along one axis, landing on the destination rather than
// passing it.
float stepTowards(float from, float to) {
  return to - from >= 0 ? std::min(from + kWalkStep, to) : std::max(from - kWalkStep, to);
}

// The lessons in which nobody is called: an egg or an empty field is being
// taught, or the player is on the perfume screens.
bool noCallStep(int step) {
  switch (step) {
    case tutorial::kFirstEgg:
    case tutorial::kCollect:
    case tutorial::kSetPerfume:
    case tutorial::kSecondEgg:
    case tutorial::kCollectAgain:
    case tutorial::kLevelUp:
    case tutorial::kBackToList:
    case tutorial::kDevelop:
      return true;
    default:
      return false;
  }
}

}  // namespace

FieldSimulation::FieldSimulation(const GameContext& context, float bottomBlank)
    : context_(context),
      bottomBlank_(bottomBlank),
      base_(static_cast<int>(bottomBlank) + 240),
      band_(std::max(460 - static_cast<int>(bottomBlank), 10)),
      step_(context_.saved().getTutorial()),
      food_(context_.saved().getFood()),
      foodLevel_(context_.saved().getFoodLevel(food_)) {}

void FieldSimulation::restore() {
  for (int i = 0; i < kSlotCount; ++i) {
    FieldSlot& s = slot(i);
    setInnerPos(s);
    setDestPos(s);
    s.frameCount = 0;
    s.chara = context_.saved().getTypeInfo(i);
    s.state = static_cast<SlotState>(context_.saved().getStatusInfo(i));
    s.size = context_.saved().getBigInfo(i);
    s.rank = Helper::getCharaInfo(s.chara).rank;
    s.shown = s.state != SlotState::kEmpty;
    if (!s.shown) continue;
    // A child or a coin in flight flies on from its new place.
    if (s.state == SlotState::kChildFlying || s.state == SlotState::kCoinFlying) {
      if (listener_) listener_->lookChanged(i, s.state);
    } else {
      enter(i, s.state);
    }
  }
  lastSpawn_ = context_.saved().getLastTimeInfo();
}

void FieldSimulation::reloadLastVisit() {
  lastSpawn_ = context_.saved().getLastTimeInfo();
}

void FieldSimulation::saveStep(int step) {
  step_ = step;
  context_.saved().saveTutorial(step);
}

void FieldSimulation::advanceStep(int step) {
  saveStep(step);
  if (listener_) listener_->stepReached(step);
}

void FieldSimulation::enter(int i, SlotState state) {
  FieldSlot& s = slot(i);
  if (listener_) listener_->lookChanged(i, state);
  s.state = state;
  if (countsFrames(state)) s.frameCount = 0;
  if (state != SlotState::kPuff) return;
  if (step_ == tutorial::kBreak)
    advanceStep(tutorial::kFirstEgg);
  else if (step_ == tutorial::kBreakAgain)
    advanceStep(tutorial::kSecondEgg);
}

int FieldSimulation::pass(std::optional<engine::Vec2> tap) {
  // The frame's changes, each credit with the slot change that earned it,
  // are saved in one commit.
  engine::KeyValueStore::Batch batch(context_.store());
  int occupied = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    FieldSlot& s = slot(i);
    if (!s.shown) continue;
    SlotState before = s.state;
    ++occupied;
    if (tap && kTapLeft < s.x && s.x < kTapRight) {
      auto size = static_cast<float>(s.size);
      if (tap->x >= s.x - kTapHalfWidth * size && tap->x <= s.x + kTapHalfWidth * size &&
          tap->y >= s.y && tap->y <= s.y + kTapHeight * size) {
        // The first slot under the finger takes the touch, whatever it does with it.
        tap.reset();
        tapSlot(i);
      }
    }
    if (s.frameCount >= kRestFrames) endRest(i);
    moveSlot(i);
    if (s.state != before) context_.saved().saveStatusInfo(i, static_cast<int>(s.state));
  }
  return occupied;
}

bool FieldSimulation::takesTap(SlotState state) {
  switch (state) {
    case SlotState::kWalking:
    case SlotState::kBroken:
    case SlotState::kCoin:
    case SlotState::kEgg:
    case SlotState::kCrackedEgg:
    case SlotState::kChild:
      return true;
    default:
      return false;
  }
}

void FieldSimulation::tapSlot(int i) {
  FieldSlot& s = slot(i);
  switch (s.state) {
    case SlotState::kWalking:
      enter(i, SlotState::kBroken);
      break;
    case SlotState::kBroken:
      enter(i, SlotState::kPuff);
      countUpKill(s.chara);
      break;
    case SlotState::kCoin:
      s.state = SlotState::kCoinFlying;
      break;
    case SlotState::kEgg:
      enter(i, SlotState::kCrackedEgg);
      break;
    case SlotState::kCrackedEgg:
      enter(i, SlotState::kHatching);
      break;
    case SlotState::kChild:
      s.state = SlotState::kChildFlying;
      break;
    default:
      break;
  }
}

void FieldSimulation::endRest(int i) {
  FieldSlot& s = slot(i);
  switch (s.state) {
    case SlotState::kHatching:
      enter(i, SlotState::kChild);
      break;
    case SlotState::kPuff:
      if (step_ == tutorial::kFirstEgg || step_ == tutorial::kSecondEgg) {
        // The lesson's first puff always leaves an egg.
        advanceStep(step_ == tutorial::kFirstEgg ? tutorial::kCollect : tutorial::kCollectAgain);
        enter(i, SlotState::kEgg);
      } else if (step_ == tutorial::kCollect || step_ == tutorial::kCollectAgain) {
        enter(i, SlotState::kCoin);
      } else if ((context_.runtime().random() & 3u) == 0) {
        // One puff in four leaves an egg.
        enter(i, SlotState::kEgg);
      } else {
        enter(i, SlotState::kCoin);
      }
      break;
    case SlotState::kWalking:
      setDestPos(s);
      enter(i, SlotState::kWalking);
      break;
    default:
      break;
  }
}

void FieldSimulation::moveSlot(int i) {
  FieldSlot& s = slot(i);
  switch (s.state) {
    case SlotState::kWalking: {
      s.facingLeft = s.destX - s.x < 0;
      float nx = stepTowards(s.x, s.destX);
      float ny = stepTowards(s.y, s.destY);
      if (nx == s.destX && ny == s.destY) {
        // Arrived: the walk stops and the rest begins.
        if (s.frameCount == 0 && listener_) listener_->walkEnded(i);
        ++s.frameCount;
      }
      s.x = nx;
      s.y = ny;
      break;
    }
    case SlotState::kPuff:
    case SlotState::kHatching:
      ++s.frameCount;
      break;
    case SlotState::kChildFlying:
    case SlotState::kCoinFlying: {
      SlotState flight = s.state;
      bool child = flight == SlotState::kChildFlying;
      double tx = child ? kChildTargetX : kCoinTargetX;
      double ty = bottomBlank_ + (child ? kChildTargetDy : kCoinTargetDy);
      s.x = static_cast<float>(s.x + (tx - s.x) * kFlightFraction);
      s.y = static_cast<float>(s.y + (ty - s.y) * kFlightFraction);
      if (tx - kLandingHalf < s.x && s.x < tx + kLandingHalf && ty - kLandingHalf < s.y &&
          s.y < ty + kLandingHalf) {
        s.shown = false;
        int balance = 0;
        if (child)
          countUpHave(s.chara, s.size);
        else
          balance = context_.saved().addCoin(coinValue(s.rank) * s.size);
        s.state = SlotState::kEmpty;
        if (listener_) listener_->flightLanded(i, flight, balance);
      }
      break;
    }
    default:
      break;
  }
}

int FieldSimulation::callVisitors(int occupied, int dayPart) {
  int free = kSlotCount - occupied;
  int64_t now = context_.runtime().now();
  auto secs = static_cast<int64_t>(engine::Runtime::timeDifference(now, lastSpawn_));
  if (secs <= kSpawnInterval || noCallStep(step_) || free <= 0) return 0;
  // Every interval that passed, the time away included, owes one visitor.
  int64_t owed = secs / kSpawnInterval;
  // The visitors' monsters, states and sizes and the time they came, in one commit.
  engine::KeyValueStore::Batch batch(context_.store());
  int called = 0;
  for (int j = 0; j < kSlotCount; ++j) {
    FieldSlot& s = slot(j);
    if (s.shown) continue;
    int rank = 1, size = 1;
    drawRankAndSize(rank, size);
    int type = chooseChara(rank, dayPart);
    int oldType = s.chara, oldSize = s.size;
    SlotState oldState = s.state;
    s.chara = type;
    s.size = size;
    s.rank = Helper::getCharaInfo(type).rank;
    // The last owed visitor walks in; the others came while the game was closed.
    bool live = free < 2 || owed < 2;
    if (live)
      setOuterPos(s);
    else
      setInnerPos(s);
    setDestPos(s);
    enter(j, SlotState::kWalking);
    s.shown = true;
    // The first lessons fill the field at once, whatever the clock says.
    if (live && step_ != tutorial::kWelcome && step_ != tutorial::kBreak) {
      lastSpawn_ = now;
      context_.saved().saveLastTimeInfo(now);
    }
    if (type != oldType) context_.saved().saveTypeInfo(j, type);
    if (s.state != oldState) context_.saved().saveStatusInfo(j, static_cast<int>(s.state));
    if (size != oldSize) context_.saved().saveBigInfo(j, size);
    --free;
    --owed;
    ++called;
    if (live) break;
  }
  return called;
}

void FieldSimulation::setInnerPos(FieldSlot& s) {
  uint32_t r1 = context_.runtime().random(), r2 = context_.runtime().random();
  s.x = 60 + static_cast<float>(r1 % 520);
  s.y = static_cast<float>(base_) + static_cast<float>(r2 % static_cast<uint32_t>(band_));
}

void FieldSimulation::setOuterPos(FieldSlot& s) {
  uint32_t r0 = context_.runtime().random(), r1 = context_.runtime().random(),
           r2 = context_.runtime().random();
  s.x = (r0 % 2 == 1) ? 700 + static_cast<float>(r1 % 100) : -60 - static_cast<float>(r1 % 100);
  s.y = static_cast<float>(base_) + static_cast<float>(r2 % static_cast<uint32_t>(band_));
}

void FieldSimulation::setDestPos(FieldSlot& s) {
  uint32_t r1 = context_.runtime().random(), r2 = context_.runtime().random();
  s.destX = 60 + static_cast<float>(r1 % 520);
  s.destY = static_cast<float>(base_) + static_cast<float>(r2 % static_cast<uint32_t>(band_));
}

void FieldSimulation::drawRankAndSize(int& rank, int& size) {
  uint32_t r = context_.runtime().random() % 100;
  uint32_t r2 = context_.runtime().random() % 100;
  LevelOdds odds = foodLevel_ >= 0 && foodLevel_ <= 6 ? kOddsByLevel[foodLevel_] : kOddsByLevel[0];
  rank = pick(odds.rank, r);
  size = pick(odds.size, r2);
}

int FieldSimulation::chooseChara(int rank, int dayPart) const {
  std::vector<int> candidates = Helper::getCharasForFoodNo(food_);
  if (candidates.empty()) return 1;
  for (int c : candidates) {
    CharaInfo info = Helper::getCharaInfo(c);
    if (info.rank == rank && info.appearsIn(dayPart)) return c;
  }
  // No monster of that rank visits now: the last one comes instead.
  return candidates.back();
}

void FieldSimulation::countUpKill(int chara) {
  int kills = context_.saved().getKill(chara);
  if (kills < kMaxKills) context_.saved().saveKill(chara, kills + 1);
}

void FieldSimulation::countUpHave(int chara, int n) {
  context_.saved().saveHave(chara, std::min(context_.saved().getHave(chara) + n, kMaxHave));
}
