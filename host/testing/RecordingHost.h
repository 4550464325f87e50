#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/HostChannel.h"
#include "common/JniSignature.h"

// A host for tests and the script driver: it records every call and answers
// from a table the test fills. A method not in the table is missing.
class RecordingHost : public HostChannel {
 public:
  // What a call was answered with: nothing for a void method that exists.
  using Answer = std::variant<std::monostate, bool, float, std::string>;
  struct Call {
    std::string method;
    std::string signature;
    Args args;
    // nullopt: answered as a missing method.
    std::optional<Answer> answer;
  };

  // From now on `method` answers `value`, read by the result type of the
  // signature it is called with: "true"/"false" for Z, a number for F, the
  // text as is for a String; any value makes a void method present. A value
  // that does not read as the result type answers as missing.
  void answer(const std::string& method, const std::string& value);
  // The calls since the last take, oldest first.
  std::vector<Call> takeCalls();

  bool callVoid(const std::string& method, const std::string& signature, const Args& args) override;
  std::optional<bool> callBool(const std::string& method, const std::string& signature,
                               const Args& args) override;
  std::optional<float> callFloat(const std::string& method, const std::string& signature,
                                 const Args& args) override;
  std::optional<std::string> callString(const std::string& method, const std::string& signature,
                                        const Args& args) override;

 private:
  // The answer for a call expecting `result`, recorded with the call.
  std::optional<Answer> respond(const std::string& method, const std::string& signature,
                                const Args& args, JniSignature::Type result);

  std::map<std::string, std::string> answers_;
  std::vector<Call> calls_;
};
