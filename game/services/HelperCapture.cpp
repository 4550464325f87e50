// The full-screen capture: the whole device screen shows the scene while the
// picture is taken, without the show-all bands.
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "services/Helper.h"

namespace {

// Above the field's every layer, dialogs included.
constexpr int kBandZ = 9999;

void addBand(engine::Node* layer, float x, float y, float width, float height) {
  auto band = engine::LayerColor::create({0, 0, 0, 255}, width, height);
  band->setPosition(x, y);
  layer->addChild(std::move(band), kBandZ);
}

}  // namespace

int Helper::prepareCaptureScreen(engine::Director* view, engine::Node* layer, int width,
                                 int height) {
  if (engine::Application::getTargetPlatform() != engine::Platform::Android) return 0;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  engine::Size frame = view->getFrameSize();
  float r = frame.height / frame.width;
  if (getUpDownBlackHeight() > 0) {
    // Taller than the design: the canvas grows to the screen's height and
    // black covers what the layer does not draw above and below.
    float newHeight = r * w;
    float offset = (newHeight - h) * 0.5f;
    layer->setPositionY(layer->getPositionY() + offset);
    addBand(layer, 0, h, w, offset);
    addBand(layer, 0, -offset, w, offset);
    view->setDesignResolutionSize(w, newHeight);
    return kCaptureTaller;
  }
  if (getRightLeftBlackWidth() > 0) {
    float newWidth = h / r;
    float offset = (newWidth - w) * 0.5f;
    layer->setPositionX(layer->getPositionX() + offset);
    addBand(layer, -offset, 0, offset, h);
    addBand(layer, w, 0, offset, h);
    view->setDesignResolutionSize(newWidth, h);
    return kCaptureWider;
  }
  return kCaptureUnchanged;
}
