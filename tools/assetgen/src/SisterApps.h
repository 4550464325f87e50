#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"

// The sister-app list: reads data/sister_apps.tsv, draws each app's icon and
// writes the records the game reads, one file per platform:
//   apps_android.tsv  22 records (the 20 common ones, then the 2 final ones)
//   apps_ios.tsv      24 records (the 20 common ones, the 2 for iOS only,
//                     then the 2 final ones)
// Each line is one record, five tab-separated fields in the game's order:
// icon file, name key, package id, play key, store id.
class SisterApps {
 public:
  bool load(const std::string& dataDir);
  bool write(AssetWriter& out) const;
  // The name keys, which the strings files must define.
  std::vector<std::string> nameKeys() const;

 private:
  struct App {
    std::string group;  // common, ios or final
    std::string shortName;
    std::string nameKey;
    std::string packageId;
    std::string playKey;
    std::string storeId;
    std::string symbol;
    double hue = 0;
  };
  std::vector<App> apps_;
};
