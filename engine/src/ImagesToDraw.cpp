/*
 * Finds which images a node tree would draw by visiting it with a renderer that records paths
 * instead of drawing.
 */
#include "engine/ImagesToDraw.h"

#include <unordered_set>

#include "engine/Node.h"
#include "engine/NullRenderer.h"

namespace engine {

namespace {

// Keeps the paths of the pictures drawn and draws nothing.
class ImageListener : public NullRenderer {
 public:
  std::vector<std::string> paths;

  void drawImage(const std::string& path, const std::array<Vec2, 4>&, const std::array<Vec2, 4>&,
                 Color4B) override {
    // insert() reports whether the path is new, so paths keeps first-drawn order with no repeats:
    // a, b, a gives a, b.
    if (seen_.insert(path).second) paths.push_back(path);
  }

 private:
  std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<std::string> imagesToDraw(Node& root) {
  ImageListener listener;
  DrawContext context;
  context.renderer = &listener;
  root.visit(context);
  return std::move(listener.paths);
}

}  // namespace engine
