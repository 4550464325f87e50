// Saved state, by the keys of SaveKeys.h. Reads go to the store each time and
// every write is flushed at once, so a value written by one screen is seen by
// the next without any cache.
#include <algorithm>

#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "services/Helper.h"
#include "services/SaveKeys.h"

namespace {

engine::KeyValueStore& store() {
  return engine::Director::getInstance()->getStore();
}

int64_t now() {
  return engine::Director::getInstance()->getRuntime().now();
}

// The store's own call for each type of value.
int readValue(const std::string& name, int fallback) {
  return store().getIntegerForKey(name, fallback);
}
bool readValue(const std::string& name, bool fallback) {
  return store().getBoolForKey(name, fallback);
}
std::string readValue(const std::string& name, const char* fallback) {
  return store().getStringForKey(name, fallback);
}
void writeValue(const std::string& name, int value) {
  store().setIntegerForKey(name, value);
  store().flush();
}
void writeValue(const std::string& name, bool value) {
  store().setBoolForKey(name, value);
  store().flush();
}
void writeValue(const std::string& name, const std::string& value) {
  store().setStringForKey(name, value);
  store().flush();
}

// What a key's value is held in while the game uses it: a text key's
// fallback is a literal, its value a string.
template <typename T>
struct Value {
  using type = T;
};
template <>
struct Value<const char*> {
  using type = std::string;
};

template <typename T>
typename Value<T>::type read(const SaveKey<T>& key) {
  return readValue(key.name, key.fallback);
}
template <typename T, typename Which>
typename Value<T>::type read(const SaveKeyFamily<T>& family, const Which& which) {
  return readValue(family.name(which), family.fallback);
}
// Numbers read into their valid range.
int read(const SaveKey<int>& key) {
  return std::clamp(readValue(key.name, key.fallback), key.low, key.high);
}
int read(const SaveKeyFamily<int>& family, int which) {
  return std::clamp(readValue(family.name(which), family.fallback), family.low, family.high);
}
template <typename T>
void write(const SaveKey<T>& key, const typename Value<T>::type& value) {
  writeValue(key.name, value);
}
template <typename T, typename Which>
void write(const SaveKeyFamily<T>& family, const Which& which,
           const typename Value<T>::type& value) {
  writeValue(family.name(which), value);
}

// Times are kept as their low 32 bits, as the save format has always done.
int32_t low32(int64_t t) {
  return static_cast<int32_t>(static_cast<uint32_t>(t));
}
// A kept time read back: the time with those low bits that lies at most a
// year after now (a clock set back) and otherwise as little before now as
// can be. Saves of any year, old ones included, so read right within the
// 136 years before now, past 2038 and 2106 as well.
int64_t fullTime(int stored, int64_t current) {
  constexpr int64_t kSpan = int64_t{1} << 32;
  constexpr int64_t kAhead = int64_t{366} * 86400;
  int64_t latest = current + kAhead;
  int64_t back = (latest - static_cast<int64_t>(static_cast<uint32_t>(stored))) % kSpan;
  return latest - (back < 0 ? back + kSpan : back);
}

}  // namespace

int Helper::getSavedCoin() {
  return read(saved::kCoin);
}
void Helper::saveCoin(int coin) {
  write(saved::kCoin, coin);
}
int Helper::addCoin(int delta) {
  // Wrapping arithmetic: a sum past the int range behaves as the 32-bit sum would.
  int sum = static_cast<int>(static_cast<uint32_t>(getSavedCoin()) + static_cast<uint32_t>(delta));
  if (sum >= kMaxCoin) sum = kMaxCoin;
  saveCoin(sum);
  return sum;
}
int Helper::getFood() {
  return read(saved::kFood);
}
void Helper::saveFood(int food) {
  write(saved::kFood, food);
}
int Helper::getFoodLevel(int food) {
  return read(saved::kFoodLevel, food);
}
void Helper::saveFoodLevel(int food, int level) {
  write(saved::kFoodLevel, food, level);
}
int Helper::getHave(int chara) {
  return read(saved::kHave, chara);
}
void Helper::saveHave(int chara, int count) {
  write(saved::kHave, chara, count);
}
int Helper::getKill(int chara) {
  return read(saved::kKill, chara);
}
void Helper::saveKill(int chara, int count) {
  write(saved::kKill, chara, count);
}
int Helper::getFirstForCharaNo(int chara) {
  return read(saved::kFirstForChara, chara);
}
void Helper::saveFirstForCharaNo(int chara, int value) {
  write(saved::kFirstForChara, chara, value);
}
int Helper::getTypeInfo(int slot) {
  return read(saved::kSlotType, slot);
}
void Helper::saveTypeInfo(int slot, int chara) {
  write(saved::kSlotType, slot, chara);
}
int Helper::getStatusInfo(int slot) {
  return read(saved::kSlotStatus, slot);
}
void Helper::saveStatusInfo(int slot, int status) {
  write(saved::kSlotStatus, slot, status);
}
int Helper::getBigInfo(int slot) {
  return read(saved::kSlotSize, slot);
}
void Helper::saveBigInfo(int slot, int size) {
  write(saved::kSlotSize, slot, size);
}

