#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// A host method's JNI signature, read once where the method table is built
// (at compile time): parameters among boolean, int, float and String, a
// result among void, boolean, float and String. An ill-formed text leaves the
// signature invalid, which the table refuses to compile.
class HostSignature {
 public:
  enum class Type : std::uint8_t { Void, Boolean, Int, Float, String };
  // The most parameters a host method takes (scheduleLocalNotification).
  static constexpr std::size_t kMaxParameters = 5;

  constexpr explicit HostSignature(std::string_view text) : text_(text) {
    std::size_t i = 0;
    if (text.empty() || text[i++] != '(') return;
    while (i < text.size() && text[i] != ')') {
      Type t = Type::Void;
      if (count_ == kMaxParameters || !read(text, i, t) || t == Type::Void) return;
      params_[count_++] = t;
    }
    if (i++ >= text.size()) return;
    if (!read(text, i, result_) || i != text.size() || result_ == Type::Int) return;
    valid_ = true;
  }

  constexpr bool valid() const { return valid_; }
  constexpr std::string_view text() const { return text_; }
  constexpr Type result() const { return result_; }
  constexpr std::size_t parameterCount() const { return count_; }
  constexpr Type parameter(std::size_t i) const { return params_[i]; }

  // The parameter type a C++ argument type passes as; Void for none.
  template <typename T>
  static constexpr Type typeOf() {
    if constexpr (std::is_same_v<T, bool>) return Type::Boolean;
    if constexpr (std::is_same_v<T, int>) return Type::Int;
    if constexpr (std::is_same_v<T, float>) return Type::Float;
    if constexpr (std::is_same_v<T, std::string>) return Type::String;
    return Type::Void;
  }

  // Arguments of exactly these C++ types fit the parameters.
  template <typename... A>
  constexpr bool fits() const {
    const std::array<Type, sizeof...(A)> given{typeOf<A>()...};
    if (given.size() != count_) return false;
    for (std::size_t i = 0; i < given.size(); ++i)
      if (given[i] != params_[i]) return false;
    return true;
  }

 private:
  static constexpr bool read(std::string_view text, std::size_t& i, Type& out) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (i >= text.size()) return false;
    switch (text[i]) {
      case 'V':
        out = Type::Void;
        break;
      case 'Z':
        out = Type::Boolean;
        break;
      case 'I':
        out = Type::Int;
        break;
      case 'F':
        out = Type::Float;
        break;
      case 'L':
        if (text.substr(i, kString.size()) != kString) return false;
        out = Type::String;
        i += kString.size();
        return true;
      default:
        return false;
    }
    ++i;
    return true;
  }

  std::string_view text_;
  std::array<Type, kMaxParameters> params_{};
  std::size_t count_ = 0;
  Type result_ = Type::Void;
  bool valid_ = false;
};
