#include "engine/SpriteFrameCache.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DecimalText.h"
#include "engine/FileUtils.h"
#include "engine/ImageSizeCache.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// No backend loads an image wider or taller than this, and every value up to
// it stays exact enough as a float.
constexpr double kMaxCoordinate = 16384;

// What a number of a frame may be: a position in the image, a width or
// height, or an offset (which may point either way).
enum class Kind { Position, Extent, Offset };

bool fits(double v, Kind kind) {
  // Written so that a NaN fails every test.
  switch (kind) {
    case Kind::Position:
      return v >= 0 && v <= kMaxCoordinate;
    case Kind::Extent:
      return v > 0 && v <= kMaxCoordinate;
    case Kind::Offset:
      return v >= -kMaxCoordinate && v <= kMaxCoordinate;
  }
  return false;
}

using Names = std::map<std::string, std::shared_ptr<SpriteFrame>>;

// Sheets write points, sizes and rects as "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}"; these consume one token at a time from the front.
void skipBlanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}

bool take(std::string_view& s, char c) {
  skipBlanks(s);
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

bool takeNumber(std::string_view& s, double& out) {
  skipBlanks(s);
  auto [end, ec] = decimalFromChars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || !std::isfinite(out)) return false;
  s.remove_prefix(static_cast<size_t>(end - s.data()));
  return true;
}

bool takePair(std::string_view& s, double& a, double& b) {
  return take(s, '{') && takeNumber(s, a) && take(s, ',') && takeNumber(s, b) && take(s, '}');
}

bool atEnd(std::string_view s) {
  skipBlanks(s);
  return s.empty();
}

// The value under key, when present with the wanted kind; otherwise null and
// a reason in error.
const Plist* need(const Plist& dict, const std::string& key, bool (Plist::*is)() const,
                  const char* what, std::string& error) {
  const Plist* v = dict.find(key);
  if (!v) {
    error = "missing " + key;
    return nullptr;
  }
  if (!(v->*is)()) {
    error = key + " is not " + what;
    return nullptr;
  }
  return v;
}

bool readNumber(const Plist& dict, const std::string& key, Kind kind, double& out,
                std::string& error) {
  const Plist* v = need(dict, key, &Plist::isNumber, "a number", error);
  if (!v) return false;
  out = v->number();
  if (!fits(out, kind)) {
    error = key + " is out of range";
    return false;
  }
  return true;
}

bool readPair(const Plist& dict, const std::string& key, Kind kind, double& a, double& b,
              std::string& error) {
  const Plist* v = need(dict, key, &Plist::isString, "a string", error);
  if (!v) return false;
  std::string_view s = v->text();
  if (!takePair(s, a, b) || !atEnd(s)) {
    error = key + " is not of the form {a,b}";
    return false;
  }
  if (!fits(a, kind) || !fits(b, kind)) {
    error = key + " is out of range";
    return false;
  }
  return true;
}

