/*
 * Looks a key up through LocalizedString, passing an empty second argument.
 */
#include "ui/Text.h"

#include "services/LocalizedString.h"

namespace ui {

std::string text(const char* key) {
  return LocalizedString(key, "");
}

}  // namespace ui
