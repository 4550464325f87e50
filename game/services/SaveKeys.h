#pragma once

#include <climits>
#include <string>
#include <string_view>

#include "services/TutorialStep.h"

// The save format: every key the game keeps, with its type (int, bool or a
// text as const char*) and the value read while the save has none. The names
// are the format itself: a renamed key loses every player's value.
template <typename T>
struct SaveKey {
  const char* name;
  T fallback;
};

// A number also has its valid range: a value outside it (an edited or damaged
// save) reads as the nearer end, so nothing computed from it overflows.
template <>
struct SaveKey<int> {
  const char* name;
  int fallback;
  int low = INT_MIN;
  int high = INT_MAX;
};

// Keys of one kind for each food, visitor, slot or app: the prefix followed
// by the number in decimal (food_l_3) or the app's own key (play_moon).
template <typename T>
struct SaveKeyFamily {
  const char* prefix;
  T fallback;
  int low = INT_MIN;  // the valid range, for numbers
  int high = INT_MAX;

  std::string name(int n) const { return prefix + std::to_string(n); }
  std::string name(std::string_view suffix) const { return prefix + std::string(suffix); }
};

namespace saved {

// The field.
inline constexpr SaveKey<int> kCoin{"coin", 0, 0, 99999999};
inline constexpr SaveKey<int> kFood{"s_food", 1};
// 0: not developed yet; 1..6: developed, at that level.
inline constexpr SaveKeyFamily<int> kFoodLevel{"food_l_", 0, 0, 6};
inline constexpr SaveKeyFamily<int> kHave{"s_have_", 0, 0, 999};
inline constexpr SaveKeyFamily<int> kKill{"s_kill_", 0, 0, 99999};
inline constexpr SaveKeyFamily<int> kFirstForChara{"first_chara_", 0};
inline constexpr SaveKeyFamily<int> kSlotType{"s_type_", 0};
inline constexpr SaveKeyFamily<int> kSlotStatus{"s_status_", 0};
inline constexpr SaveKeyFamily<int> kSlotSize{"s_big_", 1, 1, 3};
inline constexpr SaveKey<int> kLastTime{"s_last_time", 0};
inline constexpr SaveKey<int> kTutorial{"tutorial", tutorial::kWelcome, tutorial::kWelcome,
                                        tutorial::kEnd};
inline constexpr SaveKey<int> kBackground{"s_background", 1};

// Where the screens were left (services/LastLayer.h names the slots and values).
inline constexpr SaveKeyFamily<int> kLastLayer{"s_layer_", 1};
inline constexpr SaveKey<int> kLastDetailFood{"s_last_d_food", 1};
inline constexpr SaveKey<int> kChangeFoodPage{"change_food_page", 1};
inline constexpr SaveKey<int> kDevelopFoodPage{"develop_food_page", 1};
inline constexpr SaveKey<int> kCharaPage{"chara_page", 1};

// The app and its sound.
inline constexpr SaveKey<const char*> kVersion{"version", "-"};
// Set by every launch of this line of the game (0.x on): the old line's
// conversion by major version is for saves that never had it.
inline constexpr SaveKey<bool> kSavedByThisLine{"save_line", false};
inline constexpr SaveKey<int> kReview{"review", 0};
inline constexpr SaveKey<bool> kMuteMusic{"mute_me", false};
inline constexpr SaveKey<bool> kMuteEffects{"mute_se", false};
inline constexpr SaveKey<int> kCurrentBgm{"current_bgm", 0};
inline constexpr SaveKey<int> kCurrentSoundId{"current_sid", -1};

// Privacy.
inline constexpr SaveKey<bool> kGdprUser{"is_gdpr_user", false};
inline constexpr SaveKey<bool> kCcpaUser{"is_ccpa_user", false};
inline constexpr SaveKey<bool> kUsaUser{"is_usa_user", false};
inline constexpr SaveKey<bool> kPassedGdprNotice{"pass_gdpr_notice", false};
inline constexpr SaveKey<bool> kConsent{"has_consent", true};
inline constexpr SaveKey<int> kConsentTime{"consent_time", 0};

// Remote configuration and the apps it recommends.
inline constexpr SaveKey<const char*> kFooterParameter{"footer_parm", "m=10"};
inline constexpr SaveKey<const char*> kRectangleParameter{"rectangle_parm", "m=10"};
inline constexpr SaveKey<const char*> kBigbannerParameter{"bigbanner_parm", "m=10"};
inline constexpr SaveKey<const char*> kInterstitialParameter{"interstitial_parm", "m=10"};
inline constexpr SaveKey<const char*> kNewAppId{"new_app_id", "-"};
inline constexpr SaveKey<const char*> kNewAppName{"new_app_name", "-"};
inline constexpr SaveKey<const char*> kStoreAppVersion{"store_app_version", "-"};
inline constexpr SaveKey<bool> kNewAppAtWeb{"new_app_web", false};
inline constexpr SaveKey<bool> kNewAppAtStore{"new_app_store", false};
inline constexpr SaveKey<int> kPopupNewApp{"popup_new_app", 0};
inline constexpr SaveKeyFamily<bool> kPlayed{"play_", false};

// Advertising.
inline constexpr SaveKey<bool> kMovieSuccess{"movie_success", false};
inline constexpr SaveKey<int> kRewardType{"reward_type", 0};
inline constexpr SaveKey<int> kLastInterstitial{"last_inter_shown", 0};

}  // namespace saved
