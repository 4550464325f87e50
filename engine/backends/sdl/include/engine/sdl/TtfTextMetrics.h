#pragma once

#include <memory>
#include <string>

#include "engine/FixedTextMetrics.h"
#include "engine/TextMetrics.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {

// Text measured with the real font, in pixels of the design canvas (one
// canvas unit is one pixel of the frame the backend draws). Works without a
// window or renderer, so layouts agree between tests, scripts and play. When
// the font cannot be opened it answers with the fixed metrics instead.
//
// The renderer draws with the same open faces when it is given this cache.
class TtfTextMetrics : public TextMetrics {
 public:
  // A cache of its own, for measuring with no renderer at all.
  TtfTextMetrics() : fonts_(std::make_shared<FontCache>()) {}
  explicit TtfTextMetrics(std::shared_ptr<FontCache> fonts) : fonts_(std::move(fonts)) {}

  float lineWidth(const std::string& font, float size, const std::string& utf8) override;
  // The height of a rendered line (ascent plus descent).
  float lineHeight(const std::string& font, float size) override;

 private:
  std::shared_ptr<FontCache> fonts_;
  FixedTextMetrics fallback_;
};

}  // namespace engine::sdl
