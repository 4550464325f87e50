#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects the engine's log lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { engine::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};