bool readPoint(const Plist& dict, const std::string& key, Vec2& out, std::string& error) {
  double x = 0, y = 0;
  if (!readPair(dict, key, Kind::Offset, x, y, error)) return false;
  out = Vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

bool readSize(const Plist& dict, const std::string& key, Size& out, std::string& error) {
  double w = 0, h = 0;
  if (!readPair(dict, key, Kind::Extent, w, h, error)) return false;
  out = Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

bool readRect(const Plist& dict, const std::string& key, Rect& out, std::string& error) {
  const Plist* v = need(dict, key, &Plist::isString, "a string", error);
  if (!v) return false;
  std::string_view s = v->text();
  double x = 0, y = 0, w = 0, h = 0;
  if (!take(s, '{') || !takePair(s, x, y) || !take(s, ',') || !takePair(s, w, h) || !take(s, '}') ||
      !atEnd(s)) {
    error = key + " is not of the form {{x,y},{w,h}}";
    return false;
  }
  if (!fits(x, Kind::Position) || !fits(y, Kind::Position) || !fits(w, Kind::Extent) ||
      !fits(h, Kind::Extent)) {
    error = key + " is out of range";
    return false;
  }
  out = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
             static_cast<float>(h));
  return true;
}

bool readBool(const Plist& dict, const std::string& key, bool& out, std::string& error) {
  const Plist* v = need(dict, key, &Plist::isBool, "a boolean", error);
  if (!v) return false;
  out = v->boolean();
  return true;
}

// The oldest sheets give plain numbers and never rotate.
bool readFormat0(const Plist& f, SpriteFrame& out, std::string& error) {
  double x, y, w, h, ox, oy, ow, oh;
  if (!readNumber(f, "x", Kind::Position, x, error) ||
      !readNumber(f, "y", Kind::Position, y, error) ||
      !readNumber(f, "width", Kind::Extent, w, error) ||
      !readNumber(f, "height", Kind::Extent, h, error) ||
      !readNumber(f, "offsetX", Kind::Offset, ox, error) ||
      !readNumber(f, "offsetY", Kind::Offset, oy, error) ||
      !readNumber(f, "originalWidth", Kind::Extent, ow, error) ||
      !readNumber(f, "originalHeight", Kind::Extent, oh, error))
    return false;
  out.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                  static_cast<float>(h));
  out.offset = Vec2(static_cast<float>(ox), static_cast<float>(oy));
  out.originalSize = Size(static_cast<float>(ow), static_cast<float>(oh));
  return true;
}

// Formats 1 and 2 share their keys; only format 2 may store a frame rotated.
// sourceColorRect says again what frame and offset say, so it is not read.
bool readFormat12(const Plist& f, int format, SpriteFrame& out, std::string& error) {
  if (!readRect(f, "frame", out.rect, error) || !readPoint(f, "offset", out.offset, error) ||
      !readSize(f, "sourceSize", out.originalSize, error))
    return false;
  out.rotated = false;
  if (format == 2 && f.find("rotated") && !readBool(f, "rotated", out.rotated, error)) return false;
  return true;
}

// Format 3 renames the keys, may size the frame apart from its rect, and may
// give further names for the same picture.
bool readFormat3(const Plist& f, SpriteFrame& out, std::vector<std::string>& aliases,
                 std::string& error) {
  if (!readRect(f, "textureRect", out.rect, error) ||
      !readPoint(f, "spriteOffset", out.offset, error) ||
      !readSize(f, "spriteSourceSize", out.originalSize, error) ||
      !readBool(f, "textureRotated", out.rotated, error))
    return false;
  if (f.find("spriteSize") && !readSize(f, "spriteSize", out.rect.size, error)) return false;
  if (const Plist* list = f.find("aliases")) {
    if (!list->isArray()) {
      error = "aliases is not an array";
      return false;
    }
    for (const Plist& alias : list->values()) {
      if (!alias.isString()) {
        error = "an alias is not a string";
        return false;
      }
      aliases.push_back(alias.text());
    }
  }
  return true;
}

