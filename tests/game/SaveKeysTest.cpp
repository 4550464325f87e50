/*
 * Checks the name, type and fallback of the keys in saved against a list written out as text. One
 * spelled() overload for each kind of key turns the key into a line such as "coin int 0", and a
 * single loop compares these lines with the expected ones. The type word comes from the overload
 * the compiler picks, so a key whose declared type changes gives another line even if its name
 * stays. Only the key constants are read; no store is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/SaveKeys.h"

namespace {

// A key as the save format spells it: name, type, and the value read while
// the save has none. A family shows its name for the number 1.
std::string spelled(const SaveKey<int>& k) {
  return std::string(k.name) + " int " + std::to_string(k.fallback);
}
std::string spelled(const SaveKey<bool>& k) {
  return std::string(k.name) + " bool " + (k.fallback ? "true" : "false");
}
// The fallback is appended as a C string, so it must not be null: a string key needs a real text
// such as "-" or "m=10".
std::string spelled(const SaveKey<const char*>& k) {
  return std::string(k.name) + " string " + k.fallback;
}
// A family has no single name, so the number goes through name(). For kHave this gives "s_have_1
// int 0", which checks the prefix and the way the number is joined to it.
std::string spelled(const SaveKeyFamily<int>& k) {
  return k.name(1) + " int " + std::to_string(k.fallback);
}
std::string spelled(const SaveKeyFamily<bool>& k) {
  return k.name(1) + " bool " + (k.fallback ? "true" : "false");
}

// The keys are the save format: a player's save from any earlier version must
// read the same, so each name is written out here once more, on purpose.
TEST(SaveKeys, EveryKeyKeepsTheNameTypeAndFallbackOfTheSaveFormat) {
  // The table is a plain list with no tie to the header, so a new key is checked only once it has
  // a row here.
  const struct {
    std::string key, format;
  } cases[] = {
      {spelled(saved::kCoin), "coin int 0"},
      {spelled(saved::kFood), "s_food int 1"},
      {spelled(saved::kFoodLevel), "food_l_1 int 0"},
      {spelled(saved::kHave), "s_have_1 int 0"},
      {spelled(saved::kKill), "s_kill_1 int 0"},
      {spelled(saved::kFirstForChara), "first_chara_1 int 0"},
      {spelled(saved::kSlotType), "s_type_1 int 0"},
      {spelled(saved::kSlotStatus), "s_status_1 int 0"},
      {spelled(saved::kSlotSize), "s_big_1 int 1"},
      {spelled(saved::kLastTime), "s_last_time int 0"},
      {spelled(saved::kTutorial), "tutorial int 0"},
      {spelled(saved::kBackground), "s_background int 1"},
      {spelled(saved::kLastLayer), "s_layer_1 int 1"},
      {spelled(saved::kLastDetailFood), "s_last_d_food int 1"},
      {spelled(saved::kChangeFoodPage), "change_food_page int 1"},
      {spelled(saved::kDevelopFoodPage), "develop_food_page int 1"},
      {spelled(saved::kCharaPage), "chara_page int 1"},
      {spelled(saved::kVersion), "version string -"},
      {spelled(saved::kReview), "review int 0"},
      {spelled(saved::kMuteMusic), "mute_me bool false"},
      {spelled(saved::kMuteEffects), "mute_se bool false"},
      {spelled(saved::kCurrentBgm), "current_bgm int 0"},
      {spelled(saved::kCurrentSoundId), "current_sid int -1"},
      {spelled(saved::kGdprUser), "is_gdpr_user bool false"},
      {spelled(saved::kCcpaUser), "is_ccpa_user bool false"},
      {spelled(saved::kUsaUser), "is_usa_user bool false"},
      {spelled(saved::kPassedGdprNotice), "pass_gdpr_notice bool false"},
      {spelled(saved::kConsent), "has_consent bool true"},
      {spelled(saved::kConsentTime), "consent_time int 0"},
      {spelled(saved::kFooterParameter), "footer_parm string m=10"},
      {spelled(saved::kRectangleParameter), "rectangle_parm string m=10"},
      {spelled(saved::kBigbannerParameter), "bigbanner_parm string m=10"},
      {spelled(saved::kInterstitialParameter), "interstitial_parm string m=10"},
      {spelled(saved::kNewAppId), "new_app_id string -"},
      {spelled(saved::kNewAppName), "new_app_name string -"},
      {spelled(saved::kStoreAppVersion), "store_app_version string -"},
      {spelled(saved::kNewAppAtWeb), "new_app_web bool false"},
      {spelled(saved::kNewAppAtStore), "new_app_store bool false"},
      {spelled(saved::kPopupNewApp), "popup_new_app int 0"},
      {spelled(saved::kPlayed), "play_1 bool false"},
      {spelled(saved::kMovieSuccess), "movie_success bool false"},
      {spelled(saved::kRewardType), "reward_type int 0"},
      {spelled(saved::kLastInterstitial), "last_inter_shown int 0"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports each key that differs.
  for (const auto& c : cases) EXPECT_EQ(c.key, c.format);
  // A family also takes a text in place of the number, joined to the prefix in the same way.
  EXPECT_EQ(saved::kPlayed.name("moon"), "play_moon");
}

}  // namespace
