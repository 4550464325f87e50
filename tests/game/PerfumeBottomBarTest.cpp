// The perfume screens' bottom bars in both languages with the real font, on
// the three phone shapes, with and without the footer banner's band: every
// caption the screens hang on a bottom button or on the pager plate stays
// inside that picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PerfumeTestBase.h"
#include "engine/Application.h"
#include "engine/Sprite.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/TtfTextMetrics.h"
#include "scenes/perfume/ChangeFoodLayer.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"
#include "services/Format.h"

namespace {

struct Device {
  float width, height;
};

class PerfumeBottomBarTest : public PerfumeTestBase {
 protected:
  // The outline and the lip (or the inner line) of the buttons and plates.
  static constexpr float kRim = 8;

  void TearDown() override {
    engine::Application::setDeviceLanguage("en");
    PerfumeTestBase::TearDown();
  }

  // Runs the check on every phone shape, banner and language, each on a
  // fresh game.
  void onEveryDevice(const std::function<void()>& check) {
    for (Device device : {Device{640, 960}, Device{640, 1136}, Device{1080, 2400}}) {
      for (bool banner : {true, false}) {
        for (const char* lang : {"en", "ja"}) {
          SCOPED_TRACE(testing::Message() << device.width << "x" << device.height << " "
                                          << (banner ? "banner" : "no banner") << " " << lang);
          TearDown();
          SetUp();
          d->setTextMetrics(std::make_unique<engine::sdl::TtfTextMetrics>(fonts_));
          engine::Application::setDeviceLanguage(lang);
          d->setFrameSize({device.width, device.height});
          d->setDesignResolutionSize(
              640, AppDelegate::designHeightForFrame({device.width, device.height}));
          host->answer("getFooterAdHeight",
                       banner ? std::to_string(device.width * 100 / 640) : "0");
          check();
        }
      }
    }
  }

  // The game's font, measured as the screens draw it.
  std::shared_ptr<engine::sdl::FontCache> fonts_ = std::make_shared<engine::sdl::FontCache>();

  static engine::Rect worldBox(const engine::Node* node) {
    engine::Size s = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, s.width, s.height));
  }
  static bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
  }
  static std::string describe(const engine::Rect& r) {
    return testing::PrintToString(std::vector<float>{r.minX(), r.minY(), r.maxX(), r.maxY()});
  }
  // The box a label's letters take on the canvas: each line as wide as it
  // measures and one em high around its middle (the line box adds the font's
  // leading above and below, which no letter reaches).
  static engine::Rect letters(const engine::Label& label) {
    const engine::TextLayout& layout = label.getLayout();
    float em = layout.fontSize;
    engine::Rect box;
    bool first = true;
    for (const engine::TextLine& line : layout.lines) {
      float middle = line.y + layout.lineHeight / 2;
      engine::Rect r(line.x, middle - em / 2, line.width, em);
      if (first) {
        box = r;
      } else {
        float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
        box = engine::Rect(x0, y0, std::max(box.maxX(), r.maxX()) - x0,
                           std::max(box.maxY(), r.maxY()) - y0);
      }
      first = false;
    }
    return label.getNodeToWorldTransform().applyToRect(box);
  }
  // A caption's letters (or a picture) inside a frame picture less its rim,
  // and on the screen.
  void expectInside(const engine::Node* frame, const engine::Node* node, const std::string& what) {
    ASSERT_NE(frame, nullptr) << what;
    ASSERT_NE(node, nullptr) << what;
    engine::Rect outer = worldBox(frame);
    outer = engine::Rect(outer.minX() + kRim, outer.minY() + kRim, outer.size.width - 2 * kRim,
                         outer.size.height - 2 * kRim);
    auto* label = dynamic_cast<const engine::Label*>(node);
    engine::Rect inner = label ? letters(*label) : worldBox(node);
    EXPECT_TRUE(holds(outer, inner))
        << what << " " << describe(inner) << " outside " << describe(outer);
    EXPECT_GE(inner.minY(), 0) << what;
    EXPECT_LE(inner.maxX(), 640) << what;
  }

  // The shown sprites of the screen showing this picture, front first.
  std::vector<engine::Sprite*> sprites(const std::string& image) const {
    std::vector<engine::Sprite*> out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (!n->isVisible()) return;
      if (auto* s = dynamic_cast<engine::Sprite*>(n))
        if (s->getSpriteFrame() && s->getSpriteFrame()->name == image) out.push_back(s);
      for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(running());
    return out;
  }
  // The shown label with this text in the bottom bar (the sign board at the
  // top may carry the same text).
  engine::Label* barLabel(const std::string& s) const {
    for (engine::Label* l : labels())
      if (l->getString() == s && worldBox(l).maxY() < 300) return l;
    return nullptr;
  }
  // The bottom button whose centre is on this side of the screen's middle.
  engine::Sprite* footButton(bool right) const {
    for (engine::Sprite* s : sprites("menu_1_2_button.png"))
      if ((worldBox(s).midX() > 320) == right) return s;
    return nullptr;
  }
};

TEST_F(PerfumeBottomBarTest, TheDetailsButtonsHoldTheirCaptionsTheCostAndItsCoin) {
  struct Case {
    int from;  // the list the detail was opened from: 1 selection, 2 development
    int food;  // 3 is not developed: the development mode
    const char* caption;
  };
  onEveryDevice([this] {
    Helper::saveCoin(123456);
    for (Case c : {Case{1, 2, "change"}, Case{2, 2, "level_up_sign"}, Case{2, 3, "develop"}}) {
      SCOPED_TRACE(c.caption);
      Helper::saveLastLayer(1, c.from);
      open(FoodDetailLayer::sceneWithInt(Helper::context(), c.food));
      expectInside(footButton(false), barLabel(text("Back")), "Back");
      engine::Sprite* action = footButton(true);
      expectInside(action, barLabel(text(c.caption)), c.caption);
      if (c.from == 2) {
        std::string cost = ui::format(
            "%d", Helper::getRequiredCoinForFoodNo(c.food, 1 + Helper::getFoodLevel(c.food)));
        expectInside(action, barLabel(cost), "the cost");
        auto coins = sprites("coin_icon.png");
        ASSERT_FALSE(coins.empty());
        expectInside(action, coins.back(), "the coin");
      }
    }
  });
}

TEST_F(PerfumeBottomBarTest, ThePagerPlateHoldsItsPageCaptionsAndBackItsCaption) {
  onEveryDevice([this] {
    for (bool development : {false, true}) {
      SCOPED_TRACE(development ? "development list" : "selection");
      open(development ? DevelopFoodLayer::sceneWithInt(Helper::context(), 2)
                       : ChangeFoodLayer::sceneWithInt(Helper::context(), 2));
      auto plates = sprites("menu_2_3_button.png");
      ASSERT_EQ(plates.size(), 1u);
      for (const std::string& s : {text("prev"), text("next"), std::string("2 / 3")})
        expectInside(plates[0], barLabel(s), s);
      auto backs = sprites("menu_1_3_button.png");
      ASSERT_FALSE(backs.empty());
      expectInside(backs[0], barLabel(text("Back")), "Back");
    }
  });
}

}  // namespace
