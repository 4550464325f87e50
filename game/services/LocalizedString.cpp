/*
 * Looks texts up through the game's context, and lets tests empty the process-wide table.
 */
#include "services/LocalizedString.h"

#include "services/GameTexts.h"
#include "services/Helper.h"

const char* LocalizedString(const char* key, const char*) {
  return Helper::context().text(key);
}

void LocalizedStringResetForTests() {
  GameTexts::forProcess().reset();
}
