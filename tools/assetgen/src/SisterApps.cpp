/*
 * Turns the sister-app table into one icon per app and two record lists, one per platform. load
 * fills apps_ in row order and write reads it, so load has to come first. write walks the groups
 * in a fixed order, which sets the order of the records whatever the order of the rows.
 */
#include "SisterApps.h"

#include <cstdio>
#include <set>

#include "SisterAppArtist.h"
#include "TsvTable.h"

bool SisterApps::load(const std::string& dataDir) {
  const std::string path = dataDir + "/sister_apps.tsv";
  TsvTable tsv;
  if (!tsv.load(path)) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
    return false;
  }
  apps_.clear();
  std::set<std::string> playKeys;
  bool ok = true;
  for (const auto& r : tsv.rows()) {
    // A wrong field count ends the load at once, because r[0] to r[7] are read next. An unknown
    // group or a repeated play key only clears ok, so one run reports them all.
    if (r.size() != 8) {
      std::fprintf(stderr, "assetgen: %s: a row needs 8 fields\n", path.c_str());
      return false;
    }
    App a{r[0], r[1], r[2], r[3], r[4], r[5], r[6], std::stod(r[7])};
    if (a.group != "common" && a.group != "ios" && a.group != "final") {
      std::fprintf(stderr, "assetgen: %s: unknown group %s\n", path.c_str(), a.group.c_str());
      ok = false;
    }
    // Two records with one play key would share one bonus.
    if (!playKeys.insert(a.playKey).second) {
      std::fprintf(stderr, "assetgen: play key %s used twice\n", a.playKey.c_str());
      ok = false;
    }
    apps_.push_back(a);
  }
  return ok;
}

bool SisterApps::write(AssetWriter& out) const {
  bool ok = true;
  std::string android;
  std::string ios;
  for (const char* group : {"common", "ios", "final"}) {
    for (const App& a : apps_) {
      if (a.group != group) {
        continue;
      }
      const std::string icon = "link_" + a.shortName + ".png";
      const Image img = SisterAppArtist::icon(a.symbol, a.hue);
      if (img.width() == 0) {
        std::fprintf(stderr, "assetgen: no pictogram %s\n", a.symbol.c_str());
        ok = false;
        continue;
      }
      // The call stands left of && so that the icon is still written after an earlier failure.
      ok = out.image(icon, img) && ok;
      const std::string line =
          icon + "\t" + a.nameKey + "\t" + a.packageId + "\t" + a.playKey + "\t" + a.storeId + "\n";
      // Records of the common and final groups go into both lists, those of ios only into the
      // second.
      if (a.group != std::string("ios")) {
        android += line;
      }
      ios += line;
    }
  }
  ok = out.text("apps_android.tsv", android) && ok;
  ok = out.text("apps_ios.tsv", ios) && ok;
  return ok;
}

std::vector<std::string> SisterApps::nameKeys() const {
  std::vector<std::string> keys;
  for (const App& a : apps_) {
    keys.push_back(a.nameKey);
  }
  return keys;
}
