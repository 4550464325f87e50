/*
 * Dresses a layer with the watermark, readies the screen and asks the director for a capture,
 * leaving the clean-up and the report to the capture's callback.
 */
#include "ui/ScreenCapture.h"

#include "bridge/AppPlatform.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "services/Helper.h"
#include "ui/ModalHostLayer.h"
#include "ui/Palette.h"
#include "ui/Place.h"
#include "ui/Text.h"

namespace {
// The watermark stands over everything else the layer shows.
constexpr int kWatermarkZOrder = 2000;
}  // namespace

void ScreenCapture::take(ModalHostLayer* layer, std::function<void(const std::string& path)> then) {
  engine::Director* director = &layer->context().director();
  // Read before prepareCaptureScreen, because the callback sets the design resolution back to this
  // size.
  engine::Size design = director->getVisibleSize();
  Place::sprite(layer->context().resources(), layer, "link_zorp.png", {0.5f, 0},
                {design.width / 2, 40}, kWatermarkZOrder);
  Place::label(layer, ui::text(layer->context(), "app_name"), 32, Palette::kBlack, {0.5f, 0},
               {design.width / 2, 0}, kWatermarkZOrder);

  layer->context().sound().playCamera();
  std::string path = layer->context().host().getScreenshotSavePath();
  director->getImageSizeCache().dropImage(path);
  int widened = Helper::prepareCaptureScreen(director, layer, static_cast<int>(design.width),
                                             static_cast<int>(design.height));
  // The callback holds the layer and the director by plain pointer, so both must live until the
  // capture reports back.
  director->captureScreen(path, [layer, director, design, widened, then = std::move(then)](
                                    bool written, const std::string& file) {
    layer->unscheduleUpdate();
    // Only a result above 0 from prepareCaptureScreen calls for setting the resolution back, and
    // it happens before `then` runs.
    if (widened > 0) director->setDesignResolutionSize(design.width, design.height);
    then(written ? file : std::string());
  });
}
