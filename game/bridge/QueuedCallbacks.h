#pragma once

#include "bridge/NativeCallbacks.h"

namespace engine {
class MainThreadQueue;
}

// The host's callbacks as they arrive, from whatever thread the host calls
// on: each one is posted to the game thread's queue with its arguments
// copied, and reaches `target` at the start of the next frame, in the order
// the host made them. So what a callback does (saving a value) happens on
// the game's thread, inside a frame, never beside the game's own use of the
// save. The target and the queue must outlive it, and it must outlive every
// call a host may still make.
class QueuedCallbacks : public NativeCallbacks {
 public:
  QueuedCallbacks(NativeCallbacks& target, engine::MainThreadQueue& queue)
      : target_(target), queue_(queue) {}

  void processRemoteConfig(int type, const std::string& value) override;
  void finishMovieAd() override;
  void interstitialAdShown() override;

 private:
  NativeCallbacks& target_;
  engine::MainThreadQueue& queue_;
};
