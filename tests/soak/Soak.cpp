// Plays thirty days of game time on one save through live `broody --script -`
// runs, each killed with SIGKILL at a random moment, and checks the save after
// every kill:
// - it opens as it is: nothing set aside, no log line;
// - nothing flushed is lost: the soak's own step mark, saved before each step,
//   is at most one step behind the last state the soak read, and a run killed
//   while it waited for its next line holds exactly that state;
// - nothing is counted twice or dropped: between any two states (one step
//   apart, or the last state read and the save after the kill, or that save
//   and the first state after the relaunch) each credit changes by exactly
//   what the slots that ended their credit owe: the coin by the worth of the
//   coins whose flight ended, a monster's count by the size of the children
//   that flew home, its breaks by the visitors broken open.
// It prints its figures at the end, and exits with status 1 when a check
// failed. `soak DAYS` plays that many days instead.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BroodySession.h"
#include "JsonValue.h"
#include "Player.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "scenes/field/SlotState.h"
#include "services/Helper.h"
#include "services/TutorialStep.h"

namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;

constexpr int64_t kDay = 24 * 60 * 60;
constexpr int64_t kSoakDays = 30;
// 2026-01-05 08:00:00 UTC, a Monday morning.
constexpr int64_t kStart = 1767600000;
constexpr int kSlots = 15;
constexpr const char* kStepKey = "soak_step";
// Frames after each tap: a flight or a puff moves on, and a step stays short
// enough that a slot ends at most one credit in it.
constexpr int kFramesPerStep = 20;

// A coin's worth by its visitor's rank 1..3, as the field pays it.
constexpr int kCoinByRank[] = {10, 10, 50, 100};

struct Figures {
  int sessions = 0, kills = 0, killsWhileWaiting = 0, killsBeforeAnyStep = 0;
  long steps = 0, taps = 0;
  long coins = 0, children = 0, breaks = 0;
  int lost = 0, countedTwice = 0, unopenable = 0, stopped = 0;
  double longestSessionSeconds = 0;
};

int number(const State& s, const std::string& key, int fallback = 0) {
  auto it = s.find(key);
  return it == s.end() ? fallback : std::atoi(it->second.c_str());
}

std::string slotKey(const char* prefix, int i) {
  return prefix + std::to_string(i);
}

// A slot state as saved.
constexpr int saved(SlotState state) {
  return static_cast<int>(state);
}

// The credit a slot in `from` still owes, and under which key: nothing when
// it owes none.
struct Owed {
  std::string key;
  int amount = 0;
  std::vector<int> states;  // the states that owe it
};

Owed owedBy(const State& from, int i) {
  int status = number(from, slotKey("s_status_", i));
  int chara = std::max(1, number(from, slotKey("s_type_", i)));
  int size = number(from, slotKey("s_big_", i), 1);
  const int coin = saved(SlotState::kCoin), coinFlying = saved(SlotState::kCoinFlying);
  const int child = saved(SlotState::kChild), childFlying = saved(SlotState::kChildFlying);
  const int broken = saved(SlotState::kBroken);
  if (status == coin || status == coinFlying) {
    int rank = Helper::getCharaInfo(chara).rank;
    int worth = rank >= 1 && rank <= 3 ? kCoinByRank[rank] : kCoinByRank[1];
    return {"coin", worth * size, {coin, coinFlying}};
  }
  if (status == child || status == childFlying)
    return {"s_have_" + std::to_string(chara), size, {child, childFlying}};
  if (status == broken) return {"s_kill_" + std::to_string(chara), 1, {broken}};
  return {};
}

// Whether slot i in `to` is still the same visitor owing the same credit.
bool stillOwes(const State& from, const State& to, int i, const Owed& owed) {
  int status = number(to, slotKey("s_status_", i));
  return std::find(owed.states.begin(), owed.states.end(), status) != owed.states.end() &&
         number(to, slotKey("s_type_", i)) == number(from, slotKey("s_type_", i)) &&
         number(to, slotKey("s_big_", i), 1) == number(from, slotKey("s_big_", i), 1);
}

