/*
 * Turns SDL's zero for success into true, after checking for video.
 */
#include "desktop/SdlClipboard.h"

#include <SDL.h>

bool SdlClipboard::setText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}
