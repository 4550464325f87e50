#pragma once

#include "bridge/NativeCallbacks.h"

// The ads a desktop player sees: house ads for the maker's other apps instead
// of an ad network. It keeps what is shown, simulates the loading of the
// rewarded movie and plays it as a short countdown that then reports the
// reward, and keeps an interstitial up for a while or until it is closed.
// Time passes only through tick() (the ad overlay calls it every frame).
class AdSimulator {
 public:
  // How long the rewarded movie takes to "load" and to "play".
  static constexpr float kRewardLoadSeconds = 2;
  static constexpr float kMovieSeconds = 3;
  // How long an interstitial stays up unless the player closes it.
  static constexpr float kInterstitialSeconds = 5;
  // The footer banner's height in frame pixels on a 640-pixel-wide frame.
  static constexpr float kFooterHeightAt640 = 100;
  // The screen's scale factor the host reports: one frame pixel a point.
  static constexpr float kScaleFactor = 1;
  // The big banner is 100 points tall, the band the game keeps free at the
  // top of its screens for it (its top blank, 100 x the scale factor).
  static constexpr float kBigBannerPoints = 100;
  static constexpr float bigBannerHeight() { return kBigBannerPoints * kScaleFactor; }

  void setCallbacks(NativeCallbacks* callbacks) { callbacks_ = callbacks; }

  // Starts loading the first rewarded movie.
  void initialize();
  void tick(float dt);

  void setFooterShown(bool shown) { footer_ = shown; }
  bool isFooterShown() const { return footer_; }
  float footerHeight(float frameWidth) const { return kFooterHeightAt640 * frameWidth / 640; }

  // House ads need no loading: the rectangle and the big banner show
  // whenever the game shows them.
  void setRectangleShown(bool shown) { rectangle_ = shown; }
  bool isRectangleShown() const { return rectangle_; }
  void setBigBannerShown(bool shown) { bigBanner_ = shown; }
  bool isBigBannerShown() const { return bigBanner_; }

  bool canShowReward() const { return rewardLoaded_ && !moviePlaying_; }
  // Plays the movie when one is loaded; false otherwise.
  bool showReward();
  // Loads again when no movie is loaded or loading.
  void retryLoadReward();
  bool isMoviePlaying() const { return moviePlaying_; }
  float movieSecondsLeft() const { return movieLeft_; }

  // An interstitial reports itself shown at once and stays up for
  // kInterstitialSeconds or until closed; none shows over the movie. False
  // when refused.
  bool showInterstitial();
  bool isInterstitialShown() const { return interstitialLeft_ > 0; }
  void closeInterstitial() { interstitialLeft_ = 0; }

  // A full-screen ad is on screen, or one was shown and the game has not yet
  // said it has dealt with it (clearPopupShownKeep): a return from the
  // background right after an ad then does not count as a pause.
  bool existPopup() const { return moviePlaying_ || isInterstitialShown() || popupKept_; }
  void clearPopupShownKeep() { popupKept_ = false; }

 private:
  NativeCallbacks* callbacks_ = nullptr;
  bool footer_ = false;
  bool rectangle_ = false;
  bool bigBanner_ = false;
  bool rewardLoading_ = false;
  float rewardLoadLeft_ = 0;
  bool rewardLoaded_ = false;
  bool moviePlaying_ = false;
  float movieLeft_ = 0;
  float interstitialLeft_ = 0;
  bool popupKept_ = false;
};
