#pragma once

#include <memory>
#include <optional>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "scenes/perfume/PerfumeLayer.h"

namespace engine {
class Label;
}  // namespace engine

// The frame shared by the perfume selection and the development list: the
// description band, eight perfumes a page in two rows of four, the page
// arrows and pager, the back button to the field. The screens fill the
// cells and say which steps of the tutorial they point at.
class FoodListLayer : public PerfumeLayer {
 public:
  using PerfumeLayer::PerfumeLayer;
  static constexpr int kPerPage = 8;
  // Seventeen perfumes, eight a page: the last page holds one.
  static int getPageCount();
  // How far below a cell's picture its button row sits.
  static constexpr float kButtonRowDrop = 134;
  // The centre of cell i's picture on the context's canvas, and of its
  // button row.
  static engine::Vec2 cellPosition(const GameContext& context, int cell);
  static engine::Vec2 buttonRowPosition(const GameContext& context, int cell);

  int getPage() const { return page_; }

  void goPre(engine::Node* sender);
  void goNext(engine::Node* sender);
  void goBack(engine::Node* sender) override;

 protected:
  struct Texts {
    const char* name;
    const char* sign;
    const char* description;
  };
  // The whole build; the screen's hooks fill in the parts that differ.
  void buildList(int page, const Texts& texts);

  // Remembers the page and that a detail opened from here returns here.
  virtual void rememberPage(int page) = 0;
  // The buttons and text of perfume f's cell; the picture and its number and
  // level labels are the frame's.
  virtual void putCell(int food, int level, engine::Vec2 at) = 0;
  // Opens the step's lesson, if this screen has one, and points the arrow.
  virtual void startTutorial() = 0;
  // Goes to a new screen of the same kind at another page.
  virtual void toPage(int page) const = 0;

  // The cell's one line of text under its picture.
  engine::Label* putCellText(const char* key, engine::Color3B color, engine::Vec2 at);
  // Where the arrow points at a cell: just above its picture.
  engine::Vec2 arrowAbove(int cell) const;

 private:
  void turnPage(engine::Node* sender);

  int page_ = 1;
};
