/*
 * Looks keys up through GameContext::text; the short form borrows the context Helper holds.
 */
#include "ui/Text.h"

#include "services/GameContext.h"
#include "services/Helper.h"

namespace ui {

std::string text(const GameContext& context, const char* key) {
  return context.text(key);
}

std::string text(const char* key) {
  return text(Helper::context(), key);
}

}  // namespace ui