int64_t Helper::getLastTimeInfo() {
  int64_t current = now();
  // Zero is "never" (a new game, the movie reward): it stays long ago
  // whatever the year, rather than a moment a year ahead near 2106.
  int kept = read(saved::kLastTime);
  if (kept == 0) return 0;
  int64_t stored = fullTime(kept, current);
  // A stored time ahead of the clock means the clock was set back; start
  // counting from now instead of waiting for the clock to catch up.
  if (static_cast<float>(engine::Runtime::timeDifference(current, stored)) < 0) {
    saveLastTimeInfo(current);
    return current;
  }
  return stored;
}
void Helper::saveLastTimeInfo(int64_t time) {
  write(saved::kLastTime, low32(time));
}
int Helper::getTutorial() {
  return read(saved::kTutorial);
}
bool Helper::isTutorialEnd() {
  return getTutorial() >= kTutorialEnd;
}
void Helper::saveTutorial(int step) {
  write(saved::kTutorial, step);
}
int Helper::getBackground() {
  return read(saved::kBackground);
}
void Helper::setBackground(int background) {
  write(saved::kBackground, background);
}

int Helper::getLastLayer(int slot) {
  return read(saved::kLastLayer, slot);
}
void Helper::saveLastLayer(int slot, int value) {
  write(saved::kLastLayer, slot, value);
}
int Helper::getLastDetailFood() {
  return read(saved::kLastDetailFood);
}
void Helper::saveLastDetailFood(int food) {
  write(saved::kLastDetailFood, food);
}
int Helper::getChangeFoodPage() {
  return read(saved::kChangeFoodPage);
}
void Helper::saveChangeFoodPage(int page) {
  write(saved::kChangeFoodPage, page);
}
int Helper::getDevelopFoodPage() {
  return read(saved::kDevelopFoodPage);
}
void Helper::saveDevelopFoodPage(int page) {
  write(saved::kDevelopFoodPage, page);
}
int Helper::getCharaPage() {
  return read(saved::kCharaPage);
}
void Helper::saveCharaPage(int page) {
  write(saved::kCharaPage, page);
}

std::string Helper::getCurrentVersion() {
  return read(saved::kVersion);
}
void Helper::saveCurrentVersion(const std::string& version) {
  write(saved::kVersion, version);
}
bool Helper::isSavedByThisLine() {
  return read(saved::kSavedByThisLine);
}
void Helper::markSavedByThisLine() {
  write(saved::kSavedByThisLine, true);
}
int Helper::getCurrentReview() {
  return read(saved::kReview);
}
void Helper::saveCurrentReview(int review) {
  write(saved::kReview, review);
}

bool Helper::checkMuteMe() {
  return read(saved::kMuteMusic);
}
bool Helper::setMuteMe(bool muted) {
  write(saved::kMuteMusic, muted);
  return muted;
}
bool Helper::checkMuteSe() {
  return read(saved::kMuteEffects);
}
bool Helper::setMuteSe(bool muted) {
  write(saved::kMuteEffects, muted);
  return muted;
}
int Helper::getCurrentBGM() {
  return read(saved::kCurrentBgm);
}
void Helper::saveCurrentBGM(int track) {
  write(saved::kCurrentBgm, track);
}
int Helper::getCurrentSoundId() {
  return read(saved::kCurrentSoundId);
}
void Helper::saveCurrentSoundId(int id) {
  write(saved::kCurrentSoundId, id);
}

