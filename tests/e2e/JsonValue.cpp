/*
 * Reads JSON answers as views into one shared document. parse() owns the tree, and the lookups
 * hand out pointers into it with the same root_, so a value outlives the JsonValue it came from.
 */
#include "JsonValue.h"

namespace {

const JsonValue::Json& nullJson() {
  // Being static, this null outlives the values pointing at it, so value_ is never a null pointer.
  static const JsonValue::Json none;
  return none;
}

}  // namespace

JsonValue::JsonValue() : value_(&nullJson()) {}

JsonValue JsonValue::parse(const std::string& text) {
  auto root = std::make_shared<const Json>(Json::parse(text, nullptr, false));
  if (root->is_discarded()) return JsonValue();
  // Taken before root is moved from; the move leaves the tree in place.
  const Json* value = root.get();
  return JsonValue(std::move(root), value);
}

JsonValue JsonValue::operator[](const std::string& key) const {
  if (!value_->is_object()) return JsonValue();
  auto it = value_->find(key);
  return it == value_->end() ? JsonValue() : JsonValue(root_, &*it);
}

JsonValue JsonValue::operator[](size_t i) const {
  if (!value_->is_array() || i >= value_->size()) return JsonValue();
  return JsonValue(root_, &(*value_)[i]);
}

bool JsonValue::has(const std::string& key) const {
  return value_->is_object() && value_->contains(key);
}

std::vector<JsonValue> JsonValue::items() const {
  std::vector<JsonValue> out;
  if (!value_->is_array()) return out;
  for (const Json& item : *value_) out.push_back(JsonValue(root_, &item));
  return out;
}
