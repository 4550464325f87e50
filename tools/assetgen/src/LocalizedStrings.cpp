/*
 * Turns the English and Japanese text tables into the game's two strings files, and writes neither
 * unless both pass the checks. Each table is loaded into a list in file order, which is what gets
 * rendered, and a map, which the key checks search. The Japanese list then takes its phrase marks
 * from a second table. The checks report to stderr and carry on where they can, so one run shows
 * as many faults as possible.
 */
#include "LocalizedStrings.h"

#include <cstdio>
#include <map>
#include <set>

#include "TsvTable.h"

namespace {

// Every key the screens look up, besides the numbered monster, description
// and perfume keys added below.
const char* const lookedUp[] = {
    "PlayAgain3Day",
    "PlayAgain2Week",
    "PlayAgain1Month",
    "privacy_policy",
    "read_and_consent_to_policy",
    "consent_to_privacy_policy",
    "Agree",
    "Disagree",
    "consent_required",
    "consent_required_to_play",
    "Thank_you_for_playing",
    "write_review",
    "Give_Stars",
    "whats_new",
    "update_info_android",
    "update_info_ios",
    "Later",
    "no_thank_you",
    "touch_to_start",
    "morning",
    "noon",
    "evening",
    "night",
    "please_wait1",
    "please_wait2",
    "change_perfume",
    "develop_perfume",
    "collection",
    "play",
    "setting",
    "language",
    "recommend",
    "series",
    "mini_share",
    "CommonGuys1",
    "CommonGuys2",
    "CommonGuys3",
    "NewAppNoticeTitle",
    "NewAppNoticeContent1",
    "NewAppNoticeContent2",
    "ToStore",
    "Time",
    "app_name",
    "how_to_play",
    "tutorial1",
    "tutorial2",
    "tutorial3",
    "tutorial4",
    "tutorial5",
    "tutorial6",
    "tutorial7",
    "tutorial8",
    "tutorial9",
    "tutorial11",
    "tutorial12",
    "tutorial13",
    "tutorial14",
    "tutorial15",
    "please_change_perfume",
    "please_develop_perfume",
    "clear_all",
    "touch_No.001",
    "touch_No.002",
    "touch_No.003",
    "touch_back_button",
    "touch_food_image",
    "touch_level_up_button",
    "touch_develop_button",
    "change_perfume_sign",
    "develop_perfume_sign",
    "level_up_sign",
    "required_monsters",
    "monsters_like_this_perfume",
    "You_have",
    "need",
    "have",
    "change",
    "develop",
    "Back",
    "Do_you_want_to_change",
    "YES",
    "NO",
    "Changed_Successfully",
    "not_enough_coin",
    "not_enough_material",
    "You_need_more_coins_to_develop",
    "You_need_materials_to_develop",
    "You_need_more_coins_to_levelup",
    "levelup_succeeded",
    "cant_levelup_any_more",
    "already_developed",
    "develop_successed",
    "develop_perfume_desc",
    "level_up",
    "prev",
    "next",
    "select_perfume_desc",
    "not_developed",
    "selected",
    "collection_sign",
    "collection_desc",
    "time_to_appear",
    "morning_noon",
    "noon_evening",
    "evening_night",
    "morning_night",
    "noon_night",
    "morning_evening",
    "all_time",
    "total_kill",
    "favorite",
    "share",
    "setting_sign",
    "CoinPresentShort",
    "support_page",
    "BGM",
    "SE",
    "MusicBy",
    "Background",
    "OtherGamesCoinPresent",
    "Install",
    "GetCoins",
    "Play",
    "TipsContent",
    "HowToPlayGame",
    "PrivacyPolicy",
    "bug_report",
    "write_bug_here",
    "ResumeGame",
    "ExitApp",
    "privacy_set_head",
    "privacy_data_deletion",
    "deletion_inst",
    "deletion_confirm",
    "request_deletion",
    "deletion_subject",
    "ShareApp",
    "share_game",
    "CopyStoreURL",
    "Copied_in_a_clip_board",
    "share_string_1",
    "share_string_2",
    "share_string_p",
    "share_string_s",
    "hashtag",
    "ShareImage",
    "share_picture",
    "ShareImageFailed1",
    "ShareImageFailed2",
    "ShareImageFailed3",
    "save_cannot_write",
    "save_set_aside",
    "save_open_not_file",
    "save_open_no_folder",
    "save_open_read_only",
    "save_open_disk_full",
    "save_open_failed",
};

// entries keeps the order of the rows and is what render() writes. byKey serves lookups and keeps
// the text as loaded: markPhrases() changes entries alone.
struct Table {
  std::vector<std::pair<std::string, std::string>> entries;
  std::map<std::string, std::string> byKey;
};

// Fills t from a two-column table and returns false if the file or a row is bad. After a bad row
// it goes on to the next, so t may be partly filled on failure and must not be rendered then.
bool loadTable(const std::string& path, Table& t) {
  TsvTable tsv;
  if (!tsv.load(path)) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
    return false;
  }
  bool ok = true;
  for (const auto& row : tsv.rows()) {
    if (row.size() != 2 || row[0].empty()) {
      std::fprintf(stderr, "assetgen: %s: a row needs a key and a text\n", path.c_str());
      ok = false;
      continue;
    }
    const std::string& key = row[0];
    const std::string& text = row[1];
    // This is the same line render() will write, without its line end, so the marker and carriage
    // return checks see what the game will read, key included.
    const std::string line = "\"" + key + "\" = \"" + text + "\";";
    // The game's reader skips any line carrying a comment marker, trims
    // quotes off both ends of a text, and keeps a carriage return.
    const bool marker = line.find("//") != std::string::npos ||
                        line.find("/*") != std::string::npos ||
                        line.find("*/") != std::string::npos;
    // A quote inside a text passes; one at either end is refused. The empty test comes first
    // because front() and back() need at least one character.
    const bool quoteEnds = !text.empty() && (text.front() == '"' || text.back() == '"');
    // An equals sign is refused in the key but allowed in the text.
    const bool badChar = line.find('\r') != std::string::npos || key.find('=') != std::string::npos;
    if (marker || quoteEnds || badChar || text.empty()) {
      std::fprintf(stderr, "assetgen: %s: the text of %s cannot be read back as written\n",
                   path.c_str(), key.c_str());
      ok = false;
    }
    // emplace keeps the first text of a repeated key, while entries receives both rows. The
    // failure recorded here stops such a table from being written.
    if (!t.byKey.emplace(key, text).second) {
      std::fprintf(stderr, "assetgen: %s: %s defined twice\n", path.c_str(), key.c_str());
      ok = false;
    }
    t.entries.emplace_back(key, text);
  }
  return ok;
}

