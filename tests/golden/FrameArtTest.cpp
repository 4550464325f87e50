// The frame pictures against the texts the game writes on them, measured with
// the real font in both languages on short and tall canvases: every caption
// and value stands on the part of its picture drawn for it, and the movie
// offer stays on the screen.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameGoldenTest.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/field/GameLayer.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"
#include "ui/ModalLayer.h"

namespace {

struct Rgb {
  int r, g, b;
};

// One picture of assets/, its pixels as the file holds them.
class Art {
 public:
  explicit Art(const std::string& name) {
    std::string path = std::string(BROODY_SOURCE_DIR) + "/assets/" + name;
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      surface_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
      SDL_FreeSurface(raw);
    }
  }
  bool loaded() const { return surface_ != nullptr; }
  // The colour at (x, y), y counted down from the picture's top edge.
  Rgb at(int x, int y) const {
    const SDL_Surface* s = surface_.get();
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// A box in picture pixels: x0..x1 across, y0..y1 down from the top edge.
struct Box {
  int x0, y0, x1, y1;
};

// Noto Sans CJK draws its letters, kana and kanji between about a quarter and
// nine tenths of the line box's height, counted from its top.
constexpr float kInkTop = 0.25f, kInkBottom = 0.9f;

class FrameArtTest : public GameGoldenTest {
 protected:
  struct Canvas {
    const char* lang;
    int height;
  };
  static constexpr Canvas kCanvases[] = {{"en", 960}, {"en", 1136}, {"en", 1252},
                                         {"ja", 960}, {"ja", 1136}, {"ja", 1252}};

  // A fresh game in this language on a 640-wide canvas of this height.
  void restage(const Canvas& c) {
    app.reset();
    GoldenTest::TearDown();
    engine::Director::resetInstance();
    engine::Application::setDeviceLanguage(c.lang);
    LocalizedStringResetForTests();
    ASSERT_TRUE(stageGame(c.height));
    Helper::saveTutorial(Helper::kTutorialEnd);
    Helper::saveFoodLevel(1, 1);
  }

  static void collect(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (auto& child : node->getChildren()) collect(child.get(), visit);
  }
  engine::Sprite* spriteOf(const std::string& image) const {
    engine::Sprite* found = nullptr;
    collect(runningLayer(), [&](engine::Node* n) {
      auto* s = dynamic_cast<engine::Sprite*>(n);
      if (s && s->getSpriteFrame() && s->getSpriteFrame()->name == image) found = s;
    });
    return found;
  }
  engine::Label* labelOf(const std::string& text) const {
    engine::Label* found = nullptr;
    collect(runningLayer(), [&](engine::Node* n) {
      auto* l = dynamic_cast<engine::Label*>(n);
      if (l && l->isVisible() && l->getString() == text) found = l;
    });
    return found;
  }
  // A node's box on the canvas: left, bottom, right, top.
  static engine::Rect onCanvas(const engine::Node* n) {
    engine::Vec2 a = n->convertToWorldSpace({0, 0});
    engine::Vec2 b =
        n->convertToWorldSpace({n->getContentSize().width, n->getContentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // Where a label's letters are drawn, in the pixels of the picture `on`.
  static Box inkIn(const engine::Label* label, const engine::Node* on) {
    engine::Rect r = onCanvas(label);
    float top = r.origin.y + r.size.height;
    float inkTop = top - r.size.height * kInkTop, inkBottom = top - r.size.height * kInkBottom;
    return boxIn({r.origin.x, inkBottom}, {r.origin.x + r.size.width, inkTop}, on);
  }
  // The canvas rectangle from `low` (left, bottom) to `high` in the pixels of `on`.
  static Box boxIn(engine::Vec2 low, engine::Vec2 high, const engine::Node* on) {
    engine::Vec2 a = on->convertToNodeSpace(low), b = on->convertToNodeSpace(high);
    float h = on->getContentSize().height;
    return {static_cast<int>(std::ceil(a.x)), static_cast<int>(std::ceil(h - b.y)),
            static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(h - a.y))};
  }
  // The pixels of `box` on `art` that `keep` refuses, as "x,y" of the first.
  static std::string firstMiss(const Art& art, Box box, const std::function<bool(Rgb)>& keep) {
    for (int y = box.y0; y <= box.y1; ++y)
      for (int x = box.x0; x <= box.x1; ++x)
        if (!keep(art.at(x, y))) return std::to_string(x) + "," + std::to_string(y);
    return "";
  }
};

const Rgb kValueBand{82, 150, 140};
const Rgb kWindow{226, 244, 255}, kWindowRim{150, 190, 220}, kFloor{170, 222, 150};
const Rgb kPanel{255, 249, 232};
const Rgb kRibbon{255, 190, 196}, kSharePlate{255, 250, 235}, kOfferFace{255, 249, 232};

}  // namespace

// The monster page: each value's letters lie on its dark band, each caption's
// above it off the band; the title clears the figure's window; the stars
// stand on the window's floor; "favorite" lies on the ribbon, clear of the
// heart; the share caption on its plate.
TEST_F(FrameArtTest, TheMonsterPagesTextsLieOnThePartsDrawnForThem) {
  Art main("zukan_main_frame.png"), favourite("zukan_favorite_frame.png"), share("share.png");
  ASSERT_TRUE(main.loaded() && favourite.loaded() && share.loaded());
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.height));
    ASSERT_NO_FATAL_FAILURE(restage(c));
    // No. 3 is a rank-3 monster: three stars; the counts at their widest (the
    // owned count stops at 999).
    constexpr int kChara = 3;
    Helper::saveHave(kChara, 999);
    Helper::saveKill(kChara, 67890);
    open(CharaDetailLayer::sceneWithInt(Helper::context(), kChara));
    engine::Sprite* frame = spriteOf("zukan_main_frame.png");
    ASSERT_NE(frame, nullptr);

    CharaInfo info = Helper::getCharaInfo(kChara);
    struct Fact {
      const char* caption;
      std::string value;
    };
    for (const Fact& f :
         {Fact{"time_to_appear", LocalizedString(Helper::getAppearTimeKey(info.appearTime), "")},
          Fact{"You_have", "999"}, Fact{"total_kill", "67890"}}) {
      SCOPED_TRACE(f.caption);
      engine::Label* caption = labelOf(LocalizedString(f.caption, ""));
      engine::Label* value = labelOf(f.value);
      ASSERT_NE(caption, nullptr);
      ASSERT_NE(value, nullptr) << f.value;
      EXPECT_EQ(firstMiss(main, inkIn(value, frame), [](Rgb p) { return near(p, kValueBand); }),
                "");
      EXPECT_EQ(firstMiss(main, inkIn(caption, frame), [](Rgb p) { return !near(p, kValueBand); }),
                "");
    }

    engine::Label* title = labelOf("No.003 (" + info.name + ")");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(firstMiss(main, inkIn(title, frame),
                        [](Rgb p) { return !near(p, kWindow) && !near(p, kWindowRim); }),
              "");

    int stars = 0;
    collect(runningLayer(), [&](engine::Node* n) {
      auto* s = dynamic_cast<engine::Sprite*>(n);
      if (!s || !s->getSpriteFrame() || s->getSpriteFrame()->name != "star.png") return;
      ++stars;
      engine::Rect r = onCanvas(s);
      Box under = boxIn(r.origin, {r.origin.x + r.size.width, r.origin.y + r.size.height}, frame);
      EXPECT_EQ(firstMiss(main, under, [](Rgb p) { return near(p, kFloor); }), "");
    });
    EXPECT_EQ(stars, 3);

    engine::Sprite* panel = spriteOf("zukan_favorite_frame.png");
    engine::Label* favorite = labelOf(LocalizedString("favorite", ""));
    ASSERT_TRUE(panel && favorite);
    EXPECT_EQ(firstMiss(favourite, inkIn(favorite, panel), [](Rgb p) { return near(p, kRibbon); }),
              "");

    engine::Sprite* button = spriteOf("share.png");
    engine::Label* caption = labelOf(LocalizedString("share", ""));
    ASSERT_TRUE(button && caption);
    EXPECT_EQ(firstMiss(share, inkIn(caption, button), [](Rgb p) { return near(p, kSharePlate); }),
              "");
  }
}

