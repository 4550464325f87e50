/*
 * Forwards launch to a DemoApplication created on the spot and answers each host command with the
 * same error. The only search path is the folder that art_ filled while this object was
 * constructed, so it is ready before launch.
 */
#include "DemoApp.h"

namespace {
constexpr const char* kNoHost = "no host in this build";
}

std::vector<std::string> DemoApp::searchPaths() const {
  if (art_.dir().empty()) return {};
  return {art_.dir()};
}

bool DemoApp::launch(std::string& error) {
  delegate_ = std::make_unique<DemoApplication>();
  if (!delegate_->applicationDidFinishLaunching()) {
    error = "the demo could not start (its pictures are missing)";
    return false;
  }
  return true;
}

bool DemoApp::hostAnswer(const std::string&, const std::string&, std::string& error) {
  error = kNoHost;
  return false;
}

bool DemoApp::hostCall(const std::string&, const std::vector<std::string>&, std::string& error) {
  error = kNoHost;
  return false;
}

bool DemoApp::hostCallsJson(JsonWriter&, std::string& error) {
  error = kNoHost;
  return false;
}
