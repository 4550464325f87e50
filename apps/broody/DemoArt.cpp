/*
 * Draws three pictures and synthesizes one sound into a temporary folder that lives as long as the
 * DemoArt object. Each picture is a function from a point to an ARGB colour, which writePng calls
 * once per pixel. The constructor publishes the folder through dir_ only after all four files
 * succeeded, so an empty dir_ is the one sign of failure for both callers and the destructor.
 */
#include "DemoArt.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/Log.h"

namespace {

using Pixel = std::function<Uint32(float x, float y)>;

constexpr Uint32 argb(Uint32 a, Uint32 r, Uint32 g, Uint32 b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Each pixel is sampled at its centre; coordinates are y down.
bool writePng(const std::string& path, int w, int h, const Pixel& pixel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    // Rows lie pitch bytes apart, which can be more than w * 4, so the row start is computed in
    // bytes before the cast.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x)
      row[x] = pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// A speckled egg with two eyes: the demo's visitor.
Uint32 egg(float x, float y) {
  // Scales an ellipse centred on (48, 64) with radii 44 and 54 to the unit circle, so one
  // comparison with 1 decides what is inside.
  float nx = (x - 48) / 44, ny = (y - 64) / 54;
  // Narrower at the top, as eggs are.
  if (ny < 0) nx *= 1.0f + 0.25f * -ny;
  // Halfway up, ny = -0.5 has stretched nx by 1.125, which pulls the outline inwards there.
  float d = nx * nx + ny * ny;
  if (d > 1) return 0;
  // d is a squared distance, so the rim begins at sqrt(0.88), about 0.94 of the way out.
  if (d > 0.88f) return argb(255, 90, 60, 40);
  auto near = [&](float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
  };
  if (near(36, 58, 6) || near(62, 58, 6))
    return near(37, 56, 2) || near(63, 56, 2) ? argb(255, 255, 255, 255) : argb(255, 30, 30, 40);
  if (near(28, 90, 7) || near(66, 96, 5) || near(54, 30, 6) || near(74, 74, 4))
    return argb(255, 200, 140, 90);
  return argb(255, 250, 238, 205);
}

// A five-pointed star: inside when inside the ten-cornered outline.
Uint32 star(float x, float y) {
  float corners[10][2];
  for (int i = 0; i < 10; ++i) {
    // Corners step by 36 degrees starting straight up, alternating radius 30 and 12. Corner 0
    // lands at (32, 3): the sine is subtracted because y grows downwards.
    float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
    float r = i % 2 ? 12.0f : 30.0f;
    corners[i][0] = 32 + r * std::cos(a);
    corners[i][1] = 33 - r * std::sin(a);
  }
  bool inside = false;
  float nearest = 1e9f;
  for (int i = 0, j = 9; i < 10; j = i++) {
    float xi = corners[i][0], yi = corners[i][1], xj = corners[j][0], yj = corners[j][1];
    // Even-odd rule: each edge crossed by a ray to the right flips the flag. The first condition
    // is false for a horizontal edge, so the division never meets yj == yi.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    // Distance to the edge, for the rim.
    float ex = xj - xi, ey = yj - yi;
    // t is the nearest point's place along the edge, clamped so that points beyond an end measure
    // to the corner instead of to the endless line.
    float t = std::clamp(((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float dx = x - (xi + t * ex), dy = y - (yi + t * ey);
    nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
  }
  if (!inside) return 0;
  return nearest < 2.5f ? argb(255, 200, 120, 0) : argb(255, 255, 210, 40);
}

// A cloud of overlapping discs with a soft rim.
Uint32 cloud(float x, float y) {
  const float discs[][3] = {{34, 40, 20}, {64, 30, 26}, {96, 40, 22}, {64, 46, 18}};
  float best = 0;
  for (const auto& d : discs) {
    float r = std::sqrt((x - d[0]) * (x - d[0]) + (y - d[1]) * (y - d[1]));
    // Coverage rises from 0 at a disc's edge to 1 three pixels inside. Taking the maximum instead
    // of a sum keeps overlapping discs from exceeding 1.
    best = std::max(best, std::clamp((d[2] - r) / 3, 0.0f, 1.0f));
  }
  return argb(static_cast<Uint32>(best * 235), 255, 255, 255);
}

// 80 ms of a fading 880 Hz tone as 16-bit mono WAV.
bool writeTap(const std::string& path) {
  const uint32_t rate = 22050;
  // 22050 * 8 / 100 = 1764 samples; multiplying first keeps the integer division exact.
  std::vector<int16_t> samples(rate * 8 / 100);
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    // The fade falls from 1 towards 0 and is applied squared, so the tone drops quickly and ends
    // near silence without a click.
    float fade = 1 - static_cast<float>(i) / static_cast<float>(samples.size());
    samples[i] = static_cast<int16_t>(std::sin(2 * std::numbers::pi_v<float> * 880 * t) * fade *
                                      fade * 12000);
  }
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 36 remaining header bytes plus 1764 * 2
  // = 3528 sample bytes make 3564.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The 16-byte PCM format chunk, in fixed order: format, channels, sample rate, bytes per second,
  // bytes per frame, bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return static_cast<bool>(out);
}

}  // namespace

DemoArt::DemoArt() {
  // The process id in the name keeps demos running at the same time out of each other's folders.
  std::string dir =
      (std::filesystem::temp_directory_path() / ("broody-demo-" + std::to_string(getpid())))
          .string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The chain stops at the first failure, and the partly filled folder is then removed below.
  bool ok = !ec && writePng(dir + "/egg.png", 96, 120, egg) &&
            writePng(dir + "/star.png", 64, 64, star) &&
            writePng(dir + "/cloud.png", 128, 64, cloud) && writeTap(dir + "/tap.wav");
  if (!ok) {
    engine::logLine("DemoArt: cannot write the demo pictures into " + dir);
    std::filesystem::remove_all(dir, ec);
    return;
  }
  dir_ = dir;
}

DemoArt::~DemoArt() {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
