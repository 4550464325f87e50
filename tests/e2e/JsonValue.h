#pragma once

#include <string>
#include <utility>
#include <vector>

// One value of the driver's JSON answers, read back for the end-to-end tests:
// null, a bool, a number, a text, an array or an object (keys in the order
// written). Only what the driver writes needs reading; anything else parses
// as null, so that a malformed answer fails the test's expectations rather
// than the test program.
class JsonValue {
 public:
  static JsonValue parse(const std::string& text);

  bool isNull() const { return kind_ == Kind::Null; }

  // The member named key, or null when this is not an object holding it.
  const JsonValue& operator[](const std::string& key) const;
  // The element at i, or null past the end or when this is not an array.
  const JsonValue& operator[](size_t i) const;
  bool has(const std::string& key) const;
  // The elements of an array (none for anything else).
  const std::vector<JsonValue>& items() const { return items_; }

  double number(double fallback = 0) const { return kind_ == Kind::Number ? number_ : fallback; }
  int integer(int fallback = 0) const {
    return kind_ == Kind::Number ? static_cast<int>(number_) : fallback;
  }
  bool boolean(bool fallback = false) const { return kind_ == Kind::Bool ? bool_ : fallback; }
  const std::string& text() const { return text_; }

 private:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  // Reads the value that starts at `at` (after blanks) and moves `at` past
  // it; false on anything that is not JSON.
  static bool read(const std::string& s, size_t& at, JsonValue& out);
  static bool readText(const std::string& s, size_t& at, std::string& out);

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};
