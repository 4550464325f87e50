/*
 * Draws one picture, a whole image or a part of a sheet, as a single textured quad. The ways of
 * making a sprite all end in setSpriteFrame; a plain image file first gets a frame covering all of
 * it, so draw treats both alike. A missing image or frame makes the create functions return null.
 */
#include "engine/Sprite.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace engine {

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(Resources& resources, const std::string& imagePath) {
  auto s = std::make_unique<Sprite>();
  if (!s->initWithFile(resources, imagePath)) return nullptr;
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(Resources& resources,
                                                          const std::string& frameName) {
  auto s = std::make_unique<Sprite>();
  if (!s->initWithSpriteFrameName(resources, frameName)) return nullptr;
  return s;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  if (!frame) return nullptr;
  auto s = std::make_unique<Sprite>();
  s->setSpriteFrame(std::move(frame));
  return s;
}

bool Sprite::initWithFile(Resources& resources, const std::string& imagePath) {
  ImageSizeCache& images = resources.getImageSizeCache();
  std::string path = images.addImage(imagePath);
  if (path.empty()) return false;
  auto frame = std::make_shared<SpriteFrame>();
  frame->texturePath = path;
  Size size = images.imageSize(path);
  frame->rect = Rect(0, 0, size.width, size.height);
  frame->originalSize = size;
  frame->name = imagePath;
  setSpriteFrame(std::move(frame));
  return true;
}

bool Sprite::initWithSpriteFrameName(Resources& resources, const std::string& frameName) {
  auto frame = resources.getSpriteFrameCache().getSpriteFrameByName(frameName);
  if (!frame) {
    logLine("Sprite: no sprite frame named " + frameName);
    return false;
  }
  setSpriteFrame(std::move(frame));
  return true;
}

// Null leaves the current frame in place. The content size becomes the untrimmed size, replacing
// any size set before.
void Sprite::setSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  if (!frame) return;
  frame_ = std::move(frame);
  setContentSize(frame_->originalSize);
}

void Sprite::draw(const DrawContext& ctx) {
  if (!ctx.renderer || !frame_ || ctx.opacity == 0) return;
  const SpriteFrame& f = *frame_;
  float rw = f.rect.size.width, rh = f.rect.size.height;
  float rx = f.rect.origin.x, ry = f.rect.origin.y;
  Size content = f.originalSize;
  // The trimmed picture sits at the untrimmed centre moved by the offset.
  float x0 = (content.width - rw) * 0.5f + f.offset.x;
  float y0 = (content.height - rh) * 0.5f + f.offset.y;

  // Texture points for bottom-left, bottom-right, top-left, top-right. A
  // rotated frame is stored turned a quarter clockwise: its left edge runs
  // along the top of its region in the image.
  std::array<Vec2, 4> tex;
  if (f.rotated) {
    // A picture 40 wide and 20 high stored at (100, 50) takes 20 across and 40 down, so its
    // bottom-left is read at (100, 50) and its top-right at (120, 90).
    tex = {Vec2(rx, ry), Vec2(rx, ry + rw), Vec2(rx + rh, ry), Vec2(rx + rh, ry + rw)};
  } else {
    tex = {Vec2(rx, ry + rh), Vec2(rx + rw, ry + rh), Vec2(rx, ry), Vec2(rx + rw, ry)};
  }
  // Swapping the texture points mirrors the picture, but its trimmed place must be mirrored too:
  // with content 100 wide, a picture 40 wide and an offset of 10, x0 goes from 40 to 100 - 80 =
  // 20, as if the offset were -10.
  if (flipX_) {
    std::swap(tex[0], tex[1]);
    std::swap(tex[2], tex[3]);
    x0 = content.width - (x0 + rw);
  }
  if (flipY_) {
    std::swap(tex[0], tex[2]);
    std::swap(tex[1], tex[3]);
    y0 = content.height - (y0 + rh);
  }
  const Affine& t = ctx.transform;
  std::array<Vec2, 4> corners = {t.apply({x0, y0}), t.apply({x0 + rw, y0}), t.apply({x0, y0 + rh}),
                                 t.apply({x0 + rw, y0 + rh})};
  ctx.renderer->drawImage(f.texturePath, corners, tex,
                          {ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity});
}

}  // namespace engine
