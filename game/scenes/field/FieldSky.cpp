/*
 * Builds a backdrop picture for each part of the day and swaps them as local time moves. build()
 * shows the sky that fits the opening time; step(), called once a frame, then either carries a
 * running fade forward or compares the time with the last reading. previous_ and current_ name the
 * two skies of a fade. build() has to run first, since step() relies on the pointers it stores.
 */
#include "scenes/field/FieldSky.h"

#include <string>
#include <utility>

#include "engine/LayerColor.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "services/Helper.h"

void FieldSky::build(const GameContext& context, engine::Node* layer, engine::Size visible,
                     float adjustY) {
  layer_ = layer;
  runtime_ = &context.runtime();
  clockRead_ = runtime_->now();
  current_ = Helper::getTimeAndTimeType();
  previous_ = current_;
  float w = visible.width, h = visible.height;
  for (int d = dayPart::kMorning; d <= dayPart::kNight; ++d) {
    auto sky = engine::Sprite::create(context.resources(), "sky" + std::to_string(d) + ".png");
    // A picture that can't be created leaves its entry null, which step() checks for.
    if (!sky) continue;
    sky->setAnchorPoint({0, 1});
    sky->setPosition(0, h + adjustY);
    sky->setVisible(d == current_.timeType);
    if (h > 1136) {
      // The picture is drawn for 1136 units; its colour continues above it,
      // and fades with it.
      sky->setCascadeOpacityEnabled(true);
      auto band = engine::LayerColor::create(Helper::getSkyColor(d), w, h - 1136);
      band->setPosition(0, sky->getContentSize().height);
      sky->addChild(std::move(band), 1);
    }
    skies_[static_cast<size_t>(d)] = layer->addChild(std::move(sky), -1);
  }
}

bool FieldSky::step() {
  if (fade_ >= 1) {
    --fade_;
    if (engine::Sprite* outgoing = skyOf(previous_.timeType)) {
      outgoing->setOpacity(static_cast<uint8_t>(fade_));
      if (fade_ == 0) outgoing->setVisible(false);
    }
    return false;
  }
  // Reached only with no fade running, so previous_ goes on naming the outgoing sky through all
  // 255 fading frames.
  previous_ = current_;
  // The local time is read again only when the clock's second has moved:
  // within one second it reads the same.
  int64_t now = runtime_->now();
  if (now == clockRead_) return false;
  clockRead_ = now;
  current_ = Helper::getTimeAndTimeType();
  if (current_.hour == previous_.hour && current_.minute == previous_.minute) return false;
  if (current_.timeType != previous_.timeType) {
    fade_ = 255;
    engine::Sprite* incoming = skyOf(current_.timeType);
    engine::Sprite* outgoing = skyOf(previous_.timeType);
    if (incoming) {
      layer_->reorderChild(incoming, -2);
      // Its own last fade-out left this sky at opacity 0.
      incoming->setOpacity(255);
      incoming->setVisible(true);
    }
    if (outgoing) layer_->reorderChild(outgoing, -1);
  }
  return true;
}
