/*
 * Models the ads as flags and countdowns that tick runs down, with a new movie load starting as
 * soon as one ends.
 */
#include "desktop/AdSimulator.h"

#include <algorithm>

void AdSimulator::initialize() {
  retryLoadReward();
}

void AdSimulator::retryLoadReward() {
  if (rewardLoaded_ || rewardLoading_ || moviePlaying_) return;
  rewardLoading_ = true;
  rewardLoadLeft_ = kRewardLoadSeconds;
}

void AdSimulator::tick(float dt) {
  if (interstitialLeft_ > 0) interstitialLeft_ = std::max(0.0f, interstitialLeft_ - dt);
  // Loading is handled before the movie, so a reload begun by a movie ending in this tick keeps
  // its full 2 seconds.
  if (rewardLoading_) {
    rewardLoadLeft_ -= dt;
    if (rewardLoadLeft_ <= 0) {
      rewardLoading_ = false;
      rewardLoaded_ = true;
    }
  }
  if (moviePlaying_) {
    movieLeft_ -= dt;
    if (movieLeft_ <= 0) {
      moviePlaying_ = false;
      movieLeft_ = 0;
      retryLoadReward();
      // Last, with the state settled: the game may ask about ads from here.
      if (callbacks_) callbacks_->finishMovieAd();
    }
  }
}

bool AdSimulator::showReward() {
  if (!canShowReward()) return false;
  rewardLoaded_ = false;
  moviePlaying_ = true;
  movieLeft_ = kMovieSeconds;
  interstitialLeft_ = 0;
  popupKept_ = true;
  return true;
}

bool AdSimulator::showInterstitial() {
  if (moviePlaying_) return false;
  popupKept_ = true;
  // A call while an interstitial is already up starts its 5 seconds again and reports it once
  // more.
  interstitialLeft_ = kInterstitialSeconds;
  if (callbacks_) callbacks_->interstitialAdShown();
  return true;
}
