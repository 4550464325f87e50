/*
 * Wraps a string into measured lines, places them in a box and hands the result to the renderer.
 * Work runs in two stages: breakLines() splits and measures the text, then ends in placeLines(),
 * which sets the line positions and the content size. Setters that affect wrapping start at the
 * first stage, alignment setters at the second. Both stages write layout_, which draw() passes on
 * as it stands, so a new setter has to rerun the right stage.
 */
#include "engine/Label.h"

#include <algorithm>
#include <utility>

#include "engine/LineBreaker.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/TextMetrics.h"

namespace engine {

namespace {
// Scales one 0 to 255 channel by another, with 255 leaving the other value unchanged. The division
// truncates: 128 by 128 gives 16384 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>(unsigned(a) * b / 255);
}
}  // namespace

Label::Label(Resources& resources) : resources_(&resources) {
  setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Label> Label::createWithSystemFont(Resources& resources, const std::string& text,
                                                   const std::string& fontName, float fontSize,
                                                   Size dimensions, TextHAlignment hAlign,
                                                   TextVAlignment vAlign) {
  auto label = std::make_unique<Label>(resources);
  label->text_ = text;
  label->layout_.font = fontName;
  label->layout_.fontSize = fontSize;
  label->dimensions_ = dimensions;
  label->hAlign_ = hAlign;
  label->vAlign_ = vAlign;
  label->breakLines();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  breakLines();
}

void Label::setSystemFontName(const std::string& fontName) {
  if (fontName == layout_.font) return;
  layout_.font = fontName;
  breakLines();
}

void Label::setSystemFontSize(float size) {
  if (size == layout_.fontSize) return;
  layout_.fontSize = size;
  breakLines();
}

void Label::setDimensions(float width, float height) {
  if (width == dimensions_.width && height == dimensions_.height) return;
  // Wrapping depends on the width alone, so a new height only moves the lines already broken.
  bool rewrap = width != dimensions_.width;
  dimensions_ = Size(width, height);
  if (rewrap) {
    breakLines();
  } else {
    placeLines();
  }
}

void Label::setHorizontalAlignment(TextHAlignment align) {
  if (align == hAlign_) return;
  hAlign_ = align;
  placeLines();
}

void Label::setVerticalAlignment(TextVAlignment align) {
  if (align == vAlign_) return;
  vAlign_ = align;
  placeLines();
}

void Label::breakLines() {
  TextMetrics& metrics = resources_->getTextMetrics();
  const std::string& font = layout_.font;
  float size = layout_.fontSize;
  auto measure = [&](const std::string& line) { return metrics.lineWidth(font, size, line); };
  layout_.lines.clear();
  for (std::string& text : LineBreaker::breakLines(text_, dimensions_.width, measure)) {
    TextLine line;
    // Measured here because the string is moved away on the next line.
    line.width = text.empty() ? 0 : measure(text);
    line.text = std::move(text);
    layout_.lines.push_back(std::move(line));
  }
  layout_.lineHeight = layout_.lines.empty() ? 0 : metrics.lineHeight(font, size);
  placeLines();
}

void Label::placeLines() {
  float widest = 0;
  for (const TextLine& line : layout_.lines) widest = std::max(widest, line.width);
  float textHeight = layout_.lineHeight * static_cast<float>(layout_.lines.size());
  // A dimension of zero or less makes that side fit the text: the widest line, or the summed line
  // heights.
  Size box(dimensions_.width > 0 ? dimensions_.width : widest,
           dimensions_.height > 0 ? dimensions_.height : textHeight);

  // Y grows upward and top is the upper edge of the text block. With a box 100 high and two lines
  // of 20, Center gives top = 70 and line positions 50 and 30; Top gives 100 and Bottom 40.
  float top = box.height;
  if (vAlign_ == TextVAlignment::Center) top = (box.height + textHeight) * 0.5f;
  if (vAlign_ == TextVAlignment::Bottom) top = textHeight;
  for (size_t i = 0; i < layout_.lines.size(); ++i) {
    TextLine& line = layout_.lines[i];
    line.x = 0;
    if (hAlign_ == TextHAlignment::Center) line.x = (box.width - line.width) * 0.5f;
    if (hAlign_ == TextHAlignment::Right) line.x = box.width - line.width;
    line.y = top - layout_.lineHeight * static_cast<float>(i + 1);
  }
  layout_.size = box;
  setContentSize(box);
}

void Label::draw(const DrawContext& ctx) {
  if (!ctx.renderer || layout_.lines.empty()) return;
  Color4B color{multiply(ctx.color.r, textColor_.r), multiply(ctx.color.g, textColor_.g),
                multiply(ctx.color.b, textColor_.b), multiply(ctx.opacity, textColor_.a)};
  if (color.a == 0) return;
  ctx.renderer->drawText(layout_, ctx.transform, color);
}

}  // namespace engine
