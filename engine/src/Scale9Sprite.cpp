#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// The three spans of one axis, on screen or in the source: the first cap, the
// stretched middle and the last cap, as four cut positions.
using Cuts = std::array<float, 4>;

// Caps of `first` and `last` on a length of `length`; when they do not fit
// they shrink in proportion and the middle vanishes.
Cuts screenCuts(float first, float last, float length) {
  length = std::max(0.0f, length);
  float caps = first + last;
  if (caps > length) {
    float k = caps > 0 ? length / caps : 0;
    first *= k;
    last *= k;
  }
  return {0, first, length - last, length};
}
}  // namespace

Scale9Sprite::Scale9Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::create(Resources& resources,
                                                   const std::string& imagePath) {
  ImageSizeCache& images = resources.getImageSizeCache();
  std::string path = images.addImage(imagePath);
  if (path.empty()) return nullptr;
  Size size = images.imageSize(path);
  return create(resources, imagePath, Rect(0, 0, size.width, size.height), Rect());
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::create(Resources& resources,
                                                   const std::string& imagePath,
                                                   const Rect& sourceRect, const Rect& capInsets) {
  ImageSizeCache& images = resources.getImageSizeCache();
  std::string path = images.addImage(imagePath);
  if (path.empty()) return nullptr;
  Size size = images.imageSize(path);
  Rect whole(0, 0, size.width, size.height);
  Rect source = sourceRect.intersection(whole);
  if (source.size.width <= 0 || source.size.height <= 0) {
    logLine("Scale9Sprite: source rectangle lies outside " + imagePath);
    return nullptr;
  }
  auto frame = std::make_shared<SpriteFrame>();
  frame->texturePath = path;
  frame->rect = source;
  frame->originalSize = source.size;
  frame->name = imagePath;
  return createWithSpriteFrame(std::move(frame), capInsets);
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(Resources& resources,
                                                                      const std::string& frameName,
                                                                      const Rect& capInsets) {
  auto frame = resources.getSpriteFrameCache().getSpriteFrameByName(frameName);
  if (!frame) {
    logLine("Scale9Sprite: no sprite frame named " + frameName);
    return nullptr;
  }
  return createWithSpriteFrame(std::move(frame), capInsets);
}

std::unique_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(
    std::shared_ptr<const SpriteFrame> frame, const Rect& capInsets) {
  if (!frame) {
    logLine("Scale9Sprite: no sprite frame");
    return nullptr;
  }
  auto s = std::make_unique<Scale9Sprite>();
  s->initWithFrame(std::move(frame), capInsets);
  return s;
}

void Scale9Sprite::initWithFrame(std::shared_ptr<const SpriteFrame> frame, const Rect& capInsets) {
  frame_ = std::move(frame);
  capInsets_ = capInsets;
  setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
  return frame_ ? frame_->rect.size : Size();
}

Vec2 Scale9Sprite::imagePoint(float x, float y) const {
  const Rect& r = frame_->rect;
  // A rotated frame is stored turned a quarter clockwise: the picture's left
  // edge runs along the top of its region, its bottom edge along the left.
  if (frame_->rotated) return {r.origin.x + r.size.height - y, r.origin.y + x};
  return {r.origin.x + x, r.origin.y + y};
}

void Scale9Sprite::draw(const DrawContext& ctx) {
  if (!ctx.renderer || !frame_ || ctx.opacity == 0) return;
  Size src = getOriginalSize();
  Size dst = getContentSize();
  if (dst.width <= 0 || dst.height <= 0) return;

  Rect in = capInsets_;
  if (in == Rect()) in = Rect(src.width / 3, src.height / 3, src.width / 3, src.height / 3);
  // Source cuts: x from the left, v from the top of the source.
  float left = std::clamp(in.minX(), 0.0f, src.width);
  float right = std::clamp(src.width - in.maxX(), 0.0f, src.width - left);
  float top = std::clamp(in.minY(), 0.0f, src.height);
  float bottom = std::clamp(src.height - in.maxY(), 0.0f, src.height - top);
  if (!scale9_) left = right = top = bottom = 0;
  Cuts u = {0, left, src.width - right, src.width};
  Cuts v = {0, top, src.height - bottom, src.height};
  // Screen cuts: x from the left, y up from the bottom.
  Cuts x = screenCuts(left, right, dst.width);
  Cuts y = screenCuts(bottom, top, dst.height);

  const Affine& t = ctx.transform;
  Color4B tint{ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity};
  for (int row = 0; row < 3; ++row) {
    if (y[row + 1] - y[row] <= 0) continue;
    // Screen row 0 is the bottom, which is the source's last span.
    float vBottom = v[3 - row], vTop = v[2 - row];
    for (int col = 0; col < 3; ++col) {
      if (x[col + 1] - x[col] <= 0) continue;
      std::array<Vec2, 4> corners = {t.apply({x[col], y[row]}), t.apply({x[col + 1], y[row]}),
                                     t.apply({x[col], y[row + 1]}),
                                     t.apply({x[col + 1], y[row + 1]})};
      std::array<Vec2, 4> tex = {imagePoint(u[col], vBottom), imagePoint(u[col + 1], vBottom),
                                 imagePoint(u[col], vTop), imagePoint(u[col + 1], vTop)};
      ctx.renderer->drawImage(frame_->texturePath, corners, tex, tint);
    }
  }
}

}  // namespace engine
