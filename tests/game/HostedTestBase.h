#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameTestBase.h"
#include "app/AppDelegate.h"
#include "testing/RecordingHost.h"

// A game test with an application delegate whose host records every call.
class HostedTestBase : public GameTestBase {
 protected:
  void SetUp() override {
    GameTestBase::SetUp();
    auto h = std::make_unique<RecordingHost>();
    host = h.get();
    app = std::make_unique<AppDelegate>(std::move(h));
  }
  void TearDown() override {
    app.reset();
    GameTestBase::TearDown();
  }
  // The methods called since the last look, in order.
  std::vector<std::string> methods() {
    std::vector<std::string> out;
    for (const auto& c : host->takeCalls()) out.push_back(c.method);
    return out;
  }

  RecordingHost* host = nullptr;
  std::unique_ptr<AppDelegate> app;
};