bool hasControlCharacter(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

// Every frame of a parsed sheet by name (aliases share their frame), and the
// image file the sheet names (empty when it names none).
bool readSheet(const Plist& root, Names& frames, std::string& textureFile, std::string& error) {
  if (!root.isDict()) {
    error = "the sheet is not a dictionary";
    return false;
  }
  // A sheet that states no format is of the oldest kind.
  int format = 0;
  textureFile.clear();
  if (const Plist* meta = root.find("metadata")) {
    if (!meta->isDict()) {
      error = "metadata is not a dictionary";
      return false;
    }
    if (meta->find("format")) {
      const Plist* v = need(*meta, "format", &Plist::isInteger, "an integer", error);
      if (!v) return false;
      if (v->integer() < 0 || v->integer() > 3) {
        error = "unknown format " + std::to_string(v->integer());
        return false;
      }
      format = static_cast<int>(v->integer());
    }
    if (meta->find("textureFileName")) {
      const Plist* v = need(*meta, "textureFileName", &Plist::isString, "a string", error);
      if (!v) return false;
      // The name goes into file lookups and log lines, which must stay one line.
      if (v->text().empty() || hasControlCharacter(v->text())) {
        error = "textureFileName is empty or holds control characters";
        return false;
      }
      textureFile = v->text();
    }
  }
  const Plist* list = need(root, "frames", &Plist::isDict, "a dictionary", error);
  if (!list) return false;
  for (size_t i = 0; i < list->keys().size(); ++i) {
    const std::string& name = list->keys()[i];
    const Plist& f = list->values()[i];
    if (!f.isDict()) {
      error = "frame " + name + " is not a dictionary";
      return false;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = name;
    std::vector<std::string> names{name};
    bool ok = format == 0   ? readFormat0(f, *frame, error)
              : format == 3 ? readFormat3(f, *frame, names, error)
                            : readFormat12(f, format, *frame, error);
    if (!ok) {
      error = "frame " + name + ": " + error;
      return false;
    }
    for (const std::string& n : names) {
      if (!frames.emplace(n, frame).second) {
        error = "the name " + n + " is given twice";
        return false;
      }
    }
  }
  return true;
}

// A log line quotes names from the sheet; it stays one line whatever they hold.
void logFailure(const std::string& plistPath, const std::string& reason) {
  std::string line = "SpriteFrameCache: " + plistPath + ": " + reason;
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  logLine(line);
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  if (loaded_.count(plistName)) return true;
  std::optional<std::string> text = files_.readFile(plistName);
  if (!text) {
    logFailure(plistName, "cannot read the sheet");
    return false;
  }
  if (!addSpriteFramesWithText(*text, plistName)) return false;
  loaded_.insert(plistName);
  return true;
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& plistText,
                                               const std::string& plistPath) {
  std::string error;
  std::optional<Plist> root = Plist::parse(plistText, error);
  Names frames;
  std::string textureFile;
  if (!root || !readSheet(*root, frames, textureFile, error)) {
    logFailure(plistPath, error);
    return false;
  }

  // The image sits beside the sheet; a sheet that names none uses its own
  // name with the image extension.
  fs::path sheet(plistPath);
  std::string imageName = textureFile.empty() ? fs::path(sheet).replace_extension(".png").string()
                                              : (sheet.parent_path() / textureFile).string();
  if (files_.fullPathForFilename(imageName).empty()) {
    logFailure(plistPath, "image " + imageName + " not found");
    return false;
  }
  // An image that exists but is no PNG is reported by the texture cache, in
  // the one line this failure writes.
  std::string texturePath = images_.addImage(imageName);
  if (texturePath.empty()) return false;

  Size image = images_.imageSize(texturePath);
  for (const auto& [name, frame] : frames) {
    // A rotated frame occupies its height across the image and its width down.
    const Rect& r = frame->rect;
    double across = frame->rotated ? r.size.height : r.size.width;
    double down = frame->rotated ? r.size.width : r.size.height;
    if (double(r.origin.x) + across > image.width || double(r.origin.y) + down > image.height) {
      logFailure(plistPath, "frame " + name + " reaches outside the image " + texturePath);
      return false;
    }
  }
  for (auto& [name, frame] : frames) {
    frame->texturePath = texturePath;
    frames_[name] = frame;
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const {
  return loaded_.count(plistName) > 0;
}

void SpriteFrameCache::addSpriteFramesWhenAsked(const std::string& plistName,
                                                const std::string& prefix) {
  if (loaded_.count(plistName)) return;
  for (const Waiting& sheet : waiting_)
    if (sheet.plistName == plistName) return;
  waiting_.push_back({plistName, prefix});
}

std::shared_ptr<const SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it != frames_.end()) return it->second;
  // The sheets of the name's prefix first, then every other one waiting,
  // until one has the frame.
  for (bool ofPrefix : {true, false}) {
    for (size_t i = 0; i < waiting_.size();) {
      if (ofPrefix && name.compare(0, waiting_[i].prefix.size(), waiting_[i].prefix) != 0) {
        ++i;
        continue;
      }
      std::string plistName = std::move(waiting_[i].plistName);
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      addSpriteFramesWithFile(plistName);
      it = frames_.find(name);
      if (it != frames_.end()) return it->second;
    }
  }
  return nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  loaded_.clear();
  waiting_.clear();
}

}  // namespace engine
