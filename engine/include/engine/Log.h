#pragma once

#include <functional>
#include <string>

namespace engine {

// One line per event on standard error; tests can capture the lines instead.
void logLine(const std::string& line);
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
