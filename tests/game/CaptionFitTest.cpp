#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "PerfumeTestBase.h"
#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scenes/collection/CharaDetailLayer.h"
#include "scenes/collection/CharaLayer.h"
#include "scenes/field/GameLayer.h"
#include "scenes/menu/MenuLayer.h"
#include "scenes/perfume/ChangeFoodLayer.h"
#include "scenes/perfume/DevelopFoodLayer.h"
#include "scenes/perfume/FoodDetailLayer.h"
#include "scenes/share/ShareLayer.h"
#include "services/Helper.h"

namespace {

// The pictures a caption or a value sits on (buttons, pills, cards and
// headers) and where in each the text may go, in the picture's own units from
// its bottom-left corner: inside the rim, and on signs and headers inside the
// panel the title is printed on. A label whose middle lies in one of these
// areas (the smallest, when they nest) must keep its letters inside it.
struct TextArea {
  std::string_view image;
  engine::Rect area;  // an empty size: the whole picture less a 3-unit rim
};
constexpr TextArea kFrames[] = {
    // buttons
    {"basic_btn2.png", {}},
    {"button_1_2.png", {}},
    {"select_button.png", {}},
    {"menu_button.png", {}},
    {"menu_button_s.png", {}},
    {"menu_1_2_button.png", {}},
    {"menu_1_3_button.png", {}},
    {"menu_2_3_button.png", {}},
    {"setting_button.png", {}},
    {"setting_button_s.png", {}},
    {"pic_button_m.png", {}},
    {"modal_button.png", {}},
    {"confirm_button.png", {}},
    {"app_button.png", {}},
    {"video_btn.png", {}},
    // pills, badges and cards
    {"bar_frame_1_2.png", {}},
    {"new_icon.png", {}},
    {"notice_icon.png", {}},
    {"chara_frame.png", {}},
    {"zukan_main_frame.png", {}},
    {"zukan_desc_frame.png", {}},
    {"food_big_frame.png", {}},
    {"coin_frame.png", {}},
    {"setting_frame.png", {}},
    {"setting_frame_m.png", {}},
    {"app_frame.png", {}},
    // the favourite perfume's card: its pink header band and the body below
    {"zukan_favorite_frame.png", {6, 244, 128, 53}},
    {"zukan_favorite_frame.png", {3, 3, 134, 241}},
    // the header sign: the dark panel between its two nails
    {"board.png", {22, 9, 244, 58}},
};

// No caption or value leaves its frame on purpose: the monster detail
// shrinks a value wider than its pill, and every other text was chosen to fit.

// The device frames the game is laid out for, as design canvases 640 wide.
struct DeviceFrame {
  float width, height;
};
constexpr DeviceFrame kDeviceFrames[] = {{640, 960}, {640, 1136}, {1080, 2400}};

constexpr const char* kLanguages[] = {"en", "ja"};

struct Screen {
  std::string name;
  std::function<std::unique_ptr<engine::Scene>()> build;
};

const engine::SpriteFrame* frameOf(const engine::Node& node) {
  if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
    return sprite->getSpriteFrame().get();
  if (auto* panel = dynamic_cast<const engine::Scale9Sprite*>(&node))
    return panel->getSpriteFrame().get();
  return nullptr;
}

// The box the text's letters take on the canvas: each line as wide as it
// measures and one em tall around its middle (the line box adds the font's
// leading above and below, which no glyph of ours reaches).
engine::Rect textBox(const engine::Label& label) {
  const engine::TextLayout& layout = label.getLayout();
  float em = layout.fontSize;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool first = true;
  for (const engine::TextLine& line : layout.lines) {
    if (line.width <= 0) continue;
    float middle = line.y + layout.lineHeight / 2;
    float lx0 = line.x, lx1 = line.x + line.width, ly0 = middle - em / 2, ly1 = middle + em / 2;
    x0 = first ? lx0 : std::min(x0, lx0);
    x1 = first ? lx1 : std::max(x1, lx1);
    y0 = first ? ly0 : std::min(y0, ly0);
    y1 = first ? ly1 : std::max(y1, ly1);
    first = false;
  }
  return label.getNodeToWorldTransform().applyToRect({x0, y0, x1 - x0, y1 - y0});
}

struct Framed {
  const engine::Node* node;
  std::string image;
  engine::Rect box;
  int order;
};

// Visits the shown nodes in draw order (children with a negative z before
// their parent), numbering them, so that a label is judged only against a
// frame drawn under it: a list row scrolled under the footer lies below the
// footer's buttons, not on them.
struct Collected {
  std::vector<std::pair<const engine::Label*, int>> labels;
  std::vector<Framed> frames;
  int order = 0;
};

void visit(const engine::Node& node, Collected& out) {
  if (!node.isVisible()) return;
  std::vector<engine::Node*> children = node.sortedChildren();
  auto child = children.begin();
  for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) visit(**child, out);
  int order = out.order++;
  if (auto* label = dynamic_cast<const engine::Label*>(&node)) out.labels.push_back({label, order});
  if (const engine::SpriteFrame* frame = frameOf(node)) {
    for (const TextArea& t : kFrames) {
      if (t.image != frame->name) continue;
      engine::Size size = node.getContentSize();
      constexpr float kRim = 3;
      engine::Rect area = t.area.size.width > 0 ? t.area
                                                : engine::Rect(kRim, kRim, size.width - 2 * kRim,
                                                               size.height - 2 * kRim);
      out.frames.push_back(
          {&node, frame->name, node.getNodeToWorldTransform().applyToRect(area), order});
    }
  }
  for (; child != children.end(); ++child) visit(**child, out);
}

