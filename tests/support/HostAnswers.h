#pragma once

#include <optional>
#include <string>
#include <variant>

#include "bridge/HostChannel.h"

// What a host call answered, read as one result type: nullopt when the host
// answered nothing or a value of another type.
namespace testing_support {

template <typename T>
std::optional<T> answered(const std::optional<HostChannel::Answer>& answer) {
  if (!answer) return std::nullopt;
  if (const T* value = std::get_if<T>(&*answer)) return *value;
  return std::nullopt;
}

inline std::optional<std::string> text(const std::optional<HostChannel::Answer>& answer) {
  return answered<std::string>(answer);
}
inline std::optional<bool> flag(const std::optional<HostChannel::Answer>& answer) {
  return answered<bool>(answer);
}
inline std::optional<float> number(const std::optional<HostChannel::Answer>& answer) {
  return answered<float>(answer);
}
// A void method that exists and ran.
inline bool ran(const std::optional<HostChannel::Answer>& answer) {
  return answer && std::holds_alternative<std::monostate>(*answer);
}

}  // namespace testing_support
