#include "scenes/field/PleaseWaitBand.h"

#include <utility>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "services/GameContext.h"
#include "services/Helper.h"
#include "ui/Palette.h"
#include "ui/Text.h"

void PleaseWaitBand::build(const GameContext& context, engine::Node* layer, engine::Size visible,
                           float bottomBlank, int food) {
  float w = visible.width;
  auto panel = engine::LayerColor::create(Palette::kTextBand, w, 40);
  panel->setPosition(0, bottomBlank + 306);
  panel->setVisible(false);
  panel->setName("please_wait");
  // A perfume with three monsters only waits; one with more may draw a rarer one.
  bool three = Helper::getCharasForFoodNo(food).size() == 3;
  auto label = Helper::makeLabel(ui::text(context, three ? "please_wait1" : "please_wait2"), 26,
                                 three ? Palette::kBlack : Palette::kAlert,
                                 engine::TextHAlignment::Center, w);
  label->setPosition(w / 2, 20);
  label->setVisible(false);
  label_ = panel->addChild(std::move(label), 1);
  panel_ = layer->addChild(std::move(panel), 500);
}

bool PleaseWaitBand::shown() const {
  return panel_ && panel_->isVisible();
}

void PleaseWaitBand::setShown(bool shown) {
  // The words have their own switch so that they come and go with the band.
  if (label_) label_->setVisible(shown);
  if (panel_) panel_->setVisible(shown);
}
