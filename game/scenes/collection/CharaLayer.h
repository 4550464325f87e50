#pragma once

#include <memory>

#include "engine/Scene.h"
#include "scenes/perfume/PerfumeLayer.h"

namespace engine {
class Node;
}  // namespace engine

// The picture book: eight monsters a page in number order, met ones walking
// in a button that opens their detail, the others a question mark. A number
// is red while the monster has been met but its detail never opened.
class CharaLayer : public PerfumeLayer {
 public:
  using PerfumeLayer::PerfumeLayer;
  static constexpr int kPerPage = 8;

  static std::unique_ptr<engine::Scene> sceneWithInt(const GameContext& context, int page);
  static std::unique_ptr<CharaLayer> createScene(const GameContext& context);
  static std::unique_ptr<CharaLayer> createWithInt(const GameContext& context, int page);
  CharaLayer* initWithInt(int page);

  // Fifty-nine monsters, eight a page: the last page holds three.
  static int getPageCount();
  // The centre of cell i's frame on the context's canvas: two rows of four,
  // at the same heights on every canvas.
  static engine::Vec2 cellPosition(const GameContext& context, int cell);

  int getPage() const { return page_; }

  // A met monster's cell; its tag is the monster.
  void showChara(engine::Node* sender);
  void goBack(engine::Node* sender) override;
  // The page buttons; their tags are the pages they open.
  void goPre(engine::Node* sender);
  void goNext(engine::Node* sender);

  const char* className() const override { return "CharaLayer"; }

 protected:
  // The collection gives no tutorial hints: it opens only after the tutorial.
  const char* hintKey() const override { return nullptr; }

 private:
  void putDescription(float w, float h, float y);
  void turnPage(engine::Node* sender);

  int page_ = 1;
};