// The detail of the first monster that visits at these day-parts (a pattern
// of four digits, morning to night).
std::unique_ptr<engine::Scene> monsterVisiting(int appearTime) {
  for (int chara = 1; chara <= Helper::getMaxCharaNum(); ++chara)
    if (Helper::getCharaInfo(chara).appearTime == appearTime)
      return CharaDetailLayer::sceneWithInt(Helper::context(), chara);
  return nullptr;
}

// The detail of the first monster whose favourite is this perfume (every
// perfume is some monster's).
std::unique_ptr<engine::Scene> monsterFavouring(int food) {
  for (int chara = 1; chara <= Helper::getMaxCharaNum(); ++chara)
    if (CharaDetailLayer::favouriteFood(chara) == food)
      return CharaDetailLayer::sceneWithInt(Helper::context(), chara);
  return nullptr;
}

class CaptionFitTest
    : public PerfumeTestBase,
      public ::testing::WithParamInterface<std::tuple<const char*, DeviceFrame, size_t>> {
 protected:
  // The texts load in the language on their first use, after this.
  void start(const char* language, DeviceFrame device) {
    languageBefore = engine::Application::getCurrentLanguageCode();
    engine::Application::setDeviceLanguage(language);
    LocalizedStringResetForTests();
    d->setDesignResolutionSize(640,
                               AppDelegate::designHeightForFrame({device.width, device.height}));
    // A player well into the game: every kind of cell, card and row shows.
    Helper::saveCoin(1234567);
    Helper::saveFoodLevel(1, 5);
    Helper::saveFood(2);
    for (int chara = 1; chara <= Helper::getMaxCharaNum(); ++chara) {
      Helper::saveHave(chara, 123);
      Helper::saveKill(chara, 4567);
      Helper::saveFirstForCharaNo(chara, 1);
    }
  }
  void TearDown() override {
    PerfumeTestBase::TearDown();
    engine::Application::setDeviceLanguage(languageBefore);
  }

  // Every label on a frame that leaves it, one line each.
  std::vector<std::string> misfits() const {
    Collected shown;
    visit(*d->getRunningScene(), shown);
    std::vector<std::string> out;
    struct Placed {
      const engine::Label* label;
      engine::Rect text;
      const Framed* on;
    };
    std::vector<Placed> placed;
    for (auto [label, order] : shown.labels) {
      if (label->getString().empty()) continue;
      engine::Rect text = textBox(*label);
      engine::Vec2 middle{text.midX(), text.midY()};
      const Framed* on = nullptr;
      for (const Framed& f : shown.frames) {
        if (f.order > order || !f.box.containsPoint(middle)) continue;
        if (!on || f.box.size.width * f.box.size.height < on->box.size.width * on->box.size.height)
          on = &f;
      }
      if (!on) continue;
      placed.push_back({label, text, on});
      constexpr float kSlack = 0.5f;  // rounding of the transforms
      if (text.minX() >= on->box.minX() - kSlack && text.maxX() <= on->box.maxX() + kSlack &&
          text.minY() >= on->box.minY() - kSlack && text.maxY() <= on->box.maxY() + kSlack)
        continue;
      std::ostringstream line;
      line << '"' << label->getString() << "\" [" << text.minX() << ", " << text.minY() << " - "
           << text.maxX() << ", " << text.maxY() << "] leaves " << on->image << " ["
           << on->box.minX() << ", " << on->box.minY() << " - " << on->box.maxX() << ", "
           << on->box.maxY() << "]";
      out.push_back(line.str());
    }
    // Two texts on one frame (a caption and its value, two stacked rows)
    // may touch but not overlap.
    for (size_t i = 0; i < placed.size(); ++i) {
      for (size_t j = i + 1; j < placed.size(); ++j) {
        if (placed[i].on != placed[j].on) continue;
        engine::Rect both = placed[i].text.intersection(placed[j].text);
        if (both.size.width > 0.5f && both.size.height > 0.5f)
          out.push_back('"' + placed[i].label->getString() + "\" overlaps \"" +
                        placed[j].label->getString() + "\" on " + placed[i].on->image);
      }
    }
    return out;
  }

  std::string languageBefore;
};

