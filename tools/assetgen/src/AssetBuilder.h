#pragma once

#include <string>

#include "AssetWriter.h"

// Generates every file of the game's asset folder, then the manifest; then
// every picture again at 2x and 3x into the folders "2x" and "3x" inside it
// (up to `densities`; 1 makes the 1x folder alone).
class AssetBuilder {
 public:
  explicit AssetBuilder(const std::string& outDir, int densities = 3);
  bool buildAll();

 private:
  bool buildAt(int density);
  void monsters();
  void fieldItems();
  void backdrops();
  void perfumes();
  void widgets();
  bool texts();

  std::string dir_;
  int densities_;
  AssetWriter out_;
};
