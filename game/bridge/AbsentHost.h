#pragma once

#include "bridge/HostChannel.h"

// A host with no methods at all: every call gets the method's fallback. The
// bridge uses it while no application has installed a real host.
class AbsentHost : public HostChannel {
 protected:
  std::optional<Answer> invoke(HostMethod, const Args&) override { return std::nullopt; }
};
