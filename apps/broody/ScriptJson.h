#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The script driver's answers are JSON objects whose members keep the order
// they were put in.
using Json = nlohmann::ordered_json;

// What the library leaves to us: floats written as the short numbers they
// were, and one compact line per answer.
class ScriptJson {
 public:
  // The number whose shortest text is the float's own (0.1f is 0.1, not
  // 0.10000000149011612). -0 reads as 0 to every consumer of these answers,
  // and what is not finite is null.
  static Json number(float x);
  // One line: compact, UTF-8 kept as it is (not \u-escaped), and bytes that
  // are not UTF-8 written as U+FFFD so that the line always parses.
  static std::string line(const Json& value);
};
