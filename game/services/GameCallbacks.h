#pragma once

#include "bridge/NativeCallbacks.h"

// The game's side of the host's callbacks: each one only records a saved
// value. On the game's thread only; a host that calls back from threads of
// its own reaches them through QueuedCallbacks.
class GameCallbacks : public NativeCallbacks {
 public:
  void processRemoteConfig(int type, const std::string& value) override;
  void finishMovieAd() override;
  void interstitialAdShown() override;
};
