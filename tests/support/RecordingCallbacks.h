#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bridge/NativeCallbacks.h"

namespace testing_support {

// Remembers every callback a host makes into the game.
struct RecordingCallbacks : NativeCallbacks {
  void processRemoteConfig(int type, const std::string& value) override {
    remoteConfig.emplace_back(type, value);
  }
  void finishMovieAd() override { ++movies; }
  void interstitialAdShown() override { ++interstitials; }
  std::vector<std::pair<int, std::string>> remoteConfig;
  int movies = 0;
  int interstitials = 0;
};

}  // namespace testing_support
