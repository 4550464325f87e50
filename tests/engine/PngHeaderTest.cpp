/*
 * Checks what PngHeader makes of the first bytes of an image and how ImageSizeCache passes a
 * refusal on. The tests build header bytes in memory, write them to a folder named after the
 * process id and hand over the path, so the code under test opens a real file. Log lines go
 * through a global sink into the fixture, which is how the second test counts them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ImageSizeCache.h"
#include "engine/Log.h"
#include "engine/PngHeader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The signature and an IHDR chunk claiming w x h: all that is read of a PNG.
std::string pngHeader(uint32_t w, uint32_t h) {
  // This literal holds no zero byte, so it converts to a string whole. The next one starts with
  // zeros and needs its length of 8 given, or it would end up empty.
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // PNG numbers are big-endian: 640 is 0x280 and comes out as 00 00 02 80.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  // Five more bytes after the two sizes make up the 13 (0x0d) that the chunk length announces.
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

class PngHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("broody_png_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be gone before the fixture is.
    setLogSink(nullptr);
    fs::remove_all(dir_);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
  std::vector<std::string> logs_;
};

TEST_F(PngHeaderTest, ReadsTheClaimedSizeAndRefusesWhatIsNoPngOrTooLargeToDecode) {
  // A readable header keeps its claimed size even when it is refused as too large; one that is
  // malformed or has a zero side reports an empty Size. The truncated case keeps 20 bytes: 8 of
  // signature, 8 of chunk length and type, and the width, but no height.
  const struct {
    const char* what;
    std::string bytes;
    Size size;
    bool refused;
  } cases[] = {
      {"small", pngHeader(64, 48), Size(64, 48), false},
      {"the largest", pngHeader(4096, 4096), Size(4096, 4096), false},
      {"one too wide", pngHeader(4097, 1), Size(4097, 1), true},
      {"one too tall", pngHeader(1, 4097), Size(1, 4097), true},
      {"a gigabyte once decoded", pngHeader(16384, 16384), Size(16384, 16384), true},
      {"the largest claim", pngHeader(0xFFFFFFFF, 0xFFFFFFFF), Size(4294967295.f, 4294967295.f),
       true},
      {"no width", pngHeader(0, 5), Size(), true},
      {"cut off in the header", pngHeader(64, 48).substr(0, 20), Size(), true},
      {"no signature", "not a picture at all, only words", Size(), true},
      {"empty", "", Size(), true},
  };
  for (const auto& c : cases) {
    PngHeader header(write("image.png", c.bytes));
    EXPECT_EQ(header.size(), c.size) << c.what;
    EXPECT_EQ(!header.problem().empty(), c.refused) << c.what;
  }
  EXPECT_EQ(PngHeader((dir_ / "missing.png").string()).problem(), "not a readable PNG");
  EXPECT_EQ(PngHeader(write("huge.png", pngHeader(16384, 16384))).problem(),
            "too large to decode: 16384 x 16384 pixels, at most 4096 a side");
}

TEST_F(PngHeaderTest, TheImageSizeCacheRefusesAnImageTooLargeToDecodeWithOneLogLine) {
  FileUtils files;
  files.setSearchPaths({dir_.string()});
  ImageSizeCache cache(files);
  write("huge.png", pngHeader(16384, 16384));
  write("fine.png", pngHeader(640, 1136));
  EXPECT_EQ(cache.addImage("huge.png"), "");
  // Stops the test here on a wrong count, since the next lines index the first entry.
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("too large to decode"), std::string::npos) << logs_[0];
  EXPECT_NE(logs_[0].find("huge.png"), std::string::npos) << logs_[0];
  std::string fine = cache.addImage("fine.png");
  EXPECT_EQ(cache.imageSize(fine), Size(640, 1136));
}

}  // namespace
}  // namespace engine
