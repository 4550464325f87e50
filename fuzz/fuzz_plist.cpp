// Feeds arbitrary bytes to the sprite-sheet loader as a sheet beside a 64 x 64
// image, and holds it to its promise: a sheet loads whole with no log line,
// or loads nothing with exactly one; and every frame it keeps lies inside
// the image.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/ImageSizeCache.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteFrameCache.h"

namespace {

namespace fs = std::filesystem;

constexpr float kImageSide = 64;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_plist: %s\n", what);
  std::abort();
}

int g_lines = 0;
bool g_multiLine = false;

fs::path& assetDir() {
  static fs::path dir;
  return dir;
}

void removeAssetDir() {
  std::error_code ec;
  fs::remove_all(assetDir(), ec);
}

// A folder of this process holding "sheet.png", the image every sheet here
// names or defaults to. Made on the first input, removed at exit.
const std::string& setUp() {
  static const std::string root = [] {
    assetDir() = fs::temp_directory_path() / ("broody_fuzz_plist_" + std::to_string(::getpid()));
    fs::create_directories(assetDir());
    std::atexit(removeAssetDir);
    static const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                             0,    0,   0,   13,  'I',  'H',  'D',  'R',
                                             0,    0,   0,   64,  0,    0,    0,    64};
    std::ofstream(assetDir() / "sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    engine::setLogSink([](const std::string& line) {
      ++g_lines;
      if (line.find('\n') != std::string::npos) g_multiLine = true;
    });
    return assetDir().string();
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = setUp();
  engine::FileUtils files;
  files.setSearchPaths({root});
  engine::ImageSizeCache textures(files);
  engine::SpriteFrameCache cache(files, textures);
  std::string text(reinterpret_cast<const char*>(data), size);

  g_lines = 0;
  g_multiLine = false;
  bool loaded = cache.addSpriteFramesWithText(text, "sheet.plist");
  check(!g_multiLine, "a log line spans several lines");
  if (!loaded) {
    check(g_lines == 1, "a failed sheet did not write exactly one log line");
    check(cache.size() == 0, "a failed sheet left frames behind");
    return 0;
  }
  check(g_lines == 0, "a loaded sheet wrote a log line");

  // A sheet that loaded is a readable property list with a frames dictionary,
  // and each of its frames is in the cache, inside the image.
  std::string error;
  auto plist = engine::Plist::parse(text, error);
  check(plist.has_value(), "a sheet loaded that the reader rejects");
  const engine::Plist* frames = plist->find("frames");
  check(frames && frames->isDict(), "a sheet loaded without a frames dictionary");
  for (const std::string& name : frames->keys()) {
    auto frame = cache.getSpriteFrameByName(name);
    check(frame != nullptr, "a frame of a loaded sheet is missing");
    const engine::Rect& r = frame->rect;
    float across = frame->rotated ? r.size.height : r.size.width;
    float down = frame->rotated ? r.size.width : r.size.height;
    check(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0,
          "a frame has a negative position or an empty size");
    check(r.origin.x + across <= kImageSide && r.origin.y + down <= kImageSide,
          "a frame reaches outside the image");
    check(frame->originalSize.width > 0 && frame->originalSize.height > 0,
          "a frame has an empty original size");
  }
  return 0;
}
