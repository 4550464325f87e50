// Saved state: every key of the save format with its type and default. Reads
// go to the store each time and every write is flushed at once, so a value
// written by one screen is seen by the next without any cache.
#include <cstdio>

#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "services/Helper.h"

namespace {

engine::KeyValueStore& store() {
  return engine::Director::getInstance()->getStore();
}

int64_t now() {
  return engine::Director::getInstance()->getRuntime().now();
}

std::string numbered(const char* prefix, int n) {
  char key[64];
  std::snprintf(key, sizeof key, "%s%d", prefix, n);
  return key;
}

int readInt(const std::string& key, int def) {
  return store().getIntegerForKey(key, def);
}
void writeInt(const std::string& key, int value) {
  store().setIntegerForKey(key, value);
  store().flush();
}
bool readBool(const std::string& key, bool def) {
  return store().getBoolForKey(key, def);
}
void writeBool(const std::string& key, bool value) {
  store().setBoolForKey(key, value);
  store().flush();
}
std::string readString(const std::string& key, const std::string& def) {
  return store().getStringForKey(key, def);
}
void writeString(const std::string& key, const std::string& value) {
  store().setStringForKey(key, value);
  store().flush();
}
// Times are kept as their low 32 bits, as the save format has always done.
int32_t low32(int64_t t) {
  return static_cast<int32_t>(static_cast<uint32_t>(t));
}

}  // namespace

int Helper::getSavedCoin() {
  return readInt("coin", 0);
}
void Helper::saveCoin(int coin) {
  writeInt("coin", coin);
}
int Helper::addCoin(int delta) {
  // Wrapping arithmetic: a sum past the int range behaves as the 32-bit sum would.
  int sum = static_cast<int>(static_cast<uint32_t>(getSavedCoin()) + static_cast<uint32_t>(delta));
  if (sum >= kMaxCoin) sum = kMaxCoin;
  saveCoin(sum);
  return sum;
}
int Helper::getFood() {
  return readInt("s_food", 1);
}
void Helper::saveFood(int food) {
  writeInt("s_food", food);
}
int Helper::getFoodLevel(int food) {
  return readInt(numbered("food_l_", food), 0);
}
void Helper::saveFoodLevel(int food, int level) {
  writeInt(numbered("food_l_", food), level);
}
int Helper::getHave(int chara) {
  return readInt(numbered("s_have_", chara), 0);
}
void Helper::saveHave(int chara, int count) {
  writeInt(numbered("s_have_", chara), count);
}
int Helper::getKill(int chara) {
  return readInt(numbered("s_kill_", chara), 0);
}
void Helper::saveKill(int chara, int count) {
  writeInt(numbered("s_kill_", chara), count);
}
int Helper::getFirstForCharaNo(int chara) {
  return readInt(numbered("first_chara_", chara), 0);
}
void Helper::saveFirstForCharaNo(int chara, int value) {
  writeInt(numbered("first_chara_", chara), value);
}
int Helper::getTypeInfo(int slot) {
  return readInt(numbered("s_type_", slot), 0);
}
void Helper::saveTypeInfo(int slot, int chara) {
  writeInt(numbered("s_type_", slot), chara);
}
int Helper::getStatusInfo(int slot) {
  return readInt(numbered("s_status_", slot), 0);
}
void Helper::saveStatusInfo(int slot, int status) {
  writeInt(numbered("s_status_", slot), status);
}
int Helper::getBigInfo(int slot) {
  return readInt(numbered("s_big_", slot), 1);
}
void Helper::saveBigInfo(int slot, int size) {
  writeInt(numbered("s_big_", slot), size);
}

int64_t Helper::getLastTimeInfo() {
  int64_t stored = readInt("s_last_time", 0);
  int64_t current = now();
  // A stored time ahead of the clock means the clock was set back; start
  // counting from now instead of waiting for the clock to catch up.
  if (static_cast<float>(engine::Runtime::timeDifference(current, stored)) < 0) {
    saveLastTimeInfo(current);
    return current;
  }
  return stored;
}
void Helper::saveLastTimeInfo(int64_t time) {
  writeInt("s_last_time", low32(time));
}
int Helper::getTutorial() {
  return readInt("tutorial", 0);
}
bool Helper::isTutorialEnd() {
  return getTutorial() >= kTutorialEnd;
}
void Helper::saveTutorial(int step) {
  writeInt("tutorial", step);
}
int Helper::getBackground() {
  return readInt("s_background", 1);
}
void Helper::setBackground(int background) {
  writeInt("s_background", background);
}

int Helper::getLastLayer(int slot) {
  return readInt(numbered("s_layer_", slot), 1);
}
void Helper::saveLastLayer(int slot, int value) {
  writeInt(numbered("s_layer_", slot), value);
}
int Helper::getLastDetailFood() {
  return readInt("s_last_d_food", 1);
}
void Helper::saveLastDetailFood(int food) {
  writeInt("s_last_d_food", food);
}
int Helper::getChangeFoodPage() {
  return readInt("change_food_page", 1);
}
void Helper::saveChangeFoodPage(int page) {
  writeInt("change_food_page", page);
}
int Helper::getDevelopFoodPage() {
  return readInt("develop_food_page", 1);
}
void Helper::saveDevelopFoodPage(int page) {
  writeInt("develop_food_page", page);
}
int Helper::getCharaPage() {
  return readInt("chara_page", 1);
}
void Helper::saveCharaPage(int page) {
  writeInt("chara_page", page);
}