// Checks the credits between two states a short while apart; adds what was
// credited to the figures and reports each difference.
bool creditsAgree(const State& from, const State& to, const char* between, Figures& f) {
  std::map<std::string, long> expected;
  for (int i = 0; i < kSlots; ++i) {
    Owed owed = owedBy(from, i);
    if (owed.amount == 0 || stillOwes(from, to, i, owed)) continue;
    expected[owed.key] += owed.amount;
  }
  std::map<std::string, long> changed;
  for (const auto& [key, value] : to) {
    if (key != "coin" && key.rfind("s_have_", 0) != 0 && key.rfind("s_kill_", 0) != 0) continue;
    long delta = std::atol(value.c_str()) - number(from, key);
    if (delta != 0) changed[key] = delta;
  }
  bool agree = true;
  std::map<std::string, long> keys = expected;
  keys.insert(changed.begin(), changed.end());
  for (const auto& [key, unused] : keys) {
    long want = expected[key], got = changed[key];
    if (want == got) continue;
    agree = false;
    std::fprintf(stderr, "soak: %s: \"%s\" changed by %ld where the slots owed %ld\n", between,
                 key.c_str(), got, want);
    if (got > want) {
      ++f.countedTwice;
    } else {
      ++f.lost;
    }
  }
  if (!agree) return false;
  f.coins += changed["coin"];
  for (const auto& [key, delta] : changed) {
    if (key.rfind("s_have_", 0) == 0) f.children += delta;
    if (key.rfind("s_kill_", 0) == 0) f.breaks += delta;
  }
  return true;
}

State fromDump(const JsonValue& dump) {
  State state;
  for (const JsonValue& e : dump["save"].items()) {
    std::string type = e["type"].text();
    const JsonValue value = e["value"];
    if (type == "int") state[e["key"].text()] = std::to_string(value.integer());
    if (type == "bool") state[e["key"].text()] = value.boolean() ? "true" : "false";
    if (type == "string") state[e["key"].text()] = value.text();
  }
  return state;
}

// The save as the next launch finds it; false when it does not open as it is.
bool openSave(const std::string& path, State& state) {
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  auto store = engine::KeyValueStore::open(path);
  bool whole = store && store->setAsidePath().empty() && !store->cannotSave();
  if (store)
    for (const auto& e : store->entries()) state[e.key] = e.value;
  store.reset();
  engine::setLogSink(nullptr);
  for (const std::string& line : lines) std::fprintf(stderr, "soak: %s\n", line.c_str());
  return whole && lines.empty();
}

std::string clockLine(int64_t t) {
  time_t when = static_cast<time_t>(t);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[64];
  std::strftime(text, sizeof text, "clock %Y-%m-%dT%H:%M:%S\n", &utc);
  return text;
}

