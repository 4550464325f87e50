#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/HostChannel.h"

// The JNI method signatures a host method can have: parameters among boolean,
// int, float and String, a result among those or void. Every host checks the
// arguments against the signature before it answers, so a call whose
// arguments do not fit never reaches a method that would read them wrongly.
class JniSignature {
 public:
  enum class Type { Void, Boolean, Int, Float, String };

  static std::optional<JniSignature> parse(const std::string& text) {
    JniSignature sig;
    if (text.empty() || text[0] != '(') return std::nullopt;
    size_t i = 1;
    while (i < text.size() && text[i] != ')') {
      std::optional<Type> t = readType(text, i);
      if (!t || *t == Type::Void) return std::nullopt;
      sig.params_.push_back(*t);
    }
    if (i >= text.size()) return std::nullopt;
    ++i;
    std::optional<Type> result = readType(text, i);
    if (!result || i != text.size()) return std::nullopt;
    sig.result_ = *result;
    return sig;
  }

  const std::vector<Type>& parameters() const { return params_; }
  Type result() const { return result_; }

  bool accepts(const HostChannel::Args& args) const {
    if (args.size() != params_.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
      bool fits = false;
      switch (params_[i]) {
        case Type::Boolean:
          fits = std::holds_alternative<bool>(args[i]);
          break;
        case Type::Int:
          fits = std::holds_alternative<int>(args[i]);
          break;
        case Type::Float:
          fits = std::holds_alternative<float>(args[i]);
          break;
        case Type::String:
          fits = std::holds_alternative<std::string>(args[i]);
          break;
        case Type::Void:
          break;
      }
      if (!fits) return false;
    }
    return true;
  }

 private:
  static std::optional<Type> readType(const std::string& text, size_t& i) {
    static const std::string kString = "Ljava/lang/String;";
    if (i >= text.size()) return std::nullopt;
    switch (text[i]) {
      case 'V':
        ++i;
        return Type::Void;
      case 'Z':
        ++i;
        return Type::Boolean;
      case 'I':
        ++i;
        return Type::Int;
      case 'F':
        ++i;
        return Type::Float;
      case 'L':
        if (text.compare(i, kString.size(), kString) != 0) return std::nullopt;
        i += kString.size();
        return Type::String;
      default:
        return std::nullopt;
    }
  }

  std::vector<Type> params_;
  Type result_ = Type::Void;
};
