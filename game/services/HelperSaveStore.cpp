// Helper's saved values: each asks the saved values of the game's context.
#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "services/Helper.h"
#include "services/SavedGame.h"

// context() is asked afresh on every call, here and in the methods below, so Helper keeps no copy
// of a saved value that could go stale. The coin key is declared with the range 0 to 99999999.
int Helper::getSavedCoin() {
  return context().saved().getSavedCoin();
}
void Helper::saveCoin(int coin) {
  return context().saved().saveCoin(coin);
}
// The change may be negative: developFood and levelUpFood pay by adding minus the price.
int Helper::addCoin(int delta) {
  return context().saved().addCoin(delta);
}
// The key's fallback is 1, so a new save starts with the first perfume.
int Helper::getFood() {
  return context().saved().getFood();
}
void Helper::saveFood(int food) {
  return context().saved().saveFood(food);
}
// 0 means not developed, and 1 to 6 are the levels priced by the six columns of kCosts. canDevelop
// and canLevelUp both branch on that 0.
int Helper::getFoodLevel(int food) {
  return context().saved().getFoodLevel(food);
}
void Helper::saveFoodLevel(int food, int level) {
  return context().saved().saveFoodLevel(food, level);
}
// The stock that developing a perfume spends, declared with the range 0 to 999. The largest single
// requirement in the perfume table is 100, well within it.
int Helper::getHave(int chara) {
  return context().saved().getHave(chara);
}
void Helper::saveHave(int chara, int count) {
  return context().saved().saveHave(chara, count);
}
// Kept apart from the stock: developing a perfume lowers getHave but leaves the kills alone, so
// isNewChara does not depend on what was spent.
int Helper::getKill(int chara) {
  return context().saved().getKill(chara);
}
void Helper::saveKill(int chara, int count) {
  return context().saved().saveKill(chara, count);
}
// The fallback is 0, which isNewChara takes as not yet marked.
int Helper::getFirstForCharaNo(int chara) {
  return context().saved().getFirstForCharaNo(chara);
}
void Helper::saveFirstForCharaNo(int chara, int value) {
  return context().saved().saveFirstForCharaNo(chara, value);
}
// Type, status and size are three separate keys sharing one slot number, so code that refills or
// moves a slot has to write all three.
int Helper::getTypeInfo(int slot) {
  return context().saved().getTypeInfo(slot);
}
void Helper::saveTypeInfo(int slot, int chara) {
  return context().saved().saveTypeInfo(slot, chara);
}
int Helper::getStatusInfo(int slot) {
  return context().saved().getStatusInfo(slot);
}
void Helper::saveStatusInfo(int slot, int status) {
  return context().saved().saveStatusInfo(slot, status);
}
// Declared with the range 1 to 3 and the fallback 1, so unlike the type and status, an unused slot
// does not read as 0.
int Helper::getBigInfo(int slot) {
  return context().saved().getBigInfo(slot);
}
void Helper::saveBigInfo(int slot, int size) {
  return context().saved().saveBigInfo(slot, size);
}
int64_t Helper::getLastTimeInfo() {
  return context().saved().getLastTimeInfo();
}
// checkAndGiveMovieReward stores 0 here, which is also the key's fallback, so the time then reads
// as in a new save.
void Helper::saveLastTimeInfo(int64_t time) {
  return context().saved().saveLastTimeInfo(time);
}
int Helper::getTutorial() {
  return context().saved().getTutorial();
}
bool Helper::isTutorialEnd() {
  return context().saved().isTutorialEnd();
}
void Helper::saveTutorial(int step) {
  return context().saved().saveTutorial(step);
}
// The number goes straight into the ground picture's file name in putBackdrop, so each value
// stored needs its own ground picture.
int Helper::getBackground() {
  return context().saved().getBackground();
}
void Helper::setBackground(int background) {
  return context().saved().setBackground(background);
}
// The meaning of the value depends on the slot: 1 is the perfume selection for the perfume detail,
// but a perfume's detail for the monster detail.
int Helper::getLastLayer(int slot) {
  return context().saved().getLastLayer(slot);
}
void Helper::saveLastLayer(int slot, int value) {
  return context().saved().saveLastLayer(slot, value);
}
int Helper::getLastDetailFood() {
  return context().saved().getLastDetailFood();
}
void Helper::saveLastDetailFood(int food) {
  return context().saved().saveLastDetailFood(food);
}
// The page numbers here and below have the fallback 1, so they count from 1.
int Helper::getChangeFoodPage() {
  return context().saved().getChangeFoodPage();
}
void Helper::saveChangeFoodPage(int page) {
  return context().saved().saveChangeFoodPage(page);
}
int Helper::getDevelopFoodPage() {
  return context().saved().getDevelopFoodPage();
}
void Helper::saveDevelopFoodPage(int page) {
  return context().saved().saveDevelopFoodPage(page);
}
int Helper::getCharaPage() {
  return context().saved().getCharaPage();
}
void Helper::saveCharaPage(int page) {
  return context().saved().saveCharaPage(page);
}
// The fallback is "-", which stands for no version stored yet.
std::string Helper::getCurrentVersion() {
  return context().saved().getCurrentVersion();
}
void Helper::saveCurrentVersion(const std::string& version) {
  return context().saved().saveCurrentVersion(version);
}
int Helper::getCurrentReview() {
  return context().saved().getCurrentReview();
}
void Helper::saveCurrentReview(int review) {
  return context().saved().saveCurrentReview(review);
}
// Music and effects are muted by separate keys, and both start unmuted.
bool Helper::checkMuteMe() {
  return context().saved().checkMuteMe();
}
bool Helper::setMuteMe(bool muted) {
  return context().saved().setMuteMe(muted);
}
bool Helper::checkMuteSe() {
  return context().saved().checkMuteSe();
}
bool Helper::setMuteSe(bool muted) {
  return context().saved().setMuteSe(muted);
}
int Helper::getCurrentBGM() {
  return context().saved().getCurrentBGM();
}
void Helper::saveCurrentBGM(int track) {
  return context().saved().saveCurrentBGM(track);
}
int Helper::getCurrentSoundId() {
  return context().saved().getCurrentSoundId();
}
void Helper::saveCurrentSoundId(int id) {
  return context().saved().saveCurrentSoundId(id);
}
// setPrivacyAreaUser sets this mark and the next two; updateConsentSDK reads this one and the
// California one to choose its calls.
bool Helper::isGDPRUser() {
  return context().saved().isGDPRUser();
}
bool Helper::isCCPAUser() {
  return context().saved().isCCPAUser();
}
bool Helper::isUSAUser() {
  return context().saved().isUSAUser();
}
bool Helper::hasPassedGDPRNotice() {
  return context().saved().hasPassedGDPRNotice();
}
void Helper::setPassedGDPRNotice() {
  return context().saved().setPassedGDPRNotice();
}
// The fallback is true, so until an answer is stored, updateConsentSDK passes on consent as given.
bool Helper::hasConsent() {
  return context().saved().hasConsent();
}
void Helper::setConsent(bool consent) {
  return context().saved().setConsent(consent);
}
bool Helper::isConsented() {
  return context().saved().isConsented();
}
void Helper::saveConsentTime(int64_t time) {
  return context().saved().saveConsentTime(time);
}
// processRemoteConfig holds pointers to this getter, its saver and the other remote values' pairs,
// so their signatures must stay alike.
std::string Helper::getFooterParameter() {
  return context().saved().getFooterParameter();
}
void Helper::saveFooterParameter(const char* v) {
  return context().saved().saveFooterParameter(v);
}
std::string Helper::getRectangleParameter() {
  return context().saved().getRectangleParameter();
}
void Helper::saveRectangleParameter(const char* v) {
  return context().saved().saveRectangleParameter(v);
}
std::string Helper::getBigbannerParameter() {
  return context().saved().getBigbannerParameter();
}
void Helper::saveBigbannerParameter(const char* v) {
  return context().saved().saveBigbannerParameter(v);
}
std::string Helper::getInterstitialParameter() {
  return context().saved().getInterstitialParameter();
}
void Helper::saveInterstitialParameter(const char* v) {
  return context().saved().saveInterstitialParameter(v);
}
// The fallback "-" matters to processRemoteConfig: an id replacing it is stored quietly, while a
// later change turns on the two new-app checks.
std::string Helper::getNewAppId() {
  return context().saved().getNewAppId();
}
void Helper::saveNewAppId(const char* v) {
  return context().saved().saveNewAppId(v);
}
std::string Helper::getNewAppName() {
  return context().saved().getNewAppName();
}
void Helper::saveNewAppName(const char* v) {
  return context().saved().saveNewAppName(v);
}
std::string Helper::getStoreAppVersion() {
  return context().saved().getStoreAppVersion();
}
void Helper::saveStoreAppVersion(const char* v) {
  return context().saved().saveStoreAppVersion(v);
}
bool Helper::shouldCheckNewAppAtWeb() {
  return context().saved().shouldCheckNewAppAtWeb();
}
void Helper::setCheckNewAppAtWeb(bool on) {
  return context().saved().setCheckNewAppAtWeb(on);
}
bool Helper::shouldCheckNewAppAtStore() {
  return context().saved().shouldCheckNewAppAtStore();
}
void Helper::setCheckNewAppAtStore(bool on) {
  return context().saved().setCheckNewAppAtStore(on);
}
bool Helper::checkNewInfoAndCountDown() {
  return context().saved().checkNewInfoAndCountDown();
}
bool Helper::getMovieSuccess() {
  return context().saved().getMovieSuccess();
}
void Helper::movieSucceeded() {
  return context().saved().movieSucceeded();
}
void Helper::saveRewardType(int type) {
  return context().saved().saveRewardType(type);
}
bool Helper::canShowInterstitialAdByTime() {
  return context().saved().canShowInterstitialAdByTime();
}
void Helper::interstitialAdShown() {
  return context().saved().interstitialAdShown();
}
bool Helper::isPlayed(const std::string& appKey) {
  return context().saved().isPlayed(appKey);
}
void Helper::setPlayed(const std::string& appKey) {
  return context().saved().setPlayed(appKey);
}

// Gives the reward of a finished movie once. The success mark is both the condition and what gets
// cleared, so a second call returns false until another movie succeeds.
bool Helper::checkAndGiveMovieReward() {
  if (!getMovieSuccess()) return false;
  playChild();
  SavedGame saved = context().saved();
  // Both writes belong together: clearing the mark without resetting the time would use up the
  // movie for nothing, and the reverse would let the reward be taken again.
  saved.saveLastTimeInfo(0);
  saved.clearMovieSuccess();
  AdControl::clearIsPopupShownKeep();
  AppPlatform::logEventCustom("rw_call_charas");
  return true;
}
