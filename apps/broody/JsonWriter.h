#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds one JSON text. Commas go in by themselves: write a key then its
// value, or values one after another inside an array. Strings keep their
// UTF-8 as it is; quotes, backslashes and control characters are escaped,
// and bytes that are not valid UTF-8 become U+FFFD so the output always
// parses.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(bool b);
  JsonWriter& value(int64_t n);
  JsonWriter& value(int n) { return value(static_cast<int64_t>(n)); }
  // The shortest text that reads back as the same float; null when not finite.
  JsonWriter& value(float x);
  JsonWriter& null();

  const std::string& str() const { return out_; }
  static std::string quote(std::string_view text);

 private:
  void separate();
  std::string out_;
  // One entry per open object or array: whether it has no member yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};
