#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/HostMethods.h"

// The one road from the game to the host activity: a static method of the
// host, one of HostMethods' rows. A host that lacks the method answers
// nothing, and the bridge turns that into the method's fallback.
class HostChannel {
 public:
  using Arg = std::variant<bool, int, float, std::string>;
  using Args = std::vector<Arg>;
  // Nothing for a void method that ran, else the method's result. Text is
  // standard UTF-8 both ways.
  using Answer = std::variant<std::monostate, bool, float, std::string>;

  virtual ~HostChannel() = default;

  // The host's answer; nullopt when the host lacks the method or the call
  // failed. Arguments that do not fit the method's signature never reach the
  // host: the bridge's typed calls always fit, so only a hand-made call can
  // miss. (Inline: the hosts see the game only through its bridge headers.)
  std::optional<Answer> call(HostMethod method, const Args& args) {
    if (!fits(HostMethods::row(method).signature, args)) return std::nullopt;
    return invoke(method, args);
  }

 protected:
  // Called only with arguments that fit the method's signature.
  virtual std::optional<Answer> invoke(HostMethod method, const Args& args) = 0;

 private:
  static bool fits(const HostSignature& signature, const Args& args) {
    if (args.size() != signature.parameterCount()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      HostSignature::Type given = std::visit(
          [](const auto& value) { return HostSignature::typeOf<std::decay_t<decltype(value)>>(); },
          args[i]);
      if (given != signature.parameter(i)) return false;
    }
    return true;
  }
};
