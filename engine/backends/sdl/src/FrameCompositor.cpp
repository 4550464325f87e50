#include "engine/sdl/FrameCompositor.h"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
// How far ahead in the shown list a command of the frame is looked for: a
// command that moved further down the order counts as changed instead, so
// one command found far ahead does not damage all those it would skip.
constexpr size_t kLookAhead = 32;
// The frames a run of unchanged bottom commands must have held before it is
// made a prepared layer, and after a layer that lasted fewer than
// kLongLived frames.
constexpr size_t kShortRun = 3;
constexpr size_t kLongRun = 60;
constexpr int kLongLived = 60;
// Damage covering more of the canvas than this (in percent) is drawn as one
// box, the whole canvas.
constexpr uint64_t kMostOfTheCanvas = 80;
// Two overlapping boxes of damage are drawn as the box around both when
// that adds at most a quarter to the pixels they cover.
constexpr uint64_t kMergeNumerator = 5;
constexpr uint64_t kMergeDenominator = 4;

uint64_t area(const Canvas::Box& b) {
  return b.empty() ? 0 : static_cast<uint64_t>(b.width()) * static_cast<uint64_t>(b.height());
}

bool overlap(const Canvas::Box& a, const Canvas::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void FrameCompositor::invalidate() {
  invalid_ = true;
  valid_ = false;
  prepared_.clear();
  commonHistory_.clear();
  copies_.clear();
}

void FrameCompositor::addDamage(Canvas::Box box) {
  if (box.empty()) return;
  // The damage is kept as boxes that do not overlap, so no pixel is drawn
  // twice: a new box gives only its parts outside those already there.
  pieces_.assign(1, box);
  while (!pieces_.empty()) {
    Canvas::Box p = pieces_.back();
    pieces_.pop_back();
    auto hit = std::find_if(damage_.begin(), damage_.end(),
                            [&](const Canvas::Box& d) { return overlap(d, p); });
    if (hit == damage_.end()) {
      damage_.push_back(p);
      continue;
    }
    Canvas::Box d = *hit;
    if (p.y0 < d.y0) pieces_.push_back({p.x0, p.y0, p.x1, d.y0});
    if (d.y1 < p.y1) pieces_.push_back({p.x0, d.y1, p.x1, p.y1});
    int y0 = std::max(p.y0, d.y0), y1 = std::min(p.y1, d.y1);
    if (p.x0 < d.x0) pieces_.push_back({p.x0, y0, d.x0, y1});
    if (d.x1 < p.x1) pieces_.push_back({d.x1, y0, p.x1, y1});
  }
}

void FrameCompositor::findDamage(const DrawCommand* shown, size_t shownCount,
                                 const Canvas& canvas) {
  damage_.clear();
  raw_.clear();
  const size_t count = frame_.size();
  size_t start = 0;
  while (start < shownCount && start < count && shown[start] == frame_[start]) ++start;
  common_ = start;
  // Matched from the end too, then the middles in order: each command of
  // the frame takes the first equal one after the last match, within
  // kLookAhead; whatever is left over on either side is damage.
  size_t endShown = shownCount, endFrame = count;
  while (endShown > start && endFrame > start && shown[endShown - 1] == frame_[endFrame - 1]) {
    --endShown;
    --endFrame;
  }
  size_t next = start;
  for (size_t i = start; i < endFrame; ++i) {
    size_t limit = std::min(endShown, next + kLookAhead);
    size_t found = limit;
    for (size_t k = next; k < limit; ++k)
      if (shown[k] == frame_[i]) {
        found = k;
        break;
      }
    if (found == limit) {
      raw_.push_back(frame_[i].bounds());
      continue;
    }
    for (size_t k = next; k < found; ++k) raw_.push_back(shown[k].bounds());
    next = found + 1;
  }
  for (size_t k = next; k < endShown; ++k) raw_.push_back(shown[k].bounds());
  std::erase_if(raw_, [](const Canvas::Box& b) { return b.empty(); });
  // A thing that moved a little damages where it was and where it is, two
  // boxes that mostly overlap: taken as the one box around both, they are
  // one box to draw instead of many pieces. Each box is paired so once at
  // most, so that the boxes of things side by side do not grow into one.
  const size_t unpaired = raw_.size();
  for (size_t i = 0; i < unpaired; ++i) {
    if (raw_[i].empty()) continue;
    for (size_t j = i + 1; j < unpaired; ++j) {
      const Canvas::Box &a = raw_[i], &b = raw_[j];
      if (b.empty() || !overlap(a, b)) continue;
      Canvas::Box around = a.unite(b);
      uint64_t covered = area(a) + area(b) - area(a.intersect(b));
      if (area(around) * kMergeDenominator > covered * kMergeNumerator) continue;
      raw_.push_back(around);
      raw_[i] = raw_[j] = Canvas::Box{};
      break;
    }
  }
  for (const Canvas::Box& b : raw_) addDamage(b);
  for (Canvas::Box& b : damage_) b = b.intersect(canvas.bounds());
  std::erase_if(damage_, [](const Canvas::Box& b) { return b.empty(); });
  uint64_t total = 0;
  for (const Canvas::Box& b : damage_) total += area(b);
  if (total * 100 > area(canvas.bounds()) * kMostOfTheCanvas) damage_.assign(1, canvas.bounds());
}

void FrameCompositor::updatePrepared(const Canvas& canvas) {
  if (valid_) {
    bool holds = prepared_.size() <= frame_.size() && layer_.width() == canvas.width() &&
                 layer_.height() == canvas.height() &&
                 std::equal(prepared_.begin(), prepared_.end(), frame_.begin());
    if (holds) {
      ++layerAge_;
      return;
    }
    valid_ = false;
    shortLived_ = layerAge_ < kLongLived;
  }
  size_t run = shortLived_ ? kLongRun : kShortRun;
  if (commonHistory_.size() < run) return;
  size_t length =
      *std::min_element(commonHistory_.end() - static_cast<ptrdiff_t>(run), commonHistory_.end());
  length = std::min(length, frame_.size());
  if (length == 0) return;
  prepared_.assign(frame_.begin(), frame_.begin() + static_cast<ptrdiff_t>(length));
  layer_.allocate(canvas.width(), canvas.height());
  layer_.fillRect(layer_.bounds(), kBlack);
  for (const DrawCommand& c : prepared_) c.run(layer_, &copies_);
  valid_ = true;
  layerAge_ = 0;
}

void FrameCompositor::redraw(Canvas& canvas, const Canvas::Box& box) {
  canvas.setClip(box);
  size_t first = 0;
  if (valid_) {
    canvas.copyFrom(layer_, box);
    first = prepared_.size();
  } else {
    // An opaque picture over the whole box leaves nothing of the black.
    auto bottom = std::find_if(frame_.begin(), frame_.end(),
                               [&](const DrawCommand& c) { return overlap(c.bounds(), box); });
    bool covered = bottom != frame_.end() && bottom->coversOpaquely() &&
                   bottom->bounds().intersect(box) == box;
    if (!covered) canvas.fillRect(box, kBlack);
  }
  for (size_t i = first; i < frame_.size(); ++i) {
    if (!overlap(frame_[i].bounds(), box)) continue;
    frame_[i].run(canvas, whole_ ? nullptr : &copies_);
    ++commandsRun_;
  }
  pixelsDrawn_ += area(box);
  canvas.setClip(canvas.bounds());
}

const std::vector<Canvas::Box>& FrameCompositor::composite(Canvas& canvas) {
  pixelsDrawn_ = 0;
  commandsRun_ = 0;
  if (whole_) {
    valid_ = false;
    damage_.assign(1, canvas.bounds());
  } else if (invalid_) {
    damage_.assign(1, canvas.bounds());
    common_ = 0;
  } else if (composited_ > 0) {
    findDamage(frame_.data(), composited_, canvas);
  } else {
    findDamage(shown_.data(), shown_.size(), canvas);
  }
  if (!whole_ && composited_ == 0) {
    commonHistory_.push_back(invalid_ ? 0 : common_);
    if (commonHistory_.size() > kLongRun) commonHistory_.pop_front();
    updatePrepared(canvas);
  }
  invalid_ = false;
  for (const Canvas::Box& box : damage_) redraw(canvas, box);
  composited_ = frame_.size();
  return damage_;
}

void FrameCompositor::endFrame() {
  copies_.endFrame();
  std::swap(shown_, frame_);
  frame_.clear();
  composited_ = 0;
}

}  // namespace engine::sdl
