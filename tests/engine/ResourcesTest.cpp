// Nodes are made with the resources they are handed: their sizes come from
// those files, that canvas and those metrics, whatever the director holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Resources.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextMetrics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Seven units a byte and lines 11 high: numbers no director's metrics give.
class SevenMetrics : public TextMetrics {
 public:
  float lineWidth(const std::string&, float, const std::string& utf8) override {
    return 7.0f * static_cast<float>(utf8.size());
  }
  float lineHeight(const std::string&, float) override { return 11; }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("broody_resources_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Only the signature and the IHDR size are read.
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {30u, 20u})
      for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    std::ofstream(dir_ / "box.png", std::ios::binary) << png;
    resources_.getFileUtils().setSearchPaths({dir_.string()});
    resources_.setCanvasSize({320, 480});
    resources_.setTextMetrics(std::make_unique<SevenMetrics>());
  }
  void TearDown() override {
    Director::resetInstance();
    fs::remove_all(dir_);
  }

  fs::path dir_;
  Resources resources_;
};

TEST_F(ResourcesTest, ImagesAreFoundAndSizedThroughTheResourcesGiven) {
  auto sprite = Sprite::create(resources_, "box.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
  auto sliced = Scale9Sprite::create(resources_, "box.png");
  ASSERT_NE(sliced, nullptr);
  EXPECT_EQ(sliced->getOriginalSize(), Size(30, 20));
  auto button = Button::create(resources_, "box.png");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getContentSize(), Size(30, 20));
  // The director has no search path to the image and never saw it.
  EXPECT_EQ(Sprite::create(Director::getInstance()->getResources(), "box.png"), nullptr);
}

TEST_F(ResourcesTest, ScenesAndLayersCoverTheCanvasOfTheResourcesGiven) {
  ASSERT_EQ(Director::getInstance()->getVisibleSize(), Size(640, 1136));
  EXPECT_EQ(Scene::create(resources_)->getContentSize(), Size(320, 480));
  EXPECT_EQ(Layer::create(resources_)->getContentSize(), Size(320, 480));
  EXPECT_EQ(Menu::create(resources_)->getContentSize(), Size(320, 480));
  EXPECT_EQ(LayerColor::create(resources_, {1, 2, 3, 4})->getContentSize(), Size(320, 480));
}

TEST_F(ResourcesTest, ALabelMeasuresWithTheMetricsItWasMadeWithWhenItsTextChanges) {
  auto label = Label::createWithSystemFont(resources_, "abc", "font.ttf", 10);
  EXPECT_EQ(label->getContentSize(), Size(21, 11));
  label->setString("abcdef");
  EXPECT_EQ(label->getContentSize(), Size(42, 11));
}

}  // namespace
