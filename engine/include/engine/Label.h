#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/TextAlignment.h"
#include "engine/TextLayout.h"

namespace engine {

// Text in a system font. Its content size is the laid-out text, or the
// dimensions box when one is given: a box width above 0 wraps the lines at
// it, a box height of 0 follows the text. Lines are measured with the text
// metrics of the resources it was made with (which outlive it), so a label
// has the same size with or without a renderer. The layout is redone only when something that
// shapes it changes.
class Label : public Node {
 public:
  explicit Label(Resources& resources);
  static std::unique_ptr<Label> createWithSystemFont(Resources& resources, const std::string& text,
                                                     const std::string& fontName, float fontSize,
                                                     Size dimensions = Size(0, 0),
                                                     TextHAlignment hAlign = TextHAlignment::Left,
                                                     TextVAlignment vAlign = TextVAlignment::Top);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSystemFontName(const std::string& fontName);
  const std::string& getSystemFontName() const { return layout_.font; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return layout_.fontSize; }
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  // Wraps at the width; the box height is kept (0: it follows the text).
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setHorizontalAlignment(TextHAlignment align);
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  void setVerticalAlignment(TextVAlignment align);
  TextVAlignment getVerticalAlignment() const { return vAlign_; }

  // The text's own colour; the node's colour and opacity tint it further.
  void setTextColor(Color4B color) { textColor_ = color; }
  Color4B getTextColor() const { return textColor_; }
  void enableUnderline() { layout_.underline = true; }
  // Removes every effect (underline is the only one).
  void disableEffect() { layout_.underline = false; }

  size_t getLineCount() const { return layout_.lines.size(); }
  const TextLayout& getLayout() const { return layout_; }

  void draw(const DrawContext& ctx) override;
  const char* className() const override { return "Label"; }

 private:
  // Breaking measures text; placing only moves the lines already measured,
  // so an alignment change costs no measuring.
  void breakLines();
  void placeLines();

  Resources* resources_;
  std::string text_;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Color4B textColor_;
  TextLayout layout_;
};

}  // namespace engine
