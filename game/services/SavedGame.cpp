// Saved values, by the keys of SaveKeys.h. Reads go to the store each time and
// every write is flushed at once, so a value written by one screen is seen by
// the next without any cache.
#include "services/SavedGame.h"

#include <algorithm>

#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "services/SaveKeys.h"
#include "services/TutorialStep.h"

namespace {

// The store's own call for each type of value.
int readValue(engine::KeyValueStore& store, const std::string& name, int fallback) {
  return store.getIntegerForKey(name, fallback);
}
bool readValue(engine::KeyValueStore& store, const std::string& name, bool fallback) {
  return store.getBoolForKey(name, fallback);
}
std::string readValue(engine::KeyValueStore& store, const std::string& name, const char* fallback) {
  return store.getStringForKey(name, fallback);
}
void writeValue(engine::KeyValueStore& store, const std::string& name, int value) {
  store.setIntegerForKey(name, value);
  store.flush();
}
void writeValue(engine::KeyValueStore& store, const std::string& name, bool value) {
  store.setBoolForKey(name, value);
  store.flush();
}
void writeValue(engine::KeyValueStore& store, const std::string& name, const std::string& value) {
  store.setStringForKey(name, value);
  store.flush();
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
typename Value<T>::type read(engine::KeyValueStore& store, const SaveKey<T>& key) {
  return readValue(store, key.name, key.fallback);
}
template <typename T, typename Which>
typename Value<T>::type read(engine::KeyValueStore& store, const SaveKeyFamily<T>& family,
                             const Which& which) {
  return readValue(store, family.name(which), family.fallback);
}
// Numbers read into their valid range.
int read(engine::KeyValueStore& store, const SaveKey<int>& key) {
  return std::clamp(readValue(store, key.name, key.fallback), key.low, key.high);
}
int read(engine::KeyValueStore& store, const SaveKeyFamily<int>& family, int which) {
  return std::clamp(readValue(store, family.name(which), family.fallback), family.low, family.high);
}
template <typename T>
void write(engine::KeyValueStore& store, const SaveKey<T>& key,
           const typename Value<T>::type& value) {
  writeValue(store, key.name, value);
}
template <typename T, typename Which>
void write(engine::KeyValueStore& store, const SaveKeyFamily<T>& family, const Which& which,
           const typename Value<T>::type& value) {
  writeValue(store, family.name(which), value);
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

int SavedGame::getSavedCoin() {
  return read(store_, saved::kCoin);
}
void SavedGame::saveCoin(int coin) {
  write(store_, saved::kCoin, coin);
}
int SavedGame::addCoin(int delta) {
  // Wrapping arithmetic: a sum past the int range behaves as the 32-bit sum would.
  int sum = static_cast<int>(static_cast<uint32_t>(getSavedCoin()) + static_cast<uint32_t>(delta));
  if (sum >= kMaxCoin) sum = kMaxCoin;
  saveCoin(sum);
  return sum;
}
int SavedGame::getFood() {
  return read(store_, saved::kFood);
}
void SavedGame::saveFood(int food) {
  write(store_, saved::kFood, food);
}
int SavedGame::getFoodLevel(int food) {
  return read(store_, saved::kFoodLevel, food);
}
void SavedGame::saveFoodLevel(int food, int level) {
  write(store_, saved::kFoodLevel, food, level);
}
int SavedGame::getHave(int chara) {
  return read(store_, saved::kHave, chara);
}
void SavedGame::saveHave(int chara, int count) {
  write(store_, saved::kHave, chara, count);
}
int SavedGame::getKill(int chara) {
  return read(store_, saved::kKill, chara);
}
void SavedGame::saveKill(int chara, int count) {
  write(store_, saved::kKill, chara, count);
}
int SavedGame::getFirstForCharaNo(int chara) {
  return read(store_, saved::kFirstForChara, chara);
}
void SavedGame::saveFirstForCharaNo(int chara, int value) {
  write(store_, saved::kFirstForChara, chara, value);
}
int SavedGame::getTypeInfo(int slot) {
  return read(store_, saved::kSlotType, slot);
}
void SavedGame::saveTypeInfo(int slot, int chara) {
  write(store_, saved::kSlotType, slot, chara);
}
int SavedGame::getStatusInfo(int slot) {
  return read(store_, saved::kSlotStatus, slot);
}
void SavedGame::saveStatusInfo(int slot, int status) {
  write(store_, saved::kSlotStatus, slot, status);
}
int SavedGame::getBigInfo(int slot) {
  return read(store_, saved::kSlotSize, slot);
}
void SavedGame::saveBigInfo(int slot, int size) {
  write(store_, saved::kSlotSize, slot, size);
}
int64_t SavedGame::getLastTimeInfo() {
  int64_t current = runtime_.now();
  // Zero is "never" (a new game, the movie reward): it stays long ago
  // whatever the year, rather than a moment a year ahead near 2106.
  int kept = read(store_, saved::kLastTime);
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
void SavedGame::saveLastTimeInfo(int64_t time) {
  write(store_, saved::kLastTime, low32(time));
}
int SavedGame::getTutorial() {
  return read(store_, saved::kTutorial);
}
bool SavedGame::isTutorialEnd() {
  return getTutorial() >= tutorial::kEnd;
}
void SavedGame::saveTutorial(int step) {
  write(store_, saved::kTutorial, step);
}
int SavedGame::getBackground() {
  return read(store_, saved::kBackground);
}
void SavedGame::setBackground(int background) {
  write(store_, saved::kBackground, background);
}
int SavedGame::getLastLayer(int slot) {
  return read(store_, saved::kLastLayer, slot);
}
void SavedGame::saveLastLayer(int slot, int value) {
  write(store_, saved::kLastLayer, slot, value);
}
int SavedGame::getLastDetailFood() {
  return read(store_, saved::kLastDetailFood);
}
void SavedGame::saveLastDetailFood(int food) {
  write(store_, saved::kLastDetailFood, food);
}
int SavedGame::getChangeFoodPage() {
  return read(store_, saved::kChangeFoodPage);
}
void SavedGame::saveChangeFoodPage(int page) {
  write(store_, saved::kChangeFoodPage, page);
}
int SavedGame::getDevelopFoodPage() {
  return read(store_, saved::kDevelopFoodPage);
}
void SavedGame::saveDevelopFoodPage(int page) {
  write(store_, saved::kDevelopFoodPage, page);
}
int SavedGame::getCharaPage() {
  return read(store_, saved::kCharaPage);
}
void SavedGame::saveCharaPage(int page) {
  write(store_, saved::kCharaPage, page);
}
std::string SavedGame::getCurrentVersion() {
  return read(store_, saved::kVersion);
}
void SavedGame::saveCurrentVersion(const std::string& version) {
  write(store_, saved::kVersion, version);
}
bool SavedGame::isSavedByThisLine() {
  return read(store_, saved::kSavedByThisLine);
}
void SavedGame::markSavedByThisLine() {
  write(store_, saved::kSavedByThisLine, true);
}
int SavedGame::getCurrentReview() {
  return read(store_, saved::kReview);
}
void SavedGame::saveCurrentReview(int review) {
  write(store_, saved::kReview, review);
}
bool SavedGame::checkMuteMe() {
  return read(store_, saved::kMuteMusic);
}
bool SavedGame::setMuteMe(bool muted) {
  write(store_, saved::kMuteMusic, muted);
  return muted;
}
bool SavedGame::checkMuteSe() {
  return read(store_, saved::kMuteEffects);
}
bool SavedGame::setMuteSe(bool muted) {
  write(store_, saved::kMuteEffects, muted);
  return muted;
}
int SavedGame::getCurrentBGM() {
  return read(store_, saved::kCurrentBgm);
}
void SavedGame::saveCurrentBGM(int track) {
  write(store_, saved::kCurrentBgm, track);
}
int SavedGame::getCurrentSoundId() {
  return read(store_, saved::kCurrentSoundId);
}
void SavedGame::saveCurrentSoundId(int id) {
  write(store_, saved::kCurrentSoundId, id);
}
bool SavedGame::isGDPRUser() {
  return read(store_, saved::kGdprUser);
}
bool SavedGame::isCCPAUser() {
  return read(store_, saved::kCcpaUser);
}
bool SavedGame::isUSAUser() {
  return read(store_, saved::kUsaUser);
}
void SavedGame::saveGDPRUser(bool on) {
  write(store_, saved::kGdprUser, on);
}
void SavedGame::saveCCPAUser(bool on) {
  write(store_, saved::kCcpaUser, on);
}
void SavedGame::saveUSAUser(bool on) {
  write(store_, saved::kUsaUser, on);
}
bool SavedGame::hasPassedGDPRNotice() {
  return read(store_, saved::kPassedGdprNotice);
}
void SavedGame::setPassedGDPRNotice() {
  write(store_, saved::kPassedGdprNotice, true);
}
bool SavedGame::hasConsent() {
  return read(store_, saved::kConsent);
}
void SavedGame::setConsent(bool consent) {
  write(store_, saved::kConsent, consent);
}
bool SavedGame::isConsented() {
  // Withdrawn consent is kept as 0; any given one as its time's low bits.
  return read(store_, saved::kConsentTime) != 0;
}
void SavedGame::saveConsentTime(int64_t time) {
  write(store_, saved::kConsentTime, low32(time));
}
std::string SavedGame::getFooterParameter() {
  return read(store_, saved::kFooterParameter);
}
void SavedGame::saveFooterParameter(const char* v) {
  write(store_, saved::kFooterParameter, v);
}
std::string SavedGame::getRectangleParameter() {
  return read(store_, saved::kRectangleParameter);
}
void SavedGame::saveRectangleParameter(const char* v) {
  write(store_, saved::kRectangleParameter, v);
}
std::string SavedGame::getBigbannerParameter() {
  return read(store_, saved::kBigbannerParameter);
}
void SavedGame::saveBigbannerParameter(const char* v) {
  write(store_, saved::kBigbannerParameter, v);
}
std::string SavedGame::getInterstitialParameter() {
  return read(store_, saved::kInterstitialParameter);
}
void SavedGame::saveInterstitialParameter(const char* v) {
  write(store_, saved::kInterstitialParameter, v);
}
std::string SavedGame::getNewAppId() {
  return read(store_, saved::kNewAppId);
}
void SavedGame::saveNewAppId(const char* v) {
  write(store_, saved::kNewAppId, v);
}
std::string SavedGame::getNewAppName() {
  return read(store_, saved::kNewAppName);
}
void SavedGame::saveNewAppName(const char* v) {
  write(store_, saved::kNewAppName, v);
}
std::string SavedGame::getStoreAppVersion() {
  return read(store_, saved::kStoreAppVersion);
}
void SavedGame::saveStoreAppVersion(const char* v) {
  write(store_, saved::kStoreAppVersion, v);
}
bool SavedGame::shouldCheckNewAppAtWeb() {
  return read(store_, saved::kNewAppAtWeb);
}
void SavedGame::setCheckNewAppAtWeb(bool on) {
  write(store_, saved::kNewAppAtWeb, on);
}
bool SavedGame::shouldCheckNewAppAtStore() {
  return read(store_, saved::kNewAppAtStore);
}
void SavedGame::setCheckNewAppAtStore(bool on) {
  write(store_, saved::kNewAppAtStore, on);
}
void SavedGame::savePopupNewApp(int value) {
  write(store_, saved::kPopupNewApp, value);
}
bool SavedGame::checkNewInfoAndCountDown() {
  int left = read(store_, saved::kPopupNewApp);
  if (left < 1) {
    write(store_, saved::kPopupNewApp, 4);
    return true;
  }
  write(store_, saved::kPopupNewApp, left - 1);
  return false;
}
bool SavedGame::getMovieSuccess() {
  return read(store_, saved::kMovieSuccess);
}
void SavedGame::movieSucceeded() {
  write(store_, saved::kMovieSuccess, true);
}
void SavedGame::clearMovieSuccess() {
  write(store_, saved::kMovieSuccess, false);
}
void SavedGame::saveRewardType(int type) {
  write(store_, saved::kRewardType, type);
}
bool SavedGame::canShowInterstitialAdByTime() {
  int64_t current = runtime_.now();
  int64_t last = fullTime(read(store_, saved::kLastInterstitial), current);
  // A clock set back before the last interstitial opens the gate rather than
  // closing it until the clock catches up.
  return current >= last + 180 || current < last;
}
void SavedGame::interstitialAdShown() {
  write(store_, saved::kLastInterstitial, low32(runtime_.now()));
}
bool SavedGame::isPlayed(const std::string& appKey) {
  return read(store_, saved::kPlayed, appKey);
}
void SavedGame::setPlayed(const std::string& appKey) {
  write(store_, saved::kPlayed, appKey, true);
}