// SIGKILLs the session's driver after a delay, unless called off first.
class Killer {
 public:
  Killer(pid_t pid, std::chrono::milliseconds after)
      : thread_([this, pid, after] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!called_.wait_for(lock, after, [this] { return off_; })) {
            ::kill(pid, SIGKILL);
            fired_ = true;
          }
        }) {}
  ~Killer() { callOff(); }
  void callOff() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      off_ = true;
    }
    called_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  bool fired() const { return fired_; }

 private:
  std::mutex mutex_;
  std::condition_variable called_;
  bool off_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  // Days of game time: thirty unless asked otherwise (a shorter soak to try it).
  const int64_t days = argc > 1 ? std::max(1, std::atoi(argv[1])) : kSoakDays;
  std::mt19937 random(20261225);
  // The monsters' ranks come from the game's catalogue, with its texts.
  engine::Director::getInstance()->getFileUtils().setSearchPaths({BROODY_ASSETS_DIR});
  fs::path dir = fs::temp_directory_path() / ("broody-soak-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string save = (dir / "save.db").string();
  const int64_t end = kStart + days * kDay;
  Figures f;
  auto began = std::chrono::steady_clock::now();

  int64_t gameTime = kStart;
  State last;     // the newest state known: a dump read, or the save after a kill
  long step = 0;  // the next step's number: the save's mark is step - 2 or step - 1
  while (gameTime < end) {
    ++f.sessions;
    BroodySession session({"TZ=UTC"});
    Player player(session);
    std::string setup =
        "save " + save + "\nseed " + std::to_string(random()) + "\n" + clockLine(gameTime);
    if (f.sessions == 1) setup += "save set tutorial int " + std::to_string(tutorial::kEnd) + "\n";
    player.run(setup + "launch");
    auto started = std::chrono::steady_clock::now();
    int64_t launchedAt = gameTime;
    long frames = 1;  // the launch runs one
    Killer killer(session.pid(),
                  std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 4000)(random)));
    bool readHere = false;  // `last` is a dump of this session
    for (;;) {
      // The step mark goes first, so the save is never ahead of the states read.
      player.run("save set " + std::string(kStepKey) + " int " + std::to_string(step - 1));
      std::vector<Player::Slot> busy;
      for (const Player::Slot& s : player.occupied())
        if (s.inField()) busy.push_back(s);
      long stepFrames = kFramesPerStep;
      if (!busy.empty()) {
        const Player::Slot& s = busy[random() % busy.size()];
        player.tapAt(s.tapX(), s.tapY());
        ++f.taps;
        ++stepFrames;
      }
      player.frames(kFramesPerStep);
      std::string answer = session.ask("save dump");
      if (answer.empty()) break;
      State now = fromDump(JsonValue::parse(answer));
      if (!last.empty()) creditsAgree(last, now, "one step", f);
      if (number(now, kStepKey, -1) != step - 1) {
        std::fprintf(stderr, "soak: the step mark reads %d, not %ld\n", number(now, kStepKey, -1),
                     step - 1);
        ++f.lost;
      }
      last = std::move(now);
      readHere = true;
      ++step;
      ++f.steps;
      // A player looks before the next tap: kills land in these pauses too,
      // where the save must be exactly the state just read.
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
      frames += stepFrames;
      gameTime = launchedAt + frames / 60;
      if (gameTime >= end) break;
    }
    killer.callOff();
    int status = session.finish();
    f.longestSessionSeconds =
        std::max(f.longestSessionSeconds,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (!killer.fired() && gameTime < end) {
      // The driver stopped by itself: a fault of the soak or of the game.
      std::fprintf(stderr, "soak: run %d stopped by itself (status %d): %s\n", f.sessions, status,
                   session.err().c_str());
      ++f.stopped;
    }

    State disk;
    if (!openSave(save, disk)) {
      std::fprintf(stderr, "soak: the save does not open as it is after session %d\n", f.sessions);
      ++f.unopenable;
    }
    if (!killer.fired()) break;
    ++f.kills;
    int mark = number(disk, kStepKey, -1);
    // `last` shows step - 2; the driver saved step - 1 if it ran its next line.
    if (mark != step - 2 && mark != step - 1) {
      std::fprintf(stderr, "soak: after kill %d the step mark reads %d, not %ld or %ld\n", f.kills,
                   mark, step - 2, step - 1);
      ++f.lost;
    }
    if (!readHere) ++f.killsBeforeAnyStep;
    if (readHere && mark == step - 2) {
      // Killed while it waited for its next line: the save is the state read.
      ++f.killsWhileWaiting;
      if (disk != last) {
        std::fprintf(stderr, "soak: after kill %d the save differs from the state last read\n",
                     f.kills);
        ++f.lost;
      }
    }
    if (!last.empty()) creditsAgree(last, disk, "the kill", f);
    last = std::move(disk);
    // Time away before the next launch: a minute to half a day.
    gameTime += std::uniform_int_distribution<int64_t>(60, kDay / 2)(random);
  }

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("soak: %.1f days of game time in %.0f s of wall time\n",
              static_cast<double>(std::min(gameTime, end) - kStart) / kDay, wall);
  std::printf(
      "soak: %d runs, %d killed (%d while waiting for a line, %d before their first "
      "step), %ld steps, %ld taps; longest run %.1f s\n",
      f.sessions, f.kills, f.killsWhileWaiting, f.killsBeforeAnyStep, f.steps, f.taps,
      f.longestSessionSeconds);
  std::printf("soak: credited %ld coins, %ld children and %ld breaks\n", f.coins, f.children,
              f.breaks);
  std::printf(
      "soak: %d lost, %d counted twice, %d saves that did not open as they were, %d runs "
      "that stopped by themselves\n",
      f.lost, f.countedTwice, f.unopenable, f.stopped);
  fs::remove_all(dir);
  return f.lost == 0 && f.countedTwice == 0 && f.unopenable == 0 && f.stopped == 0 ? 0 : 1;
}
