/*
 * Wires the file, image-size and sprite-frame lookups together and falls back to a
 * FixedTextMetrics, made on first request, while no metrics are set.
 */
#include "engine/Resources.h"

#include "engine/FixedTextMetrics.h"
#include "engine/TextMetrics.h"

namespace engine {

Resources::Resources() : images_(files_), frames_(files_, images_) {}

Resources::~Resources() = default;

void Resources::setTextMetrics(std::unique_ptr<TextMetrics> metrics) {
  metrics_ = std::move(metrics);
}

TextMetrics& Resources::getTextMetrics() {
  if (!metrics_) metrics_ = std::make_unique<FixedTextMetrics>();
  return *metrics_;
}

}  // namespace engine
