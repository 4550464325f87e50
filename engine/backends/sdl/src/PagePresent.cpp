#include "engine/sdl/PagePresent.h"

#include <emscripten.h>

#include <cmath>

namespace engine::sdl {

namespace {

// The size of the element SDL shows its window on (Module.canvas), read
// straight from it: the game asks for it a few times a frame, and asking
// by its selector looks the element up each time.
EM_JS(void, broody_page_size, (int* width, int* height), {
  HEAP32[width >> 2] = Module.canvas.width;
  HEAP32[height >> 2] = Module.canvas.height;
});

// Whether the page's canvas lost its pixels since the last ask (always, the
// first time): setting its size, as SDL does on every resize of the window
// and change of fullscreen, clears it; so may a browser short of memory.
// The first ask gets the canvas's 2D context, opaque (black where nothing
// was put), and the watches.
EM_JS(int, broody_page_lost, (), {
  let page = Module.broodyPage;
  if (!page) {
    page = Module.broodyPage = {
      context : Module.canvas.getContext("2d", {alpha : false}),
      lost : false
    };
    const lose = function() {
      page.lost = true;
    };
    window.addEventListener("resize", lose);
    document.addEventListener("fullscreenchange", lose);
    Module.canvas.addEventListener("contextrestored", lose);
    return 1;
  }
  const lost = page.lost;
  page.lost = false;
  return lost ? 1 : 0;
});

// Puts `count` boxes (x0, y0, x1, y1 in the image's pixels) of the RGBA
// image at `rgba` (width x height, in the game's memory) on the canvas, the
// image's corner at (x, y); with `clear`, blackens the whole canvas first.
// The image's view is made again only when the memory grew (a new buffer),
// moved or took another size.
EM_JS(void, broody_page_put,
      (const void* rgba, int width, int height, int x, int y, const int* boxes, int count,
       int clear),
      {
        const page = Module.broodyPage;
        if (page.buffer != HEAPU8.buffer || page.at != rgba || page.width != width ||
            page.height != height) {
          page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                     width, height);
          page.buffer = HEAPU8.buffer;
          page.at = rgba;
          page.width = width;
          page.height = height;
        }
        const context = page.context;
        if (clear) {
          context.fillStyle = "#000";
          context.fillRect(0, 0, Module.canvas.width, Module.canvas.height);
        }
        for (let i = 0; i < count; i++) {
          const b = (boxes >> 2) + 4 * i;
          context.putImageData(page.image, x, y, HEAP32[b], HEAP32[b + 1],
                               HEAP32[b + 2] - HEAP32[b], HEAP32[b + 3] - HEAP32[b + 1]);
        }
      });

int at(float v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

Size PagePresent::outputSize() const {
  int w = 0, h = 0;
  broody_page_size(&w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

void PagePresent::present(const Canvas& canvas, const Rect& placement, const Rect& frame,
                          const std::vector<Canvas::Box>* changed, bool whole) {
  int outputWidth = 0, outputHeight = 0;
  broody_page_size(&outputWidth, &outputHeight);
  int x = at(placement.minX()), y = at(placement.minY());
  // The canvas's part that shows, in the element's pixels.
  Canvas::Box shown =
      Canvas::Box{x, y, x + canvas.width(), y + canvas.height()}
          .intersect({at(frame.minX()), at(frame.minY()), at(frame.maxX()), at(frame.maxY())})
          .intersect({0, 0, outputWidth, outputHeight});
  bool lost = broody_page_lost() != 0;
  whole = whole || lost || !changed || !(shown == shown_) || outputWidth != outputWidth_ ||
          outputHeight != outputHeight_;
  shown_ = shown;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  const std::vector<Canvas::Box>& taken = image_.take(canvas, changed, whole);
  boxes_.clear();
  Canvas::Box inside{shown.x0 - x, shown.y0 - y, shown.x1 - x, shown.y1 - y};
  for (const Canvas::Box& b : taken) {
    Canvas::Box part = b.intersect(inside);
    if (!part.empty()) boxes_.insert(boxes_.end(), {part.x0, part.y0, part.x1, part.y1});
  }
  broody_page_put(image_.rgba(), image_.width(), image_.height(), x, y, boxes_.data(),
                  static_cast<int>(boxes_.size() / 4), whole ? 1 : 0);
}

}  // namespace engine::sdl
