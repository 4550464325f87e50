// The day-part clock: the local time of day, its day-part, and the sky that
// goes with it.

#include "engine/LayerColor.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "services/DayPart.h"
#include "services/Format.h"
#include "services/Helper.h"
#include "services/LocalizedString.h"

// Both ends of each range are included. Night is what remains, 19 to 3, so it spans midnight
// without a test of its own.
int Helper::getTimeType(int hour) {
  if (hour >= 4 && hour <= 10) return dayPart::kMorning;
  if (hour >= 11 && hour <= 15) return dayPart::kNoon;
  if (hour >= 16 && hour <= 18) return dayPart::kEvening;
  return dayPart::kNight;
}

TimeAndTimeType Helper::getTimeAndTimeType() {
  // The clock is read once, so the text, the hour and the day-part describe the same moment even
  // when the minute turns.
  std::tm local = engine::Runtime::localTime(context().runtime().now());
  TimeAndTimeType t;
  t.text = ui::format("%02d:%02d", local.tm_hour, local.tm_min);
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.timeType = getTimeType(t.hour);
  // Indexed by distance from morning, so the order must follow the day-part values. getTimeType
  // returns only those four, which keeps the index in range.
  static const char* const kLabels[dayPart::kCount] = {"morning", "noon", "evening", "night"};
  t.label = LocalizedString(kLabels[t.timeType - dayPart::kMorning], "");
  return t;
}

// These colours continue the sky pictures on tall canvases, so a changed picture needs its colour
// matched here. An unknown day-part gives opaque black.
engine::Color4B Helper::getSkyColor(int timeType) {
  switch (timeType) {
    case dayPart::kMorning:
      return {77, 255, 241, 255};
    case dayPart::kNoon:
      return {0, 102, 255, 255};
    case dayPart::kEvening:
      return {255, 102, 0, 255};
    case dayPart::kNight:
      return {0, 0, 91, 255};
    default:
      return {0, 0, 0, 255};
  }
}

// The sky follows the day-part and the ground follows the saved background. Each is added only if
// its sprite could be created, so one missing picture does not hold back the other.
void Helper::putBackdrop(engine::Node* layer, int timeType) {
  engine::Size visible = context().canvas();
  if (auto sky = engine::Sprite::create(Helper::context().resources(),
                                        ui::format("sky%d.png", timeType))) {
    sky->setAnchorPoint({0, 1});
    // The picture's top edge sits at y 1136 on every canvas.
    sky->setPosition(0, visible.height + getAdjustY());
    if (visible.height > 1136) {
      // Taller canvases continue the sky in its colour above the picture.
      auto band =
          engine::LayerColor::create(getSkyColor(timeType), visible.width, visible.height - 1136);
      // The band is the sky's child, so its position counts from the picture, whose content height
      // is its top edge. On a canvas 1386 high the band is 250 high.
      band->setPosition(0, sky->getContentSize().height);
      sky->addChild(std::move(band), 1);
    }
    layer->addChild(std::move(sky), 0);
  }
  if (auto ground = engine::Sprite::create(Helper::context().resources(),
                                           ui::format("ground%d.png", getBackground()))) {
    ground->setAnchorPoint({0, 0});
    ground->setPosition(0, 0);
    layer->addChild(std::move(ground), 0);
  }
}