bool Helper::isGDPRUser() {
  return read(saved::kGdprUser);
}
bool Helper::isCCPAUser() {
  return read(saved::kCcpaUser);
}
bool Helper::isUSAUser() {
  return read(saved::kUsaUser);
}
void Helper::saveGDPRUser(bool on) {
  write(saved::kGdprUser, on);
}
void Helper::saveCCPAUser(bool on) {
  write(saved::kCcpaUser, on);
}
void Helper::saveUSAUser(bool on) {
  write(saved::kUsaUser, on);
}
bool Helper::hasPassedGDPRNotice() {
  return read(saved::kPassedGdprNotice);
}
void Helper::setPassedGDPRNotice() {
  write(saved::kPassedGdprNotice, true);
}
bool Helper::hasConsent() {
  return read(saved::kConsent);
}
void Helper::setConsent(bool consent) {
  write(saved::kConsent, consent);
}
bool Helper::isConsented() {
  // Withdrawn consent is kept as 0; any given one as its time's low bits.
  return read(saved::kConsentTime) != 0;
}
void Helper::saveConsentTime(int64_t time) {
  write(saved::kConsentTime, low32(time));
}

std::string Helper::getFooterParameter() {
  return read(saved::kFooterParameter);
}
void Helper::saveFooterParameter(const char* v) {
  write(saved::kFooterParameter, v);
}
std::string Helper::getRectangleParameter() {
  return read(saved::kRectangleParameter);
}
void Helper::saveRectangleParameter(const char* v) {
  write(saved::kRectangleParameter, v);
}
std::string Helper::getBigbannerParameter() {
  return read(saved::kBigbannerParameter);
}
void Helper::saveBigbannerParameter(const char* v) {
  write(saved::kBigbannerParameter, v);
}
std::string Helper::getInterstitialParameter() {
  return read(saved::kInterstitialParameter);
}
void Helper::saveInterstitialParameter(const char* v) {
  write(saved::kInterstitialParameter, v);
}
std::string Helper::getNewAppId() {
  return read(saved::kNewAppId);
}
void Helper::saveNewAppId(const char* v) {
  write(saved::kNewAppId, v);
}
std::string Helper::getNewAppName() {
  return read(saved::kNewAppName);
}
void Helper::saveNewAppName(const char* v) {
  write(saved::kNewAppName, v);
}
std::string Helper::getStoreAppVersion() {
  return read(saved::kStoreAppVersion);
}
void Helper::saveStoreAppVersion(const char* v) {
  write(saved::kStoreAppVersion, v);
}
bool Helper::shouldCheckNewAppAtWeb() {
  return read(saved::kNewAppAtWeb);
}
void Helper::setCheckNewAppAtWeb(bool on) {
  write(saved::kNewAppAtWeb, on);
}
bool Helper::shouldCheckNewAppAtStore() {
  return read(saved::kNewAppAtStore);
}
void Helper::setCheckNewAppAtStore(bool on) {
  write(saved::kNewAppAtStore, on);
}
void Helper::savePopupNewApp(int value) {
  write(saved::kPopupNewApp, value);
}
bool Helper::checkNewInfoAndCountDown() {
  int left = read(saved::kPopupNewApp);
  if (left < 1) {
    write(saved::kPopupNewApp, 4);
    return true;
  }
  write(saved::kPopupNewApp, left - 1);
  return false;
}

bool Helper::getMovieSuccess() {
  return read(saved::kMovieSuccess);
}
void Helper::movieSucceeded() {
  write(saved::kMovieSuccess, true);
}
void Helper::saveRewardType(int type) {
  write(saved::kRewardType, type);
}

bool Helper::canShowInterstitialAdByTime() {
  int64_t current = now();
  int64_t last = fullTime(read(saved::kLastInterstitial), current);
  // A clock set back before the last interstitial opens the gate rather than
  // closing it until the clock catches up.
  return current >= last + 180 || current < last;
}
void Helper::interstitialAdShown() {
  write(saved::kLastInterstitial, low32(now()));
}

bool Helper::checkAndGiveMovieReward() {
  if (!getMovieSuccess()) return false;
  playChild();
  saveLastTimeInfo(0);
  write(saved::kMovieSuccess, false);
  AdControl::clearIsPopupShownKeep();
  AppPlatform::logEventCustom("rw_call_charas");
  return true;
}

bool Helper::isPlayed(const std::string& appKey) {
  return read(saved::kPlayed, appKey);
}
void Helper::setPlayed(const std::string& appKey) {
  write(saved::kPlayed, appKey, true);
}
