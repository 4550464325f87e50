#pragma once

#include <string>

// What the host calls back into the game with: remote-configuration values
// and ad results. They touch saved values only, never scene objects.
class NativeCallbacks {
 public:
  virtual ~NativeCallbacks() = default;
  // value is standard UTF-8.
  virtual void processRemoteConfig(int type, const std::string& value) = 0;
  virtual void finishMovieAd() = 0;
  virtual void interstitialAdShown() = 0;
};
