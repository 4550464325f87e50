/*
 * Passes an address to SDL and reports whether that worked, with a log line on failure; on Linux
 * it first searches the PATH folders for xdg-open and gives up before calling SDL when none has
 * it.
 */
#include "desktop/SdlUrlOpener.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

namespace {

// Whether a program of this name can be run from one of the PATH's folders.
[[maybe_unused]] bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string folder(folders.substr(0, colon));
    // With no colon left this was the last folder, and the emptied view ends the loop.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty entry, as in "/bin::/usr/bin", stands for the current folder.
    if (folder.empty()) folder = ".";
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

bool SdlUrlOpener::open(const std::string& address) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (!onPath("xdg-open")) {
    engine::logLine("links: no xdg-open on the PATH to open the address with");
    return false;
  }
#endif
  if (SDL_OpenURL(address.c_str()) != 0) {
    engine::logLine(std::string("links: SDL could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}