// Every screen with captions on frames, in the states that put the most text
// on them.
std::vector<Screen> allScreens() {
  std::vector<Screen> screens = {
      {"field", [] { return GameLayer::sceneWithInt(Helper::context(), Helper::getBackground()); }},
      {"perfume selection",
       [] {
         Helper::saveLastLayer(1, 1);
         return ChangeFoodLayer::sceneWithInt(Helper::context(), 1);
       }},
      {"development list",
       [] {
         Helper::saveLastLayer(1, 2);
         return DevelopFoodLayer::sceneWithInt(Helper::context(), 1);
       }},
      {"perfume detail, set",
       [] {
         Helper::saveLastLayer(1, 1);
         return FoodDetailLayer::sceneWithInt(Helper::context(), 1);
       }},
      {"perfume detail, level up",
       [] {
         Helper::saveLastLayer(1, 2);
         return FoodDetailLayer::sceneWithInt(Helper::context(), 2);
       }},
      {"perfume detail, top level",
       [] {
         Helper::saveLastLayer(1, 2);
         return FoodDetailLayer::sceneWithInt(Helper::context(), 1);
       }},
      {"perfume detail, develop",
       [] {
         Helper::saveLastLayer(1, 2);
         return FoodDetailLayer::sceneWithInt(Helper::context(), 3);
       }},
      {"collection", [] { return CharaLayer::sceneWithInt(Helper::context(), 1); }},
      // A monster for every kind of visiting times, since two day-parts make
      // the widest value.
      {"monster detail, all day", [] { return monsterVisiting(1111); }},
      {"monster detail, morning and noon", [] { return monsterVisiting(1100); }},
      {"monster detail, noon and evening", [] { return monsterVisiting(110); }},
      {"monster detail, evening and night", [] { return monsterVisiting(11); }},
      {"monster detail, morning and night", [] { return monsterVisiting(1001); }},
      {"monster detail, noon and night", [] { return monsterVisiting(101); }},
      {"monster detail, morning and evening", [] { return monsterVisiting(1010); }},
      {"sister apps", [] { return MenuLayer::sceneWithInt(Helper::context(), 1, 0); }},
      {"settings", [] { return MenuLayer::sceneWithInt(Helper::context(), 2, 0); }},
      {"share", [] { return ShareLayer::sceneWithFloat(Helper::context(), 0); }},
  };
  // The favourite card names its perfume in a narrow column.
  for (int food = 1; food <= Helper::getMaxFoodNum(); ++food)
    screens.push_back({"monster detail, favourite perfume " + std::to_string(food),
                       [food] { return monsterFavouring(food); }});
  return screens;
}

const std::vector<Screen> kScreens = allScreens();

TEST_P(CaptionFitTest, EveryCaptionAndValueStaysInsideItsFrame) {
  auto [language, device, screen] = GetParam();
  start(language, device);
  open(kScreens[screen].build());
  for (const std::string& misfit : misfits()) ADD_FAILURE() << misfit;
}

INSTANTIATE_TEST_SUITE_P(AllScreens, CaptionFitTest,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(kDeviceFrames),
                                            ::testing::Range(size_t{0}, kScreens.size())),
                         [](const ::testing::TestParamInfo<CaptionFitTest::ParamType>& info) {
                           const DeviceFrame& device = std::get<1>(info.param);
                           std::string name = std::string(std::get<0>(info.param)) + "_" +
                                              std::to_string(int(device.width)) + "x" +
                                              std::to_string(int(device.height)) + "_" +
                                              kScreens[std::get<2>(info.param)].name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
