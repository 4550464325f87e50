/*
 * Keeps an RGBA copy of the canvas between calls and converts only the boxes that changed. The
 * boxes are clipped to the canvas, converted row by row and returned, so the caller learns which
 * parts of the copy are new. Pixels outside them stay as earlier calls left them, so a change left
 * out of the list stays stale until a later box covers it.
 */
#include "engine/sdl/PageFrame.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// 0x??RRGGBB read from memory as B, G, R, ? to the word whose bytes are R,
// G, B, 255.
inline uint32_t toRgba(uint32_t p) {
  // For example 0x80112233 becomes 0xFF332211: red and blue trade places and the alpha is dropped.
  return 0xFF000000u | ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

void convertRow(const uint32_t* from, uint32_t* to, int count) {
  int i = 0;
#ifdef __SSE2__
  // Four pixels at a time (on WebAssembly's 128-bit SIMD in the browser).
  const __m128i green = _mm_set1_epi32(0xFF00), low = _mm_set1_epi32(0xFF),
                alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    __m128i red = _mm_and_si128(_mm_srli_epi32(p, 16), low);
    __m128i blue = _mm_slli_epi32(_mm_and_si128(p, low), 16);
    __m128i q = _mm_or_si128(_mm_or_si128(red, blue), _mm_or_si128(_mm_and_si128(p, green), alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), q);
  }
#endif
  // The pixels left after the groups of four: of 10, the last 2. Without SSE2, the whole row.
  for (; i < count; ++i) to[i] = toRgba(from[i]);
}

}  // namespace

const std::vector<Canvas::Box>& PageFrame::take(const Canvas& canvas,
                                                const std::vector<Canvas::Box>* changed,
                                                bool whole) {
  if (canvas.width() != width_ || canvas.height() != height_) {
    width_ = canvas.width();
    height_ = canvas.height();
    // Old pixels do not fit the new row width, so everything is converted, whatever the caller
    // listed.
    rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    whole = true;
  }
  boxes_.clear();
  if (whole || !changed) {
    if (!canvas.bounds().empty()) boxes_.push_back(canvas.bounds());
  } else {
    for (const Canvas::Box& b : *changed) {
      Canvas::Box inside = b.intersect(canvas.bounds());
      if (!inside.empty()) boxes_.push_back(inside);
    }
    // The box around all may take in unchanged pixels, which merely convert to the same values
    // again.
    if (boxes_.size() > kMostBoxes) boxes_.assign(1, Canvas::Box::around(boxes_));
  }
  for (const Canvas::Box& b : boxes_) convert(canvas, b);
  return boxes_;
}

void PageFrame::convert(const Canvas& canvas, const Canvas::Box& box) {
  for (int y = box.y0; y < box.y1; ++y)
    convertRow(canvas.pixels() + static_cast<ptrdiff_t>(y) * canvas.stride() + box.x0,
               rgba_.data() + static_cast<ptrdiff_t>(y) * width_ + box.x0, box.width());
}

}  // namespace engine::sdl
