// The game's standard widgets: labels, nine-slice buttons, the drawn toggle
// and the custom scroll bar.
#include "engine/Label.h"
#include "services/Helper.h"

std::unique_ptr<engine::Label> Helper::makeLabel(const std::string& text, float size,
                                                 engine::Color3B color,
                                                 engine::TextHAlignment align, float width) {
  auto label = engine::Label::createWithSystemFont(text, getFontToUse(), size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setTextColor({color.r, color.g, color.b, 255});
  label->setHorizontalAlignment(align);
  if (width > 0) label->setWidth(width);
  return label;
}
