#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/SystemFont.h"
#include "engine/TextAlignment.h"
#include "services/CharaInfo.h"
#include "services/GameContext.h"
#include "services/SaveKeys.h"
#include "services/SavedGame.h"
#include "services/TimeAndTimeType.h"
#include "services/TutorialStep.h"

namespace engine {
class Button;
class Director;
class DrawNode;
class Label;
class ScrollView;
class Node;
class Touch;
}  // namespace engine

// The game's shared services as static members under the names the game's
// design uses, one source file per concern: saved state (HelperSaveStore.cpp,
// forwarding to SavedGame), sound (HelperSound.cpp, forwarding to GameSound),
// and the rest as they come. They all work in the game's context.
class Helper {
 public:
  Helper() = delete;

  // The context the statics below work in: the running director's. Screens
  // and the field's rules are handed the same one when they are made.
  static GameContext context();

  // ---- Saved state: each asks context().saved() (SavedGame), where the
  // rules of each value are described. ----
  static constexpr int kMaxCoin = SavedGame::kMaxCoin;
  static constexpr int kTutorialEnd = tutorial::kEnd;

  static int getSavedCoin();
  static void saveCoin(int coin);
  // Adds delta (which may be negative and may take the balance below zero:
  // spenders check first), caps the sum at kMaxCoin and returns what was stored.
  static int addCoin(int delta);
  static int getFood();
  static void saveFood(int food);
  static int getFoodLevel(int food);
  static void saveFoodLevel(int food, int level);
  static int getHave(int chara);
  static void saveHave(int chara, int count);
  static int getKill(int chara);
  static void saveKill(int chara, int count);
  static int getFirstForCharaNo(int chara);
  static void saveFirstForCharaNo(int chara, int value);
  static int getTypeInfo(int slot);
  static void saveTypeInfo(int slot, int chara);
  static int getStatusInfo(int slot);
  static void saveStatusInfo(int slot, int status);
  static int getBigInfo(int slot);
  static void saveBigInfo(int slot, int size);
  // The time of the field's last visit change. A stored time in the future
  // (the clock was set back) is replaced by now.
  static int64_t getLastTimeInfo();
  static void saveLastTimeInfo(int64_t time);
  static int getTutorial();
  static bool isTutorialEnd();
  static void saveTutorial(int step);
  static int getBackground();
  static void setBackground(int background);

  static int getLastLayer(int slot);
  static void saveLastLayer(int slot, int value);
  static int getLastDetailFood();
  static void saveLastDetailFood(int food);
  static int getChangeFoodPage();
  static void saveChangeFoodPage(int page);
  static int getDevelopFoodPage();
  static void saveDevelopFoodPage(int page);
  static int getCharaPage();
  static void saveCharaPage(int page);

  static std::string getCurrentVersion();
  static void saveCurrentVersion(const std::string& version);
  static int getCurrentReview();
  static void saveCurrentReview(int review);

  static bool checkMuteMe();
  static bool setMuteMe(bool muted);
  static bool checkMuteSe();
  static bool setMuteSe(bool muted);
  static int getCurrentBGM();
  static void saveCurrentBGM(int track);
  static int getCurrentSoundId();
  static void saveCurrentSoundId(int id);

  static bool isGDPRUser();
  static bool isCCPAUser();
  static bool isUSAUser();
  static bool hasPassedGDPRNotice();
  static void setPassedGDPRNotice();
  static bool hasConsent();
  static void setConsent(bool consent);
  static bool isConsented();
  static void saveConsentTime(int64_t time);

