#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One value of the driver's JSON answers, read back for the end-to-end tests:
// null, a bool, a number, a text, an array or an object (keys in the order
// written). A missing member, an element past the end, a value of the wrong
// kind and a malformed answer all read as null or the fallback, so that they
// fail the test's expectations rather than the test program.
class JsonValue {
 public:
  using Json = nlohmann::ordered_json;

  JsonValue();
  static JsonValue parse(const std::string& text);

  bool isNull() const { return value_->is_null(); }

  // The member named key, or null when this is not an object holding it.
  JsonValue operator[](const std::string& key) const;
  // The element at i, or null past the end or when this is not an array.
  JsonValue operator[](size_t i) const;
  bool has(const std::string& key) const;
  // The elements of an array (none for anything else).
  std::vector<JsonValue> items() const;

  double number(double fallback = 0) const {
    return value_->is_number() ? value_->get<double>() : fallback;
  }
  int integer(int fallback = 0) const {
    return value_->is_number() ? static_cast<int>(value_->get<double>()) : fallback;
  }
  bool boolean(bool fallback = false) const {
    return value_->is_boolean() ? value_->get<bool>() : fallback;
  }
  // The text of a string; empty for anything else.
  std::string text() const { return value_->is_string() ? value_->get<std::string>() : ""; }

 private:
  JsonValue(std::shared_ptr<const Json> root, const Json* value)
      : root_(std::move(root)), value_(value) {}

  // The whole answer, kept alive by every value read from it.
  std::shared_ptr<const Json> root_;
  const Json* value_;
};
