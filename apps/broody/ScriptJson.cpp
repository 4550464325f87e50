#include "ScriptJson.h"

#include <charconv>
#include <cmath>

#include "engine/DecimalText.h"

Json ScriptJson::number(float x) {
  if (!std::isfinite(x)) return nullptr;
  if (x == 0) return 0.0;
  // The float's shortest text read back as a double: the double's shortest
  // text is then that same text.
  char text[32];
  std::to_chars_result written = engine::decimalToChars(text, text + sizeof text, x);
  double wide = 0;
  engine::decimalFromChars(text, written.ptr, wide);
  return wide;
}

std::string ScriptJson::line(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
