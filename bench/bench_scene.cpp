// Cost of walking a 500-node scene: one draw visit, and one touch offered to
// every listener front to back.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

// Every override discards its input, so the visit benchmark times the walk over the nodes and the
// calls into the renderer, not any drawing.
class NullRenderer : public Renderer {
 public:
  void beginFrame(const Letterbox&) override {}
  void drawImage(const std::string&, const std::array<Vec2, 4>&, const std::array<Vec2, 4>&,
                 Color4B) override {}
  void drawTriangles(const std::vector<Vec2>& points, Color4B) override {
    benchmark::DoNotOptimize(points.data());
  }
  void drawText(const TextLayout&, const Affine&, Color4B) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
  void drawOverBands() override {}
  void endFrame() override {}
  bool capture(const std::string&) override { return false; }
  void dropImage(const std::string&) override {}
  void prepareImage(const std::string&) override {}
};

// 20 panels of 24 boxes each (plus the panels and the scene: 501 nodes), every
// box listening for touches without claiming them.
Scene* buildTree(int* offered) {
  Director* d = Director::getInstance();
  d->runWithScene(Scene::create());
  d->tick(0);
  Scene* scene = d->getRunningScene();
  for (int p = 0; p < 20; ++p) {
    // The second argument cycles 0, 1, 2, 0 and so on, so the panels are not added in ascending
    // order of it; the boxes below do the same with b % 5.
    Node* panel = scene->addChild(Node::create(), p % 3);
    panel->setPosition(float(p * 10), float(p * 20));
    for (int b = 0; b < 24; ++b) {
      Node* box = panel->addChild(LayerColor::create({uint8_t(b), 0, 0, 255}, 20, 20), b % 5);
      box->setPosition(float(b * 3), float(b * 7));
      auto l = TouchListener::create();
      // The lambda keeps the raw pointer, so the caller's counter must outlive the listeners; both
      // benchmarks reset the director before theirs leaves scope.
      l->onTouchBegan = [offered](Touch*) {
        ++*offered;
        return false;
      };
      box->addEventListener(std::move(l));
    }
  }
  return scene;
}

// The library may call this several times with growing iteration counts, so each call builds its
// own tree outside the timed loop and resets the director at the end. No touch is sent here; the
// counter only satisfies buildTree.
void BM_Visit500Nodes(benchmark::State& state) {
  int offered = 0;
  Scene* scene = buildTree(&offered);
  NullRenderer renderer;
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