// The movie offer slid in at x 400: the button and its close button end
// inside the screen, and the three lines of text lie on the button's face,
// clear of its film strips and of the close button.
TEST_F(FrameArtTest, TheMovieOfferAndItsTextsStayOnTheScreen) {
  Art face("video_btn.png");
  ASSERT_TRUE(face.loaded());
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.height));
    ASSERT_NO_FATAL_FAILURE(restage(c));
    host->answer("canShowRewardAd", "true");
    Helper::saveLastTimeInfo(runtime->now());
    open(GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()));
    frames(80);
    engine::Node* offer = runningLayer()->getChildByName("movie_offer");
    ASSERT_NE(offer, nullptr);
    ASSERT_FLOAT_EQ(offer->getPositionX(), 400);

    engine::Node* video = nullptr;
    engine::Node* close = nullptr;
    collect(offer, [&](engine::Node* n) {
      if (n->getName() == "movie_button") video = n;
      if (n->getName() == "movie_close") close = n;
    });
    ASSERT_TRUE(video && close);
    for (const engine::Node* n : {video, close}) {
      engine::Rect r = onCanvas(n);
      EXPECT_GE(r.origin.x, 0);
      EXPECT_GE(r.origin.y, 0);
      EXPECT_LE(r.origin.x + r.size.width, 640) << n->getName();
      EXPECT_LE(r.origin.y + r.size.height, c.height) << n->getName();
    }
    engine::Rect button = onCanvas(video), x = onCanvas(close);
    for (const char* key : {"CommonGuys1", "CommonGuys2", "CommonGuys3"}) {
      SCOPED_TRACE(key);
      engine::Label* line = labelOf(LocalizedString(key, ""));
      ASSERT_NE(line, nullptr);
      engine::Rect r = onCanvas(line);
      // Ten units of the button's face on either side of the text.
      EXPECT_GE(r.origin.x, button.origin.x + 10);
      EXPECT_LE(r.origin.x + r.size.width, button.origin.x + button.size.width - 10);
      EXPECT_EQ(firstMiss(face, inkIn(line, video), [](Rgb p) { return near(p, kOfferFace); }), "");
      float inkTop = r.origin.y + r.size.height * (1 - kInkTop);
      bool underClose = r.origin.x + r.size.width > x.origin.x && inkTop > x.origin.y;
      EXPECT_FALSE(underClose);
    }
  }
}

// Most dialogs have no title: the panel is plain where a title goes, from rim
// to rim, so an untitled dialog shows no empty band and a titled one shows
// its title on the panel.
TEST_F(FrameArtTest, ADialogsPanelIsPlainWhereItsTitleGoes) {
  Art back("modal_back.png");
  ASSERT_TRUE(back.loaded());
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.height));
    ASSERT_NO_FATAL_FAILURE(restage(c));
    std::string title = LocalizedString("how_to_play", "");
    std::unique_ptr<ModalLayer> dialog = ModalLayer::create(
        Helper::context(), 1, title, LocalizedString("Do_you_want_to_change", ""), {"OK"});
    ASSERT_NE(dialog, nullptr);
    engine::Label* heading = nullptr;
    collect(dialog.get(), [&](engine::Node* n) {
      auto* l = dynamic_cast<engine::Label*>(n);
      if (l && l->getString() == title) heading = l;
    });
    ASSERT_NE(heading, nullptr);
    Box ink = inkIn(heading, dialog->getPanel());
    Box row{12, ink.y0, 500, ink.y1};
    EXPECT_EQ(firstMiss(back, row, [](Rgb p) { return near(p, kPanel); }), "");
  }
}
