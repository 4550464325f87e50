#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The one road from the game to the host activity: a static method of the
// host called by its name and JNI signature. A host that lacks the method
// answers nothing, and the bridge turns that into the method's default.
class HostChannel {
 public:
  using Arg = std::variant<bool, int, float, std::string>;
  using Args = std::vector<Arg>;

  virtual ~HostChannel() = default;
  // false when the host has no such method.
  virtual bool callVoid(const std::string& method, const std::string& signature,
                        const Args& args) = 0;
  virtual std::optional<bool> callBool(const std::string& method, const std::string& signature,
                                       const Args& args) = 0;
  virtual std::optional<float> callFloat(const std::string& method, const std::string& signature,
                                         const Args& args) = 0;
  // Text comes back as standard UTF-8.
  virtual std::optional<std::string> callString(const std::string& method,
                                                const std::string& signature, const Args& args) = 0;
};
