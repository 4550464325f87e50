/*
 * Holds the current Application pointer and the language and platform settings in file-level
 * variables, so the settings belong to no instance and outlast each one.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* g_app = nullptr;
std::string g_language = "en";
Platform g_platform = Platform::Android;
std::string g_platformName;
}  // namespace

Application::Application() {
  g_app = this;
}

Application::~Application() {
  // A newer Application may have taken the pointer since; destroying the older one must not clear
  // it.
  if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() {
  return g_app;
}

void Application::setDeviceLanguage(const std::string& code) {
  g_language = code;
}

std::string Application::getCurrentLanguageCode() {
  return g_language;
}

void Application::setTargetPlatform(Platform p) {
  g_platform = p;
}

Platform Application::getTargetPlatform() {
  return g_platform;
}

void Application::setPlatformName(const std::string& name) {
  g_platformName = name;
}

std::string Application::getPlatformName() {
  // A name set explicitly wins over the one derived from the platform.
  if (!g_platformName.empty()) return g_platformName;
  return g_platform == Platform::Android ? "Android" : "iOS";
}

}  // namespace engine
