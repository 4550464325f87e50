/*
 * Checks how a label measures, wraps, aligns and draws its text, using metrics with fixed
 * character sizes so that expected values can be worked out by hand. Labels come from one helper
 * that takes the shared director's resources, and the tests read back the content size, the line
 * positions in the layout, or the texts a recording renderer was given. One test puts counting
 * metrics into the director before it makes its label, so the order matters there. Teardown resets
 * the director, so what a test set on it does not reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/FixedTextMetrics.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

// Fixed metrics that count how often they are asked.
class CountingMetrics : public FixedTextMetrics {
 public:
  float lineWidth(const std::string& font, float size, const std::string& utf8) override {
    ++calls;
    return FixedTextMetrics::lineWidth(font, size, utf8);
  }
  float lineHeight(const std::string& font, float size) override {
    ++calls;
    return FixedTextMetrics::lineHeight(font, size);
  }
  // Shared by both overrides, so it tells that something was measured but not what. Tests set it
  // back to zero and then look for any new call.
  int calls = 0;
};

// Size 20 with the fixed metrics: ASCII 10 wide, Japanese 20, lines 25 high.
class LabelTest : public testing::Test {
 protected:
  void TearDown() override { Director::resetInstance(); }

  // A zero in the box leaves that side open: no width means no wrapping, no height means the text
  // decides.
  static std::unique_ptr<Label> make(const std::string& text, Size box = Size(0, 0),
                                     TextHAlignment h = TextHAlignment::Left,
                                     TextVAlignment v = TextVAlignment::Top) {
    return Label::createWithSystemFont(engine::Director::getInstance()->getResources(), text,
                                       "font.ttf", 20, box, h, v);
  }
  static std::vector<float> xs(const Label& l) {
    std::vector<float> out;
    for (const TextLine& line : l.getLayout().lines) out.push_back(line.x);
    return out;
  }
  // A line's y is its lower edge counted up from the bottom of the content, so the first line has
  // the largest value.
  static std::vector<float> ys(const Label& l) {
    std::vector<float> out;
    for (const TextLine& line : l.getLayout().lines) out.push_back(line.y);
    return out;
  }
};

TEST_F(LabelTest, OneLineIsAsBigAsItsTextAndAnchoredAtItsCentre) {
  auto label = make("Hello");
  EXPECT_EQ(label->getContentSize(), Size(50, 25));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  ASSERT_EQ(label->getLineCount(), 1u);
  EXPECT_EQ(label->getLayout().lines[0].y, 0);
  EXPECT_EQ(label->getLayout().lineHeight, 25);

  // Twice the size doubles both sides: 5 characters of 20 make 100, and the line grows from 25 to
  // 50.
  label->setSystemFontSize(40);
  EXPECT_EQ(label->getContentSize(), Size(100, 50));
}

TEST_F(LabelTest, WrapsAtItsWidthWithTheHeightFollowingTheText) {
  auto label = make("one two three");
  // The text is 130 wide on one line. "one two" takes 70 and " three" would bring it back to 130,
  // so "three" moves down. The content width is the 100 that was set, not the 70 of the widest
  // line.
  label->setWidth(100);
  EXPECT_EQ(label->getContentSize(), Size(100, 50));
  ASSERT_EQ(label->getLineCount(), 2u);
  EXPECT_EQ(label->getLayout().lines[0].text, "one two");
  EXPECT_EQ(label->getLayout().lines[1].text, "three");
  EXPECT_EQ(ys(*label), (std::vector<float>{25, 0}));

  label->setWidth(0);
  EXPECT_EQ(label->getContentSize(), Size(130, 25));
}

TEST_F(LabelTest, ContentSizeIsTheBoxWhenOneIsGiven) {
  // 130 fits in 472, so there is one line, yet the size is the box and not 130 x 25.
  EXPECT_EQ(make("one two three", Size(472, 230))->getContentSize(), Size(472, 230));
  // A box without a width does not wrap; its height still holds.
  EXPECT_EQ(make("one two three", Size(0, 100))->getContentSize(), Size(130, 100));
}

TEST_F(LabelTest, NewlinesStartLinesAndBlankLinesTakeTheirHeight) {
  // Three newlines make four lines, the last one empty because the text ends in a newline: 4 x 25
  // = 100 high.
  auto label = make("abcd\n\nab\n");
  ASSERT_EQ(label->getLineCount(), 4u);
  EXPECT_EQ(label->getContentSize(), Size(40, 100));
  EXPECT_EQ(label->getLayout().lines[1].text, "");
  EXPECT_EQ(ys(*label), (std::vector<float>{75, 50, 25, 0}));
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndDrawsNothing) {
  auto label = make("");
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  testing_support::RecordingRenderer renderer;
  label->draw({&renderer, Affine::identity(), 255, Color3B::white()});
  EXPECT_TRUE(renderer.texts.empty());
}

TEST_F(LabelTest, AlignsLinesAcrossTheWrapWidth) {
  // "one two" is 70 wide and "three" 50, in a width of 100.
  auto label = make("one two three", Size(100, 0));
  EXPECT_EQ(xs(*label), (std::vector<float>{0, 0}));
  label->setHorizontalAlignment(TextHAlignment::Center);
  // Half of each line's free space goes before it: (100 - 70) / 2 = 15 and (100 - 50) / 2 = 25.
  EXPECT_EQ(xs(*label), (std::vector<float>{15, 25}));
  label->setHorizontalAlignment(TextHAlignment::Right);
  EXPECT_EQ(xs(*label), (std::vector<float>{30, 50}));
}

TEST_F(LabelTest, AlignsLinesAgainstTheWidestWithoutAWidth) {
  // The widest line, 40, takes the place of the wrap width: "ab" is 20 wide, which leaves 20 to
  // share out.
  auto label = make("abcd\nab", Size(0, 0), TextHAlignment::Center);
  EXPECT_EQ(label->getContentSize(), Size(40, 50));
  EXPECT_EQ(xs(*label), (std::vector<float>{0, 10}));
  label->setHorizontalAlignment(TextHAlignment::Right);
  EXPECT_EQ(xs(*label), (std::vector<float>{0, 20}));
}

TEST_F(LabelTest, PlacesTheBlockInATallerBoxByVerticalAlignment) {
  // Two lines of 25 in a box 100 high.
  auto label = make("one two three", Size(100, 100));
  // The block is 50 high, so 50 is spare. Top keeps all of it below the lines, Center keeps 25
  // below and Bottom none.
  EXPECT_EQ(ys(*label), (std::vector<float>{75, 50}));
  label->setVerticalAlignment(TextVAlignment::Center);
  EXPECT_EQ(ys(*label), (std::vector<float>{50, 25}));
  label->setVerticalAlignment(TextVAlignment::Bottom);
  EXPECT_EQ(ys(*label), (std::vector<float>{25, 0}));
  EXPECT_EQ(label->getContentSize(), Size(100, 100));
}

TEST_F(LabelTest, MeasuresOnlyWhenTheLayoutChanges) {
  auto owned = std::make_unique<CountingMetrics>();
  // Ownership moves to the director on the next line, so this plain pointer is kept to read the
  // counter.
  CountingMetrics* metrics = owned.get();
  Director::getInstance()->setTextMetrics(std::move(owned));
  auto label = make("12,345", Size(200, 0));
  EXPECT_GT(metrics->calls, 0);

  metrics->calls = 0;
  // These four setters repeat values the label already has; colour and underline change its look
  // but no width.
  label->setString("12,345");
  label->setSystemFontSize(20);
  label->setSystemFontName("font.ttf");
  label->setDimensions(200, 0);
  label->setTextColor({255, 0, 0, 255});
  label->enableUnderline();
  EXPECT_EQ(metrics->calls, 0);
  // Moving lines about needs no measuring either.
  label->setHorizontalAlignment(TextHAlignment::Right);
  label->setVerticalAlignment(TextVAlignment::Bottom);
  label->setDimensions(200, 100);
  EXPECT_EQ(metrics->calls, 0);
  // Six characters are 60 wide, so right alignment puts them at 200 - 60 = 140. This shows that
  // the layout did follow the new alignment without measuring.
  EXPECT_EQ(xs(*label), (std::vector<float>{140}));

  label->setString("12,346");
  EXPECT_GT(metrics->calls, 0);
  EXPECT_EQ(label->getString(), "12,346");
}

TEST_F(LabelTest, DrawsInTheTextColourTintedByTheNode) {
  auto label = make("Hi");
  label->setTextColor({255, 100, 50, 128});
  label->enableUnderline();
  testing_support::RecordingRenderer renderer;
  Affine at{1, 0, 0, 1, 30, 40};
  label->draw({&renderer, at, 200, {128, 128, 255}});
  ASSERT_EQ(renderer.texts.size(), 1u);
  // Each channel is multiplied by the node's and divided by 255: green 100 x 128 / 255 is 50,
  // alpha 128 x 200 / 255 is 100.
  EXPECT_EQ(renderer.texts[0].color, (Color4B{128, 50, 50, 100}));
  EXPECT_EQ(renderer.texts[0].transform.tx, 30);
  EXPECT_EQ(renderer.texts[0].layout.lines[0].text, "Hi");
  EXPECT_TRUE(renderer.texts[0].layout.underline);

  label->disableEffect();
  label->setTextColor({255, 255, 255, 0});
  label->draw({&renderer, at, 255, Color3B::white()});
  // The count stays at 1 because a text colour with alpha 0 draws nothing.
  EXPECT_EQ(renderer.texts.size(), 1u);
  EXPECT_FALSE(label->getLayout().underline);
}

TEST_F(LabelTest, WrapsJapaneseAndSurvivesInvalidText) {
  // Five characters fill the first 100, but the full stop may not start a line, so the one before
  // it goes down too.
  auto label = make("あいうえお。かきく", Size(100, 0));
  ASSERT_EQ(label->getLineCount(), 2u);
  EXPECT_EQ(label->getLayout().lines[1].text, "お。かきく");

  label->setString("\xff\xfe\xe3\x81 \xc0\xaf");
  EXPECT_GT(label->getLineCount(), 0u);
}

}  // namespace
}  // namespace engine
