// Cost of walking a 500-node scene: one draw visit, and one touch offered to
// every listener front to back.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

// Draws nothing, but the triangles' points are looked at, so the visit that
// makes them is not optimised away.
class PointsRenderer : public NullRenderer {
 public:
  void drawTriangles(const std::vector<Vec2>& points, Color4B) override {
    benchmark::DoNotOptimize(points.data());
  }
};

// 20 panels of 24 boxes each (plus the panels and the scene: 501 nodes), every
// box listening for touches without claiming them.
Scene* buildTree(int* offered) {
  Director* d = Director::getInstance();
  d->runWithScene(Scene::create(engine::Director::getInstance()->getResources()));
  d->tick(0);
  Scene* scene = d->getRunningScene();
  for (int p = 0; p < 20; ++p) {
    Node* panel = scene->addChild(Node::create(), p % 3);
    panel->setPosition(float(p * 10), float(p * 20));
    for (int b = 0; b < 24; ++b) {
      Node* box = panel->addChild(LayerColor::create({uint8_t(b), 0, 0, 255}, 20, 20), b % 5);
      box->setPosition(float(b * 3), float(b * 7));
      auto l = TouchListener::create();
      l->onTouchBegan = [offered](Touch*) {
        ++*offered;
        return false;
      };
      box->addEventListener(std::move(l));
    }
  }
  return scene;
}

void BM_Visit500Nodes(benchmark::State& state) {
  int offered = 0;
  Scene* scene = buildTree(&offered);
  PointsRenderer renderer;
  DrawContext ctx;
  ctx.renderer = &renderer;
  for (auto _ : state) scene->visit(ctx);
  Director::resetInstance();
}
BENCHMARK(BM_Visit500Nodes);

void BM_TouchDispatch500Nodes(benchmark::State& state) {
  int offered = 0;
  Scene* scene = buildTree(&offered);
  EventDispatcher& events = Director::getInstance()->getEventDispatcher();
  for (auto _ : state) events.touchBegan(scene, 1, {100, 100});
  // The counter adds up over all iterations, hence the division: 20 panels of 24 boxes give 480
  // when every listener is offered each touch, and a lower figure means some were skipped.
  state.counters["listeners_per_touch"] = double(offered) / double(state.iterations());
  Director::resetInstance();
}
BENCHMARK(BM_TouchDispatch500Nodes);

}  // namespace

BENCHMARK_MAIN();
