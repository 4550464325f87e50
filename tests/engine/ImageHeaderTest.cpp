/*
 * Builds the first bytes of PNG and WebP files by hand and checks what ImageHeader makes of them:
 * the size they claim and, for a file it refuses, the problem. No pixel data is needed, so a claim
 * of 16384 x 16384 costs a few dozen bytes. The fixture writes those bytes into a temporary folder
 * and gathers log lines, which lets the last test follow the same refusal through ImageSizeCache.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ImageHeader.h"
#include "engine/ImageSizeCache.h"
#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The signature and an IHDR chunk claiming w x h: all that is read of a PNG.
std::string pngHeader(uint32_t w, uint32_t h) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal starts with zero bytes; without it the string would
  // come out empty. The first four bytes are the chunk's length, 13: two 4-byte sides and the 5
  // bytes added last.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

// A WebP's RIFF header and first chunk claiming w x h: a lossless picture
// (VP8L), an extended one (VP8X) or a lossy one (VP8).
std::string webpHeader(const std::string& kind, uint32_t w, uint32_t h) {
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
  };
  std::string data;
  // Both sides are stored less one in 14 bits each, so 16384 is the largest that fits, as 16383.
  // For 648 x 604 the four bytes hold 647 | 603 << 14.
  if (kind == "VP8L") data = "\x2f" + le((w - 1) | ((h - 1) << 14), 4) + std::string(5, '\0');
  if (kind == "VP8X") data = std::string(4, '\0') + le(w - 1, 3) + le(h - 1, 3);
  if (kind == "VP8 ") data = std::string("\0\0\0\x9d\x01\x2a", 6) + le(w, 2) + le(h, 2);
  // The RIFF size counts what follows it: 4 bytes of WEBP, 8 of chunk header and the data, so 12 +
  // 10 = 22 for a VP8L picture.
  return "RIFF" + le(static_cast<uint32_t>(12 + data.size()), 4) + "WEBP" + kind +
         le(static_cast<uint32_t>(data.size()), 4) + data;
}

class ImageHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("broody_png_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture does.
    setLogSink(nullptr);
    fs::remove_all(dir_);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
  std::vector<std::string> logs_;
};

TEST_F(ImageHeaderTest, ReadsTheClaimedSizeAndRefusesWhatIsNoPictureOrTooLargeToDecode) {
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
      {"lossless WebP", webpHeader("VP8L", 648, 604), Size(648, 604), false},
      {"the largest lossless WebP", webpHeader("VP8L", 16384, 16384), Size(16384, 16384), true},
      {"extended WebP", webpHeader("VP8X", 640, 1252), Size(640, 1252), false},
      {"lossy WebP", webpHeader("VP8 ", 320, 200), Size(320, 200), false},
      {"a WebP cut off in its chunk", webpHeader("VP8L", 64, 48).substr(0, 24), Size(), true},
      {"RIFF of something else", std::string("RIFF\x16\0\0\0WAVEfmt ", 16) + std::string(14, '\0'),
       Size(), true},
      {"empty", "", Size(), true},
  };
  // A picture over the limit is refused but still reports its claimed size, while a broken one
  // reports Size(). The cut at 20 bytes falls between a PNG's width and height; the cut at 24
  // leaves a VP8L chunk three of its four size bytes.
  for (const auto& c : cases) {
    ImageHeader header(write("image.png", c.bytes));
    EXPECT_EQ(header.size(), c.size) << c.what;
    EXPECT_EQ(!header.problem().empty(), c.refused) << c.what;
  }
  EXPECT_EQ(ImageHeader((dir_ / "missing.png").string()).problem(), "not a readable PNG or WebP");
  EXPECT_EQ(ImageHeader(write("huge.png", pngHeader(16384, 16384))).problem(),
            "too large to decode: 16384 x 16384 pixels, at most 4096 a side");
}

TEST_F(ImageHeaderTest, TheImageSizeCacheRefusesAnImageTooLargeToDecodeWithOneLogLine) {
  FileUtils files;
  files.setSearchPaths({dir_.string()});
  ImageSizeCache cache(files);
  write("huge.png", pngHeader(16384, 16384));
  write("fine.png", pngHeader(640, 1136));
  EXPECT_EQ(cache.addImage("huge.png"), "");
  // Checked before fine.png is added, so the single line can only come from the huge image.
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("too large to decode"), std::string::npos) << logs_[0];
  EXPECT_NE(logs_[0].find("huge.png"), std::string::npos) << logs_[0];
  std::string fine = cache.addImage("fine.png");
  EXPECT_EQ(cache.imageSize(fine), Size(640, 1136));
}

}  // namespace
}  // namespace engine
