#pragma once

#include <string>

#include "AssetWriter.h"

// Generates every file of the game's asset folder, then the manifest.
class AssetBuilder {
 public:
  explicit AssetBuilder(const std::string& outDir);
  bool buildAll();

 private:
  void monsters();
  void fieldItems();
  void backdrops();
  void perfumes();
  void widgets();
  bool texts();

  AssetWriter out_;
};
