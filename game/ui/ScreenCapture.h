#pragma once

#include <functional>
#include <string>

class ModalHostLayer;

// The screenshot a share screen shows, taken of a scene layer: the game's
// banner and name as a watermark at the foot of the picture, the shutter
// sound, and the whole device screen captured into the host's screenshot
// path (any stale copy of that picture forgotten first). When the capture
// reports back, the layer's per-frame update stops, the design resolution is
// set back and `then` gets the path of the written picture, or an empty text
// when it could not be written.
class ScreenCapture {
 public:
  ScreenCapture() = delete;

  static void take(ModalHostLayer* layer, std::function<void(const std::string& path)> then);
};
