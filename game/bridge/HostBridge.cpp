/*
 * Keeps the one installed channel as a plain, non-owning pointer, so a channel must be removed
 * before it is destroyed.
 */
#include "bridge/HostBridge.h"

#include "bridge/AbsentHost.h"

namespace {

HostChannel* gInstalled = nullptr;

}  // namespace

void HostBridge::install(HostChannel& channel) {
  gInstalled = &channel;
}

void HostBridge::remove(HostChannel& channel) {
  if (gInstalled == &channel) gInstalled = nullptr;
}

HostChannel& HostBridge::channel() {
  static AbsentHost absent;
  return gInstalled ? *gInstalled : absent;
}