// The mark between two phrases of a Japanese text: a zero-width space, which
// the game's line breaker takes as the place to end a line and never draws.
const std::string kPhraseMark = "\xE2\x80\x8B";

// Texts the game hands to the host (a mail, a post, the clipboard) rather
// than laying them out: they keep no marks, which would travel with them.
const std::set<std::string> kSentOut = {
    "share_string_1", "share_string_2",   "share_string_p", "share_string_s",
    "hashtag",        "deletion_subject", "write_bug_here",
};

// Removes each mark. After an erase the search resumes at the same position, because the rest of
// the text has moved down to it; two marks in a row therefore both go.
std::string withoutMarks(std::string text) {
  for (size_t at = text.find(kPhraseMark); at != std::string::npos; at = text.find(kPhraseMark, at))
    text.erase(at, kPhraseMark.size());
  return text;
}

// Takes the phrase marks of the Japanese texts from the segmenter's table,
// which must hold the same texts once its marks are taken out.
bool markPhrases(const std::string& path, Table& ja) {
  TsvTable tsv;
  if (!tsv.load(path)) {
    std::fprintf(stderr, "assetgen: cannot read %s (make assets writes it with tools/phrases)\n",
                 path.c_str());
    return false;
  }
  // Rows without exactly two fields are passed over here. Their keys then turn up as missing in
  // the loop below and fail there.
  std::map<std::string, std::string> marked;
  for (const auto& row : tsv.rows())
    if (row.size() == 2) marked[row[0]] = row[1];
  bool ok = true;
  for (auto& [key, text] : ja.entries) {
    auto found = marked.find(key);
    // A missing key and a changed text share one message. Since the marks are stripped from one
    // side alone, a text in the hand-kept table that already holds a mark can't match and fails
    // too.
    if (found == marked.end() || withoutMarks(found->second) != text) {
      std::fprintf(stderr, "assetgen: %s: the text of %s differs from strings_ja.tsv\n",
                   path.c_str(), key.c_str());
      ok = false;
      continue;
    }
    // Sent-out texts are still compared above, but keep their unmarked form.
    if (kSentOut.count(key) == 0) text = found->second;
  }
  return ok;
}