  static std::string getFooterParameter();
  static void saveFooterParameter(const char* value);
  static std::string getRectangleParameter();
  static void saveRectangleParameter(const char* value);
  static std::string getBigbannerParameter();
  static void saveBigbannerParameter(const char* value);
  static std::string getInterstitialParameter();
  static void saveInterstitialParameter(const char* value);
  static std::string getNewAppId();
  static void saveNewAppId(const char* value);
  static std::string getNewAppName();
  static void saveNewAppName(const char* value);
  static std::string getStoreAppVersion();
  static void saveStoreAppVersion(const char* value);
  static bool shouldCheckNewAppAtWeb();
  static void setCheckNewAppAtWeb(bool on);
  static bool shouldCheckNewAppAtStore();
  static void setCheckNewAppAtStore(bool on);
  // True on the first call and then on every fifth.
  static bool checkNewInfoAndCountDown();
  static bool getMovieSuccess();
  static void movieSucceeded();
  static void saveRewardType(int type);
  static bool canShowInterstitialAdByTime();
  static void interstitialAdShown();
  // Grants a finished movie's reward: the field calls every visitor at once.
  static bool checkAndGiveMovieReward();

  // ---- Monster catalogue. ----
  // 0 and 1 give monster 1; a number outside 0..59 gives the empty record.
  static CharaInfo getCharaInfo(int chara);
  static int getMaxCharaNum() { return 59; }
  static int getMaxAppearCharaNum() { return 15; }
  // The text key naming an appearance pattern ("morning_noon", ... "all_time").
  static const char* getAppearTimeKey(int appearTime);

  // ---- Day-part clock. ----
  static TimeAndTimeType getTimeAndTimeType();
  // The day-part of a local hour.
  static int getTimeType(int hour);
  static engine::Color4B getSkyColor(int timeType);
  // The sky of the day-part and the chosen ground, as the list and detail
  // screens show them behind everything (z 0).
  static void putBackdrop(engine::Node* layer, int timeType);

  // ---- Perfumes and progression. ----
  static int getMaxFoodNum() { return 17; }
  static std::string getFoodNameForFoodNo(int food);
  static std::vector<int> getCharasForFoodNo(int food);
  // Pairs of monster number and count, in order.
  static std::vector<std::vector<int>> getRequiredCharaInfoForFoodNo(int food);
  // Coins to reach the level (1 is developing); -1 outside 1..17 or 1..6.
  static int getRequiredCoinForFoodNo(int food, int level);
  static int getRequiredCoinForTable(int group, int level);
  static bool canDevelop(int food);
  static bool canLevelUp(int food);
  static bool canLevelUpOrDevelop(int food);
  // Spends the coins and the monsters; no owned count goes below zero.
  static void developFood(int food);
  static void levelUpFood(int food);
  // Met on the field but its detail screen never opened.
  static bool isNewChara(int chara);
  static int countNewCharas();
  static int countLevelUpOrDevelop();

  // ---- Remote configuration. ----
  // One value from the host: types 0, 1, 2 and 10 to 13 are kept, others ignored;
  // a value longer than kMaxRemoteConfigBytes is refused with a log line.
  static void processRemoteConfig(int type, const char* value);
  // Longer than any store id, app name, version or list of ad networks: a
  // value past it is a fault of the sender, and stored it would be laid out
  // and re-read at every launch.
  static constexpr size_t kMaxRemoteConfigBytes = 256;
  // Pieces between separators, in order; no empty piece after a final separator.
  static std::vector<std::string> split(const std::string& text, char separator);
  static std::string getRecommendedAppURL();

  // ---- Privacy region and consent. ----
  // Decides once per launch which privacy regime applies, from the device's
  // country and time zone; flags only ever turn on.
  static void setPrivacyAreaUser();
  // Passes the stored consent to the ad host.
  static void updateConsentSDK(bool regional, bool other);
  static std::string getPrivacyPolicyURL();
  static std::string getToolsListURL();
  static const char* getMailAddress();
  // The privacy settings window over the layer (policy, consent toggle for the
  // regulated regions, data deletion request) and the confirmation shown when
  // consent is withdrawn. Each is removed with its "modal_base" background.
  static void showPrivacySettingsWindow(engine::Node* layer);
  static void showPrivacyConfirmWindow(engine::Node* layer);

