#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"

// The two strings files, written from the hand-kept tables data/strings_en.tsv
// and data/strings_ja.tsv (key, tab, text; "\n" in a text is a line break the
// game shows). Checks before writing: both tables hold the same keys, every
// key the game looks up is there, no line carries a comment marker the
// game's reader would skip, and "language" is "ja" in the Japanese file.
// The Japanese texts carry a zero-width space between every two phrases,
// from the segmenter's copy of the table (tools/phrases), except the texts
// the game sends out of itself.
class LocalizedStrings {
 public:
  // extraKeys: keys the game also looks up that come from other tables (the
  // sister apps' name keys).
  static bool write(AssetWriter& out, const std::string& dataDir,
                    const std::vector<std::string>& extraKeys);
};
