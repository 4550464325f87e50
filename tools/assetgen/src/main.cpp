/*
 * Parses the whole command line first, then runs one of two exclusive modes: building the assets,
 * with app icons on request, or writing a contact sheet from an assets directory. The exit status
 * is 0 on success, 1 when the work fails and 2 for a bad command line.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppIconArtist.h"
#include "AssetBuilder.h"
#include "ContactSheet.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: assetgen --out DIR [--icons DIR] [--densities 1|2|3]\n"
               "       assetgen --contact-sheet FILE.png --assets DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string sheet;
  std::string assets;
  std::string icons;
  int densities = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Every option takes a value, so a lone last argument is an error; this also keeps each
    // argv[++i] below in bounds.
    if (i + 1 >= argc) {
      return usage();
    }
    if (arg == "--out") {
      out = argv[++i];
    } else if (arg == "--contact-sheet") {
      sheet = argv[++i];
    } else if (arg == "--icons") {
      icons = argv[++i];
    } else if (arg == "--assets") {
      assets = argv[++i];
    } else if (arg == "--densities") {
      // atoi gives 0 for text without a leading number, so "abc" fails the range check, while "2x"
      // passes as 2.
      densities = std::atoi(argv[++i]);
      if (densities < 1 || densities > 3) {
        return usage();
      }
    } else {
      return usage();
    }
  }
  if (!out.empty() && sheet.empty()) {
    const bool built = AssetBuilder(out, densities).buildAll();
    // && binds tighter than ?:, so 0 needs both steps to succeed; icons are written only after a
    // successful build.
    return built && (icons.empty() || AppIconArtist::writeAll(icons)) ? 0 : 1;
  }
  if (!sheet.empty() && !assets.empty() && out.empty() && icons.empty()) {
    return ContactSheet(assets).write(sheet) ? 0 : 1;
  }
  return usage();
}
