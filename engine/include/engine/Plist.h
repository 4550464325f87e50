#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace engine {

// One value of an XML property list: a dictionary, an array, a string, an
// integer, a real or a boolean (the kinds sprite sheets use). Dictionaries
// keep their keys in document order.
class Plist {
 public:
  enum class Type { Dict, Array, String, Integer, Real, Bool };

  // Reads a whole <plist> document. On failure answers nothing and puts a
  // short reason into error. Duplicate keys, stray text, unknown elements,
  // integers beyond 64 bits and reals that are no finite double are failures,
  // and so is nesting deeper than maxDepth.
  static std::optional<Plist> parse(std::string_view text, std::string& error);
  static constexpr int maxDepth = 64;

  Type type() const { return type_; }
  bool isDict() const { return type_ == Type::Dict; }
  bool isArray() const { return type_ == Type::Array; }
  bool isString() const { return type_ == Type::String; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isInteger() const { return type_ == Type::Integer; }
  // An integer or a real.
  bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

  // A dictionary's value for key, or null when absent or this is no dictionary.
  const Plist* find(std::string_view key) const;
  // A dictionary's keys and values (parallel), or an array's items in values.
  const std::vector<std::string>& keys() const { return keys_; }
  const std::vector<Plist>& values() const { return values_; }

  const std::string& text() const { return text_; }
  int64_t integer() const { return integer_; }
  bool boolean() const { return boolean_; }
  // An integer or a real.
  double number() const { return type_ == Type::Integer ? static_cast<double>(integer_) : real_; }

 private:
  static bool read(const pugi::xml_node& node, int depth, Plist& out, std::string& error);

  Type type_ = Type::String;
  std::string text_;
  int64_t integer_ = 0;
  double real_ = 0;
  bool boolean_ = false;
  std::vector<std::string> keys_;
  std::vector<Plist> values_;
};

}  // namespace engine
