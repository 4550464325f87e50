#pragma once

#include <cstdint>
#include <string>

#include "services/SaveKeys.h"

namespace engine {
class KeyValueStore;
class Runtime;
}  // namespace engine

// The game's saved values, by the keys of SaveKeys.h, in a store and read
// against a clock (the kept times are read back relative to now). Every read
// asks the store and every write flushes it, so a value written by one screen
// is seen by the next without any cache. The game's context hands out the
// one over its store and clock (GameContext::saved), and Helper's statics of
// the same names ask that one.
class SavedGame {
 public:
  // The coin counter caps at 99,999,999 when coins are added.
  static constexpr int kMaxCoin = saved::kCoin.high;

  SavedGame(engine::KeyValueStore& store, engine::Runtime& runtime)
      : store_(store), runtime_(runtime) {}

  int getSavedCoin();
  void saveCoin(int coin);
  // Adds delta (which may be negative and may take the balance below zero:
  // spenders check first), caps the sum at kMaxCoin and returns what was stored.
  int addCoin(int delta);
  int getFood();
  void saveFood(int food);
  int getFoodLevel(int food);
  void saveFoodLevel(int food, int level);
  int getHave(int chara);
  void saveHave(int chara, int count);
  int getKill(int chara);
  void saveKill(int chara, int count);
  int getFirstForCharaNo(int chara);
  void saveFirstForCharaNo(int chara, int value);
  int getTypeInfo(int slot);
  void saveTypeInfo(int slot, int chara);
  int getStatusInfo(int slot);
  void saveStatusInfo(int slot, int status);
  int getBigInfo(int slot);
  void saveBigInfo(int slot, int size);
  // The time of the field's last visit change. A stored time in the future
  // (the clock was set back) is replaced by now.
  int64_t getLastTimeInfo();
  void saveLastTimeInfo(int64_t time);
  int getTutorial();
  bool isTutorialEnd();
  void saveTutorial(int step);
  int getBackground();
  void setBackground(int background);

  int getLastLayer(int slot);
  void saveLastLayer(int slot, int value);
  int getLastDetailFood();
  void saveLastDetailFood(int food);
  int getChangeFoodPage();
  void saveChangeFoodPage(int page);
  int getDevelopFoodPage();
  void saveDevelopFoodPage(int page);
  int getCharaPage();
  void saveCharaPage(int page);

  std::string getCurrentVersion();
  void saveCurrentVersion(const std::string& version);
  // Whether this line of the game has run on the save (the old line's
  // versions 3 and below never marked it), and the mark itself.
  bool isSavedByThisLine();
  void markSavedByThisLine();
  int getCurrentReview();
  void saveCurrentReview(int review);

  bool checkMuteMe();
  bool setMuteMe(bool muted);
  bool checkMuteSe();
  bool setMuteSe(bool muted);
  int getCurrentBGM();
  void saveCurrentBGM(int track);
  int getCurrentSoundId();
  void saveCurrentSoundId(int id);

  bool isGDPRUser();
  bool isCCPAUser();
  bool isUSAUser();
  void saveGDPRUser(bool on);
  void saveCCPAUser(bool on);
  void saveUSAUser(bool on);
  bool hasPassedGDPRNotice();
  void setPassedGDPRNotice();
  bool hasConsent();
  void setConsent(bool consent);
  bool isConsented();
  void saveConsentTime(int64_t time);

  std::string getFooterParameter();
  void saveFooterParameter(const char* value);
  std::string getRectangleParameter();
  void saveRectangleParameter(const char* value);
  std::string getBigbannerParameter();
  void saveBigbannerParameter(const char* value);
  std::string getInterstitialParameter();
  void saveInterstitialParameter(const char* value);
  std::string getNewAppId();
  void saveNewAppId(const char* value);
  std::string getNewAppName();
  void saveNewAppName(const char* value);
  std::string getStoreAppVersion();
  void saveStoreAppVersion(const char* value);
  bool shouldCheckNewAppAtWeb();
  void setCheckNewAppAtWeb(bool on);
  bool shouldCheckNewAppAtStore();
  void setCheckNewAppAtStore(bool on);
  void savePopupNewApp(int value);
  // True on the first call and then on every fifth.
  bool checkNewInfoAndCountDown();
  bool getMovieSuccess();
  void movieSucceeded();
  // The reward of a finished movie was given.
  void clearMovieSuccess();
  void saveRewardType(int type);
  bool canShowInterstitialAdByTime();
  void interstitialAdShown();

  // Whether a sister app's play bonus was taken.
  bool isPlayed(const std::string& appKey);
  void setPlayed(const std::string& appKey);

 private:
  engine::KeyValueStore& store_;
  engine::Runtime& runtime_;
};
