#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bridge/HostChannel.h"
#include "bridge/HostMethods.h"

// A host for tests and the script driver: it records every call and answers
// from a table the test fills. A method not in the table is missing.
class RecordingHost : public HostChannel {
 public:
  // What a call was answered with: nothing for a void method that exists.
  using Answer = HostChannel::Answer;
  struct Call {
    std::string method;
    std::string signature;
    Args args;
    // nullopt: answered as a missing method.
    std::optional<Answer> answer;
  };

  // From now on the method of that name answers `value`, read by its result
  // type: "true"/"false" for a flag, a number for a float, the text as is for
  // a String; any value makes a void method present. A value that does not
  // read as the result type answers as missing. False for a name no host
  // method has.
  bool answer(const std::string& method, const std::string& value);
  // The calls since the last take, oldest first.
  std::vector<Call> takeCalls();

 protected:
  std::optional<Answer> invoke(HostMethod method, const Args& args) override;

 private:
  std::array<std::optional<Answer>, HostMethods::kCount> answers_;
  std::vector<Call> calls_;
};
