#include "desktop/AdSimulator.h"

void AdSimulator::initialize() {
  retryLoadReward();
}

void AdSimulator::retryLoadReward() {
  if (rewardLoaded_ || rewardLoading_ || moviePlaying_) return;
  rewardLoading_ = true;
  rewardLoadLeft_ = kRewardLoadSeconds;
}

void AdSimulator::tick(float dt) {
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
  popupKept_ = true;
  return true;
}

bool AdSimulator::showInterstitial() {
  if (moviePlaying_) return false;
  popupKept_ = true;
  if (callbacks_) callbacks_->interstitialAdShown();
  return true;
}
