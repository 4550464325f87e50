// A window's life as a desktop player sees it: closing the window, or "Quit
// game" in its exit dialog, leaves the game as minimising does, the window's
// size is kept for the next run, and an installed executable finds its
// assets beside itself.
#include <SDL.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AssetLocation.h"
#include "Broody.h"
#include "GameApp.h"
#include "Options.h"
#include "WindowPlayer.h"
#include "WindowSizeFile.h"
#include "engine/Director.h"
#include "engine/Letterbox.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

extern char** environ;

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("broody-window-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    save_ = (dir_ / "save.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A player past the tutorial and the privacy notice, with some coins: the
  // start-up screen goes straight on to the ads and the field.
  void prepareSave() {
    auto prepared = Broody::script("save " + save_ +
                                   "\nsave set tutorial int 1500\nsave set pass_gdpr_notice bool "
                                   "true\nsave set coin int 4321\n");
    ASSERT_EQ(prepared.status, 0) << prepared.err;
  }

  fs::path sizeFile() const { return dir_ / "config" / "broody" / "window-size"; }

  // The drivers of a headless run: software pixels presented straight to
  // the window's framebuffer, no EGL or GPU driver loaded; the player's
  // folders in the test's own.
  std::vector<std::string> windowEnvironment() const {
    return {"SDL_VIDEODRIVER=offscreen",
            "SDL_RENDER_DRIVER=software",
            "SDL_FRAMEBUFFER_ACCELERATION=0",
            "SDL_AUDIODRIVER=dummy",
            "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
            "XDG_DATA_HOME=" + (dir_ / "data").string(),
            "HOME=" + dir_.string()};
  }

  // What closing and quitting both must leave: after the launch, the only
  // reminder lines are the leaving's (every reminder scheduled, none
  // cancelled after it), and what the test wrote before the launch and what
  // the start-up wrote on the first launch (the version, the two first
  // perfumes) are all in the save.
  void expectLeftAsInTheBackground(const std::string& err) {
    std::vector<std::string> lines = linesOf(err);
    auto launched = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("ads: initialized") != std::string::npos;
    });
    ASSERT_NE(launched, lines.end()) << err;
    std::vector<std::string> reminders;
    for (auto it = launched; it != lines.end(); ++it)
      if (it->rfind("reminders: ", 0) == 0) reminders.push_back(*it);
    ASSERT_EQ(reminders.size(), 3u) << err;
    for (const std::string& r : reminders) EXPECT_THAT(r, HasSubstr("reminders: #")) << err;

    auto dump = Broody::script("save " + save_ + "\nsave dump\n");
    ASSERT_EQ(dump.status, 0) << dump.err;
    ASSERT_EQ(dump.lines.size(), 1u);
    for (const char* kept :
         {R"({"key":"coin","type":"int","value":4321})",
          R"({"key":"tutorial","type":"int","value":1500})",
          R"({"key":"food_l_1","type":"int","value":1})",
          R"({"key":"food_l_2","type":"int","value":1})", R"({"key":"version","type":"string")"})
      EXPECT_THAT(dump.lines[0], HasSubstr(kept));
  }

  // Plays the game in a window of a child process, as a player with a mouse
  // and keyboard would: once the field is up, the back key, and when the
  // exit dialog has popped in, a click on "Quit game". The child's exit
  // status (3 when the dialog never let it quit); `err` what it logged.
  int playAndQuitFromTheExitDialog(std::string& err) {
    const std::string errPath = (dir_ / "err").string();
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      for (const std::string& var : windowEnvironment()) {
        size_t eq = var.find('=');
        setenv(var.substr(0, eq).c_str(), var.substr(eq + 1).c_str(), 1);
      }
      int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, STDERR_FILENO);
      Options options;
      std::string error;
      if (!Options::parse({"--save", save_}, options, error)) _exit(4);
      int status = WindowPlayer::run(GameApp::forMode(options), options, ExitDialogPlayer());
      SDL_Quit();
      _exit(status);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    err = slurp(errPath);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The player's hand in playAndQuitFromTheExitDialog, called before each paint.
  class ExitDialogPlayer {
   public:
    void operator()(SDL_Window* window) {
      ++paints_;
      engine::Director* director = engine::Director::getInstance();
      engine::Scene* scene = director->getRunningScene();
      // A minute of paints without the quit: the test has failed; end the run.
      if (paints_ > 60 * 60) {
        push(SDL_QUIT);
        _exit(3);
      }
      if (!scene) return;
      engine::Node* dialog = find(scene, "InterstitialLayer");
      if (!dialog) {
        // The back key on the field, again now and then until the dialog
        // shows (the field may still be starting up).
        if (find(scene, "GameLayer") && paints_ - backAt_ > 60) {
          backAt_ = paints_;
          key(SDL_KEYDOWN);
          key(SDL_KEYUP);
        }
        return;
      }
      // Once it has had half a second to settle, a click on its quit button.
      if (!dialogAt_) dialogAt_ = paints_;
      if (paints_ - dialogAt_ != 30) return;
      engine::Node* quit = quitButton(dialog);
      if (!quit) return;
      engine::Size s = quit->getContentSize();
      engine::Vec2 canvas = quit->convertToWorldSpace({s.width / 2, s.height / 2});
      engine::Letterbox screen = director->getLetterbox();
      engine::Rect inFrame =
          screen.toOuter(engine::Rect(canvas.x, screen.inner.height - canvas.y, 0, 0));
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      engine::Rect inWindow =
          engine::Letterbox::fit(screen.outer,
                                 engine::Size(static_cast<float>(w), static_cast<float>(h)))
              .toOuter(inFrame);
      click(static_cast<int>(inWindow.minX()), static_cast<int>(inWindow.minY()));
    }

   private:
    static engine::Node* find(engine::Node* node, const std::string& className) {
      if (className == node->className()) return node;
      for (auto& child : node->getChildren())
        if (engine::Node* n = find(child.get(), className)) return n;
      return nullptr;
    }
    // The dialog's button that is not "Continue" (tag 1).
    static engine::Node* quitButton(engine::Node* node) {
      if (dynamic_cast<engine::MenuItem*>(node) && node->getTag() != 1) return node;
      for (auto& child : node->getChildren())
        if (engine::Node* n = quitButton(child.get())) return n;
      return nullptr;
    }
    static void push(Uint32 type) {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    }
    static void key(Uint32 type) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&e);
    }
    static void click(int x, int y) {
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
      }
    }
    int paints_ = 0, backAt_ = -1000, dialogAt_ = 0;
  };

  // Plays in a window on SDL's offscreen driver until the game has launched
  // (its start-up screen initialised the ads), then closes it: SIGTERM is the
  // quit a window's close button gives. The exit status; `err` what it logged.
  int playAndClose(std::string& err) {
    std::vector<std::string> env = windowEnvironment();
    for (char** e = environ; *e; ++e) {
      std::string var = *e;
      std::string name = var.substr(0, var.find('='));
      bool overridden = false;
      for (const std::string& mine : env) overridden |= mine.rfind(name + "=", 0) == 0;
      if (!overridden) env.push_back(var);
    }
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string exe = BROODY_EXE, saveFlag = "--save", save = save_;
    std::vector<char*> argv{exe.data(), saveFlag.data(), save.data(), nullptr};

    // The last run's log goes first: the wait below must not read it as this
    // run's while the child has yet to open its own (posix_spawn returns
    // before then where it is emulated, as under qemu-user).
    const std::string errPath = (dir_ / "err").string();
    fs::remove(errPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;

    int raw = 0;
    bool exited = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid, &raw, WNOHANG) == pid) {
        exited = true;
        break;
      }
      if (slurp(errPath).find("ads: initialized") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!exited) {
      kill(pid, SIGTERM);
      waitpid(pid, &raw, 0);
    }
    err = slurp(errPath);
    if (exited) return -2;  // it ended by itself before it could be closed
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  fs::path dir_;
  std::string save_;
};

