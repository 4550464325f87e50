#pragma once

#include "bridge/HostChannel.h"

// A host with no methods at all: every call gets the method's default. Used
// while no application delegate has installed a real host.
class AbsentHost : public HostChannel {
 public:
  bool callVoid(const std::string&, const std::string&, const Args&) override { return false; }
  std::optional<bool> callBool(const std::string&, const std::string&, const Args&) override {
    return std::nullopt;
  }
  std::optional<float> callFloat(const std::string&, const std::string&, const Args&) override {
    return std::nullopt;
  }
  std::optional<std::string> callString(const std::string&, const std::string&,
                                        const Args&) override {
    return std::nullopt;
  }
};
