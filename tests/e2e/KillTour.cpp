#include "KillTour.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "BroodySession.h"
#include "JsonValue.h"
#include "Player.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A save as one text, "key type value" a line in key order, from the
// driver's dump or from the store itself.
std::string stateOfDump(const JsonValue& dump) {
  std::string state;
  for (const JsonValue& e : dump["save"].items()) {
    std::string type = e["type"].text(), value;
    if (type == "int") value = std::to_string(e["value"].integer());
    if (type == "bool") value = e["value"].boolean() ? "true" : "false";
    if (type == "string") value = e["value"].text();
    state += e["key"].text() + " " + type + " " + value + "\n";
  }
  return state;
}

std::string stateOfStore(const engine::KeyValueStore& store) {
  std::string state;
  for (const auto& e : store.entries())
    state += e.key + " " + engine::KeyValueStore::typeName(e.type) + " " + e.value + "\n";
  return state;
}

struct Run {
  int raw = 0;
  std::string out;
};

// `broody --script FILE` with the seam preloaded and `extra` in the
// environment; its standard output read through a pipe when `keepOutput`
// (a pipe, not a file, so that printing changes no file), else thrown away.
Run runScript(const std::string& script, const std::vector<std::string>& extra, bool keepOutput) {
  std::vector<std::string> vars;
  std::string asan = "ASAN_OPTIONS=";
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    if (var.rfind("ASAN_OPTIONS=", 0) == 0) {
      asan = var + ":";
      continue;
    }
    if (var.rfind("LD_PRELOAD=", 0) == 0 || var.rfind("TZ=", 0) == 0) continue;
    vars.push_back(var);
  }
  // The seam comes before the sanitizer's runtime in the list of libraries.
  vars.push_back(asan + "verify_asan_link_order=0");
  vars.push_back(std::string("LD_PRELOAD=") + BROODY_FAULT_SEAM);
  vars.push_back("TZ=UTC");
  vars.insert(vars.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = BROODY_EXE, flag = "--script", file = script;
  char* argv[] = {exe.data(), flag.data(), file.data(), nullptr};

  int out[2] = {-1, -1};
  if (keepOutput && pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(keepOutput ? out[1] : null, 1);
    dup2(null, 2);
    execve(exe.c_str(), argv, envp.data());
    _exit(127);
  }
  Run run;
  if (keepOutput) {
    close(out[1]);
    char buffer[65536];
    for (;;) {
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      run.out.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
  }
  while (waitpid(pid, &run.raw, 0) < 0 && errno == EINTR) {
  }
  return run;
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Closes every lesson that opens within a few looks.
void closeLessons(Player& p) {
  while (p.closeDialog("OK", 30)) {
  }
}

// The perfume lists' cells, perfume 1 first.
bool tapPicture(Player& p, int food) {
  std::vector<JsonValue> cells = p.inReadingOrder("pic_button_m.png");
  if (cells.size() < static_cast<size_t>(food)) return false;
  p.tap(cells[static_cast<size_t>(food) - 1]);
  return true;
}

// The perfume detail's bottom buttons: 0 back, 1 the action.
bool tapDetailButton(Player& p, int index) {
  std::vector<JsonValue> buttons = p.inReadingOrder("menu_1_2_button.png");
  if (buttons.size() != 2) return false;
  p.tap(buttons[static_cast<size_t>(index)]);
  return true;
}

bool openDetail(Player& p, const char* list, const char* listLayer, int food) {
  if (!p.tapShown("name", list) || !p.waitForScene(listLayer)) return false;
  p.frames(20);
  closeLessons(p);
  if (!tapPicture(p, food) || !p.waitForScene("FoodDetailLayer")) return false;
  p.frames(20);
  return true;
}

// On an empty field the movie offer slides in; the watched movie calls every
// visitor at once.
bool watchTheMovie(Player& p) {
  if (!p.clearField()) return false;
  for (int i = 0; i < 100; ++i) {
    std::vector<JsonValue> offer = p.find("name", "movie_offer");
    if (offer.size() == 1 && offer[0]["x"].number() == 400) break;
    p.frames(5);
  }
  if (!p.tapShown("name", "movie_button")) return false;
  p.run("host call finishMovieAd");
  p.frames(600);
  for (int i = 0; i < 40 && p.occupied().size() < 15; ++i) p.frames(10);
  return p.occupied().size() == 15;
}

bool playTour(Player& p, std::string& why) {
  auto fail = [&](const char* what) {
    why = what;
    return false;
  };
  if (!p.waitForScene("GameLayer")) return fail("the field never came");
  // The tutorial: its lessons, the first visitors, perfume 2 set through
  // its detail, the level-up, back, and perfume 3 developed and set.
  closeLessons(p);
  if (!p.clearField()) return fail("the first field was not cleared");
  closeLessons(p);
  if (!p.tapShown("name", "change_perfume") || !p.waitForScene("ChangeFoodLayer"))
    return fail("no perfume selection");
  p.frames(20);
  if (!tapPicture(p, 2) || !p.waitForScene("FoodDetailLayer")) return fail("no detail of 2");
  p.frames(20);
  if (!p.tapShown("text", "Set") || !p.waitForScene("GameLayer")) return fail("2 was not set");
  closeLessons(p);
  if (!p.clearField()) return fail("the second field was not cleared");
  closeLessons(p);
  if (!openDetail(p, "develop_perfume", "DevelopFoodLayer", 1)) return fail("no detail of 1");
  if (!tapDetailButton(p, 1) || !p.closeDialog()) return fail("1 was not levelled up");
  p.frames(20);
  if (!tapDetailButton(p, 0) || !p.waitForScene("DevelopFoodLayer")) return fail("no way back");
  closeLessons(p);
  if (!tapPicture(p, 3) || !p.waitForScene("FoodDetailLayer")) return fail("no detail of 3");
  p.frames(20);
  if (!tapDetailButton(p, 1) || !p.closeDialog("OK", 90)) return fail("3 was not developed");
  p.frames(20);
  if (!p.tapShown("frame", "food_big_frame.png") || !p.closeDialog("Yes") || !p.closeDialog() ||
      !p.waitForScene("GameLayer"))
    return fail("3 was not set");
  closeLessons(p);
  if (p.savedInt("tutorial") != 1500) return fail("the tutorial did not end");

  // The rewarded movie, then a picture of the field shared.
  if (!watchTheMovie(p)) return fail("the movie did not call the visitors");
  if (!p.tapShown("name", "camera") || !p.waitForScene("ShareImageLayer"))
    return fail("no picture");
  if (!p.tapShown("name", "share") || !p.tapShown("name", "back") || !p.waitForScene("GameLayer"))
    return fail("the share screen did not lead back");

  // A sister app's bonus, from the other-games page.
  if (!p.tapShown("name", "play") || !p.waitForScene("MenuLayer")) return fail("no menu");
  p.frames(20);
  if (!p.tapShown("frame", "app_button.png")) return fail("no sister app");
  p.frames(20);
  if (!p.tapShown("text", "Back") || !p.waitForScene("GameLayer"))
    return fail("the menu did not lead back");

  // After the tutorial: a level-up, and a development with what was saved up.
  if (!openDetail(p, "develop_perfume", "DevelopFoodLayer", 2)) return fail("no detail of 2");
  if (!tapDetailButton(p, 1) || !p.closeDialog()) return fail("2 was not levelled up");
  p.frames(20);
  if (!tapDetailButton(p, 0) || !p.waitForScene("DevelopFoodLayer")) return fail("no list");
  p.run(
      "save set coin int 5000\nsave set s_have_1 int 9\nsave set s_have_4 int 9\n"
      "save set s_have_7 int 9");
  p.frames(20);
  if (!tapPicture(p, 4) || !p.waitForScene("FoodDetailLayer")) return fail("no detail of 4");
  p.frames(20);
  if (!tapDetailButton(p, 1) || !p.closeDialog("OK", 90)) return fail("4 was not developed");
  p.frames(20);
  if (!p.tapShown("frame", "food_big_frame.png") || !p.closeDialog("Yes") || !p.closeDialog() ||
      !p.waitForScene("GameLayer"))
    return fail("4 was not set");

  // Away and back: the resume dialog, then a few taps on the new visitors.
  p.run("background\nwait 3600\nforeground");
  closeLessons(p);
  p.frames(120);
  for (int round = 0; round < 3; ++round)
    for (const Player::Slot& s : p.occupied())
      if (s.inField()) {
        p.tapAt(s.tapX(), s.tapY());
        p.frames(30);
        break;
      }
  p.run("background");
  return true;
}

}  // namespace

bool KillTour::record(const std::string& folder, std::string& why) {
  folder_ = folder;
  BroodySession session({"TZ=UTC"});
  Player player(session);
  player.run("save " + folder +
             "/save.db\n"
             "host answer getScreenshotSavePath " +
             folder +
             "/shot.png\n"
             "host answer savePicture " +
             folder +
             "/picture.png\n"
             "host answer canShowRewardAd true\n"
             "host answer isAlreadyInstalled true\n"
             "seed 7\nclock 2024-05-01T09:00:00\nlaunch");
  bool played = playTour(player, why);
  int status = session.finish();
  script_ = session.transcript();
  if (played && status != 0) {
    why = "the tour's driver stopped with status " + std::to_string(status) + ": " + session.err();
    return false;
  }
  return played;
}

std::string KillTour::scriptIn(const std::string& folder) const {
  // The first line names the save; from then on every change is printed.
  std::string script = script_;
  size_t firstLine = script.find('\n') + 1;
  script.insert(firstLine, "save trace\n");
  for (size_t at = 0; (at = script.find(folder_, at)) != std::string::npos; at += folder.size())
    script.replace(at, folder_.size(), folder);
  return script;
}

bool KillTour::measure(std::string& why) {
  fs::path dir = fs::path(folder_) / "whole";
  fs::create_directories(dir);
  fs::path script = dir / "tour.script", count = dir / "count";
  std::ofstream(script) << scriptIn(dir.string());
  Run run = runScript(script.string(), {"BROODY_FAULT_COUNT=" + count.string()}, true);
  if (!WIFEXITED(run.raw) || WEXITSTATUS(run.raw) != 0) {
    why = "the replay did not run to its end";
    return false;
  }
  points_ = std::atol(slurp(count).c_str());
  // The save before anything was written is a frame edge too: a kill at the
  // first call leaves no save at all.
  edges_.insert("");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("{\"save\":", 0) == 0) edges_.insert(stateOfDump(JsonValue::parse(line)));
  fs::remove_all(dir);
  return points_ > 0;
}

