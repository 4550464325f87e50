/*
 * Lists the pictures a node tree draws by visiting it with a renderer that records image paths
 * instead of drawing. The visit is a real one, so the list holds what the nodes pass to
 * drawImage() during it.
 */
#include "engine/ImagesToDraw.h"

#include <unordered_set>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Keeps the paths of the pictures drawn and draws nothing.
class ImageListener : public Renderer {
 public:
  std::vector<std::string> paths;

  void beginFrame(const Letterbox&) override {}
  void drawImage(const std::string& path, const std::array<Vec2, 4>&, const std::array<Vec2, 4>&,
                 Color4B) override {
    // The set filters repeats while the vector keeps first-draw order: a, b, a leaves a, b.
    if (seen_.insert(path).second) paths.push_back(path);
  }
  void drawTriangles(const std::vector<Vec2>&, Color4B) override {}
  void drawText(const TextLayout&, const Affine&, Color4B) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
  void drawOverBands() override {}
  void endFrame() override {}
  bool capture(const std::string&) override { return false; }
  void dropImage(const std::string&) override {}
  void prepareImage(const std::string&) override {}

 private:
  std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<std::string> imagesToDraw(Node& root) {
  ImageListener listener;
  DrawContext context;
  context.renderer = &listener;
  root.visit(context);
  // A member of a local is not moved implicitly on return, so without std::move the vector would
  // be copied.
  return std::move(listener.paths);
}

}  // namespace engine