// Writes one line per entry in file order. Nothing is escaped, so it relies on the checks in
// loadTable() for lines that read back as written.
std::string render(const Table& t) {
  std::string s;
  for (const auto& [key, text] : t.entries) {
    s += "\"" + key + "\" = \"" + text + "\";\n";
  }
  return s;
}

}  // namespace

bool LocalizedStrings::write(AssetWriter& out, const std::string& dataDir,
                             const std::vector<std::string>& extraKeys) {
  Table en;
  Table ja;
  bool ok = loadTable(dataDir + "/strings_en.tsv", en);
  // loadTable() stands to the left of && so that the Japanese table is read, and its faults
  // reported, even when the English one has failed. The phrase step after it runs just when both
  // tables are good.
  ok = loadTable(dataDir + "/strings_ja.tsv", ja) && ok;
  ok = ok && markPhrases(ASSETGEN_JA_PHRASES, ja);
  if (!ok) {
    return false;
  }

  std::vector<std::string> required(std::begin(lookedUp), std::end(lookedUp));
  // The numbered keys run from chara1 and charadesc1 to chara59 and charadesc59, and from food1 to
  // food17. A new monster or perfume needs these bounds raised, or its missing text goes unnoticed
  // when neither table has it.
  for (int n = 1; n <= 59; ++n) {
    required.push_back("chara" + std::to_string(n));
    required.push_back("charadesc" + std::to_string(n));
  }
  for (int n = 1; n <= 17; ++n) {
    required.push_back("food" + std::to_string(n));
  }
  required.insert(required.end(), extraKeys.begin(), extraKeys.end());
  for (const std::string& key : required) {
    for (const Table* t : {&en, &ja}) {
      if (t->byKey.count(key) == 0) {
        std::fprintf(stderr, "assetgen: strings_%s.tsv lacks %s\n", t == &en ? "en" : "ja",
                     key.c_str());
        ok = false;
      }
    }
  }
  // The two loops compare the key sets in both directions, which also catches a key that is absent
  // from the required list but present in one language.
  for (const auto& [key, text] : en.byKey) {
    if (ja.byKey.count(key) == 0) {
      std::fprintf(stderr, "assetgen: %s is in English only\n", key.c_str());
      ok = false;
    }
  }
  for (const auto& [key, text] : ja.byKey) {
    if (en.byKey.count(key) == 0) {
      std::fprintf(stderr, "assetgen: %s is in Japanese only\n", key.c_str());
      ok = false;
    }
  }
  // operator[] adds an empty text when the key is missing. That does no harm: "language" is among
  // the required keys, so its absence has already failed the run, and render() reads entries, not
  // byKey.
  if (ja.byKey["language"] != "ja" || en.byKey["language"] == "ja") {
    std::fprintf(stderr, "assetgen: \"language\" must be ja in Japanese only\n");
    ok = false;
  }
  if (!ok) {
    return false;
  }
  // The Japanese file is not attempted if writing the English one fails.
  return out.text("Localized_en", render(en)) && out.text("Localized_ja", render(ja));
}