TEST_F(WindowTest, ClosingTheWindowSchedulesTheRemindersAndKeepsTheSave) {
  prepareSave();
  std::string err;
  ASSERT_EQ(playAndClose(err), 0) << err;
  expectLeftAsInTheBackground(err);
}

TEST_F(WindowTest, QuitGameInTheExitDialogLeavesTheGameAsClosingTheWindowDoes) {
  prepareSave();
  std::string err;
  ASSERT_EQ(playAndQuitFromTheExitDialog(err), 0) << err;
  expectLeftAsInTheBackground(err);
}

TEST_F(WindowTest, TheWindowOpensAtTheSizeItWasClosedAt) {
  prepareSave();
  std::string err;
  ASSERT_EQ(playAndClose(err), 0) << err;
  std::optional<engine::Size> first = WindowSizeFile::load(sizeFile().string());
  ASSERT_TRUE(first) << slurp(sizeFile());
  EXPECT_NEAR(first->width / first->height, 640.0 / 1136, 0.005)
      << "the first window keeps the frame's shape";

  ASSERT_TRUE(WindowSizeFile::save(sizeFile().string(), 400, 700));
  ASSERT_EQ(playAndClose(err), 0) << err;
  EXPECT_EQ(slurp(sizeFile()), "400x700\n");

  // Kept from a far bigger screen than this one (the offscreen driver's),
  // it opens shrunk to fit, in the same shape.
  ASSERT_TRUE(WindowSizeFile::save(sizeFile().string(), 4000, 7000));
  ASSERT_EQ(playAndClose(err), 0) << err;
  std::optional<engine::Size> shrunk = WindowSizeFile::load(sizeFile().string());
  ASSERT_TRUE(shrunk) << slurp(sizeFile());
  EXPECT_LT(shrunk->height, 2000);
  EXPECT_NEAR(shrunk->width / shrunk->height, 4.0 / 7, 0.01);
}