  // ---- Sister apps. ----
  // Records of five texts: icon image, display name, package id, play key,
  // the other platform's store id. Read from the assets on every call.
  static std::vector<std::vector<std::string>> getIconInfos();
  // Sister apps whose play bonus is still to be had.
  static int howManyCanGetBounus();
  static int getPlayBonusCoin() { return 300; }
  static bool isPlayed(const std::string& appKey);
  static void setPlayed(const std::string& appKey);
  // The row state's installed check: the host is asked with the package id
  // on Android and with the play key on iOS.
  static bool isAppInstalled(const std::vector<std::string>& record);

  // ---- Sharing and the store page. ----
  // The app's package id in the store, a setting of the build.
  static std::string getAppStoreId();
  // The share page on the maker's web site, the address every share text carries.
  static std::string getShareURL();
  // What prepareCaptureScreen did to the design resolution.
  static constexpr int kCaptureUnchanged = 0;
  static constexpr int kCaptureTaller = 1;  // widened to the screen's height
  static constexpr int kCaptureWider = 2;   // widened to the screen's width
  // Makes the whole screen show `layer` for a capture, without the show-all
  // bands (Android only; elsewhere the picture keeps the design's shape):
  // the design resolution of width x height grows to the screen's shape,
  // the layer moves to the middle of it and black bands cover the rest.
  // Whoever captures sets the design resolution back to width x height
  // when the result is not kCaptureUnchanged; the layer keeps its shift and
  // bands, as it is replaced right after the capture.
  static int prepareCaptureScreen(engine::Director* view, engine::Node* layer, int width,
                                  int height);

  // ---- Screen metrics (canvas units unless pixels are said). ----
  // A length in frame pixels in canvas units.
  static float getCanvasSize(float pixels);
  // Pixels of each black bar above and below the canvas (0 when the height fits).
  static float getUpDownBlackHeight();
  // Pixels of each black bar left and right of the canvas (0 when the width fits).
  static float getRightLeftBlackWidth();
  static float getUpBlank();
  static float getDownBlank();
  static float getHeaderH() { return 70; }
  static float getFooterButtonAreaH() { return 160; }
  static float getRealFooterH() { return getDownBlank() + 160; }
  static float getScrollKnobH() { return 200; }
  static float getScrollbarUpSpan() { return 10; }
  static float getAdjustY();
  static float getBaseY();
  // Where a touch is on the canvas.
  static engine::Vec2 locationFromTouch(const engine::Touch* touch);
  // A node's position in an ancestor layer's space (rotation not applied).
  static engine::Vec2 getAbsolutePos(const engine::Node* layer, const engine::Node* node);
  static const char* getFontToUse() { return engine::kSystemFont; }
  // Widgets. Each returns a new node for the caller to place.
  // A system-font label anchored at its centre; a width above 0 wraps it.
  static std::unique_ptr<engine::Label> makeLabel(const std::string& text, float size,
                                                  engine::Color3B color,
                                                  engine::TextHAlignment align, float width);
  // A turquoise nine-slice button with white text wrapping inside it.
  static std::unique_ptr<engine::Button> makeSelectButtonWithText(float width, float height,
                                                                  const std::string& text,
                                                                  float size);
  // Text on an invisible button; a width or height of 0 or less takes the text's.
  static std::unique_ptr<engine::Button> makeTextButton(const std::string& text, float size,
                                                        float width, float height,
                                                        engine::Color3B color);
  // Redraws an on/off toggle into the node; its tag keeps the state (1 on).
  static void makeToggle(engine::DrawNode* node, bool on);
  // Replaces a scroll view's own bar by a drawn bar beside the frame holding it.
  static void putScrollBar(engine::Node* layer, engine::ScrollView* view, engine::Node* frame,
                           engine::Color3B color);
  // "1,234,567"; negative numbers are not grouped.
  static std::string addConma(int n);

  // ---- Sound. ----
  static void playBGM();
  static void playBGM(const std::string& name, int track);
  static void stopBGM();
  static void playSE(const std::string& name);
  static void playAttack();
  static void playBroken();
  static void playButton();
  static void playCamera();
  static void playChild();
  static void playCoin();
  static void playDevelop();
  static void playLevelup();
  static void prepareAllSE();
  static void pauseAllSound();
  static void resumeAllSound();
};
