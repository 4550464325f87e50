/*
 * Wraps each host callback in a closure and posts it to the main-thread queue.
 */
#include "bridge/QueuedCallbacks.h"

#include "engine/MainThreadQueue.h"

// The closure binds the target itself rather than this object, so it needs only the target alive
// when it runs.
void QueuedCallbacks::processRemoteConfig(int type, const std::string& value) {
  queue_.post([&target = target_, type, value] { target.processRemoteConfig(type, value); });
}

void QueuedCallbacks::finishMovieAd() {
  queue_.post([&target = target_] { target.finishMovieAd(); });
}

void QueuedCallbacks::interstitialAdShown() {
  queue_.post([&target = target_] { target.interstitialAdShown(); });
}
