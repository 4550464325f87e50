/*
 * Passes each host callback straight on to a Helper static and keeps no state of its own.
 */
#include "services/GameCallbacks.h"

#include "services/Helper.h"

void GameCallbacks::processRemoteConfig(int type, const std::string& value) {
  Helper::processRemoteConfig(type, value.c_str());
}

void GameCallbacks::finishMovieAd() {
  Helper::movieSucceeded();
}

void GameCallbacks::interstitialAdShown() {
  Helper::interstitialAdShown();
}