KillTour::Outcome KillTour::killAt(long point) const {
  fs::path dir = fs::path(folder_) / ("kill-" + std::to_string(point));
  fs::create_directories(dir);
  fs::path script = dir / "tour.script";
  std::ofstream(script) << scriptIn(dir.string());
  Run run = runScript(script.string(), {"BROODY_FAULT_AT=" + std::to_string(point)}, false);
  Outcome outcome;
  outcome.killed = WIFSIGNALED(run.raw) && WTERMSIG(run.raw) == SIGKILL;
  std::string save = (dir / "save.db").string();
  std::string state;
  if (fs::exists(save)) {
    // The log sink is the engine's one: kills checked side by side take turns.
    static std::mutex logging;
    std::lock_guard<std::mutex> hold(logging);
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto store = engine::KeyValueStore::open(save);
    engine::setLogSink(nullptr);
    outcome.opened = store && store->setAsidePath().empty() && lines.empty();
    if (store) state = stateOfStore(*store);
    for (const std::string& line : lines) outcome.why += line + "\n";
  } else {
    outcome.opened = true;
  }
  outcome.atAFrameEdge = edges_.count(state) > 0;
  if (!outcome.atAFrameEdge) outcome.why += "a save of no frame's edge:\n" + state;
  fs::remove_all(dir);
  return outcome;
}