std::string Helper::getCurrentVersion() {
  return readString("version", "-");
}
void Helper::saveCurrentVersion(const std::string& version) {
  writeString("version", version);
}
int Helper::getCurrentReview() {
  return readInt("review", 0);
}
void Helper::saveCurrentReview(int review) {
  writeInt("review", review);
}

bool Helper::checkMuteMe() {
  return readBool("mute_me", false);
}
bool Helper::setMuteMe(bool muted) {
  writeBool("mute_me", muted);
  return muted;
}
bool Helper::checkMuteSe() {
  return readBool("mute_se", false);
}
bool Helper::setMuteSe(bool muted) {
  writeBool("mute_se", muted);
  return muted;
}
int Helper::getCurrentBGM() {
  return readInt("current_bgm", 0);
}
void Helper::saveCurrentBGM(int track) {
  writeInt("current_bgm", track);
}
int Helper::getCurrentSoundId() {
  return readInt("current_sid", -1);
}
void Helper::saveCurrentSoundId(int id) {
  writeInt("current_sid", id);
}

bool Helper::isGDPRUser() {
  return readBool("is_gdpr_user", false);
}
bool Helper::isCCPAUser() {
  return readBool("is_ccpa_user", false);
}
bool Helper::isUSAUser() {
  return readBool("is_usa_user", false);
}
void Helper::saveGDPRUser(bool on) {
  writeBool("is_gdpr_user", on);
}
void Helper::saveCCPAUser(bool on) {
  writeBool("is_ccpa_user", on);
}
void Helper::saveUSAUser(bool on) {
  writeBool("is_usa_user", on);
}
bool Helper::hasPassedGDPRNotice() {
  return readBool("pass_gdpr_notice", false);
}
void Helper::setPassedGDPRNotice() {
  writeBool("pass_gdpr_notice", true);
}
bool Helper::hasConsent() {
  return readBool("has_consent", true);
}
void Helper::setConsent(bool consent) {
  writeBool("has_consent", consent);
}
bool Helper::isConsented() {
  return readInt("consent_time", 0) > 0;
}
void Helper::saveConsentTime(int64_t time) {
  writeInt("consent_time", low32(time));
}

std::string Helper::getFooterParameter() {
  return readString("footer_parm", "m=10");
}
void Helper::saveFooterParameter(const char* v) {
  writeString("footer_parm", v);
}
std::string Helper::getRectangleParameter() {
  return readString("rectangle_parm", "m=10");
}
void Helper::saveRectangleParameter(const char* v) {
  writeString("rectangle_parm", v);
}
std::string Helper::getBigbannerParameter() {
  return readString("bigbanner_parm", "m=10");
}
void Helper::saveBigbannerParameter(const char* v) {
  writeString("bigbanner_parm", v);
}
std::string Helper::getInterstitialParameter() {
  return readString("interstitial_parm", "m=10");
}
void Helper::saveInterstitialParameter(const char* v) {
  writeString("interstitial_parm", v);
}
std::string Helper::getNewAppId() {
  return readString("new_app_id", "-");
}
void Helper::saveNewAppId(const char* v) {
  writeString("new_app_id", v);
}
std::string Helper::getNewAppName() {
  return readString("new_app_name", "-");
}
void Helper::saveNewAppName(const char* v) {
  writeString("new_app_name", v);
}
std::string Helper::getStoreAppVersion() {
  return readString("store_app_version", "-");
}
void Helper::saveStoreAppVersion(const char* v) {
  writeString("store_app_version", v);
}
bool Helper::shouldCheckNewAppAtWeb() {
  return readBool("new_app_web", false);
}
void Helper::setCheckNewAppAtWeb(bool on) {
  writeBool("new_app_web", on);
}
bool Helper::shouldCheckNewAppAtStore() {
  return readBool("new_app_store", false);
}
void Helper::setCheckNewAppAtStore(bool on) {
  writeBool("new_app_store", on);
}
void Helper::savePopupNewApp(int value) {
  writeInt("popup_new_app", value);
}
bool Helper::checkNewInfoAndCountDown() {
  int left = readInt("popup_new_app", 0);
  if (left < 1) {
    writeInt("popup_new_app", 4);
    return true;
  }
  writeInt("popup_new_app", left - 1);
  return false;
}

bool Helper::getMovieSuccess() {
  return readBool("movie_success", false);
}
void Helper::movieSucceeded() {
  writeBool("movie_success", true);
}
void Helper::saveRewardType(int type) {
  writeInt("reward_type", type);
}

bool Helper::canShowInterstitialAdByTime() {
  int64_t last = readInt("last_inter_shown", 0);
  int64_t current = now();
  // A clock set back before the last interstitial opens the gate rather than
  // closing it until the clock catches up.
  return current >= last + 180 || current < last;
}
void Helper::interstitialAdShown() {
  writeInt("last_inter_shown", low32(now()));
}

bool Helper::checkAndGiveMovieReward() {
  if (!getMovieSuccess()) return false;
  playChild();
  saveLastTimeInfo(0);
  writeBool("movie_success", false);
  AdControl::clearIsPopupShownKeep();
  AppPlatform::logEventCustom("rw_call_charas");
  return true;
}

bool Helper::isPlayed(const std::string& appKey) {
  return readBool("play_" + appKey, false);
}
void Helper::setPlayed(const std::string& appKey) {
  writeBool("play_" + appKey, true);
}