// A size kept from a bigger screen shrinks as a whole to the usable area.
TEST(WindowSizeFile, AKeptSizeLargerThanTheScreenShrinksToFitKeepingItsShape) {
  struct Case {
    engine::Size kept, usable, fitted;
  };
  for (Case c :
       {Case{{500, 900}, {1920, 1040}, {500, 900}}, Case{{1000, 1800}, {1920, 1040}, {577, 1040}},
        Case{{2000, 1000}, {1280, 1040}, {1280, 640}}, Case{{3000, 3000}, {1000, 500}, {500, 500}},
        Case{{640, 1136}, {0, 0}, {640, 1136}}}) {
    engine::Size got = WindowSizeFile::fitted(c.kept, c.usable);
    EXPECT_EQ(got.width, c.fitted.width) << c.kept.width << "x" << c.kept.height;
    EXPECT_EQ(got.height, c.fitted.height) << c.kept.width << "x" << c.kept.height;
  }
}

TEST(WindowSizeFile, ReadsOnlyAWholeSize) {
  fs::path file = fs::temp_directory_path() / ("broody-size-" + std::to_string(getpid()));
  const std::vector<std::pair<std::string, bool>> cases = {
      {"800x600\n", true}, {"800x600", true}, {"", false},          {"800\n", false},
      {"0x600\n", false},  {"axb\n", false},  {"99999x2\n", false},
  };
  for (const auto& [text, valid] : cases) {
    { std::ofstream(file) << text; }
    EXPECT_EQ(WindowSizeFile::load(file.string()).has_value(), valid) << text;
  }
  fs::remove(file);
  EXPECT_FALSE(WindowSizeFile::load(file.string()));
}

TEST(AssetLocation, AnInstalledExecutableUsesShareBroodyBesideItsBin) {
  fs::path prefix = fs::temp_directory_path() / ("broody-prefix-" + std::to_string(getpid()));
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "broody");
  const std::string exe = (prefix / "bin" / "broody").string();
  // Without the manifest the folder is not an asset folder.
  EXPECT_EQ(AssetLocation::forExecutable(exe, "built-in"), "built-in");
  { std::ofstream(prefix / "share" / "broody" / "manifest.tsv") << "x.png\t1\t1\n"; }
  EXPECT_EQ(fs::path(AssetLocation::forExecutable(exe, "built-in")), prefix / "share" / "broody");
  EXPECT_EQ(AssetLocation::forExecutable("", "built-in"), "built-in");
  fs::remove_all(prefix);
  // A test executable lives in the build tree: the source tree's assets.
  EXPECT_EQ(AssetLocation::forThisProcess("built-in"), "built-in");
}

}  // namespace
