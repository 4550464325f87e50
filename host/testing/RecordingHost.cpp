#include "testing/RecordingHost.h"

#include <charconv>

namespace {

std::optional<RecordingHost::Answer> readAnswer(const std::string& value, JniSignature::Type type) {
  switch (type) {
    case JniSignature::Type::Void:
      return RecordingHost::Answer{};
    case JniSignature::Type::Boolean:
      if (value == "true") return RecordingHost::Answer{true};
      if (value == "false") return RecordingHost::Answer{false};
      return std::nullopt;
    case JniSignature::Type::Float: {
      float f = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
      if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
      return RecordingHost::Answer{f};
    }
    case JniSignature::Type::String:
      return RecordingHost::Answer{value};
    case JniSignature::Type::Int:
      break;
  }
  return std::nullopt;
}

}  // namespace

void RecordingHost::answer(const std::string& method, const std::string& value) {
  answers_[method] = value;
}

std::vector<RecordingHost::Call> RecordingHost::takeCalls() {
  std::vector<Call> taken;
  taken.swap(calls_);
  return taken;
}

std::optional<RecordingHost::Answer> RecordingHost::respond(const std::string& method,
                                                            const std::string& signature,
                                                            const Args& args,
                                                            JniSignature::Type result) {
  std::optional<Answer> given;
  auto it = answers_.find(method);
  std::optional<JniSignature> sig = JniSignature::parse(signature);
  if (it != answers_.end() && sig && sig->result() == result && sig->accepts(args))
    given = readAnswer(it->second, result);
  calls_.push_back({method, signature, args, given});
  return given;
}

bool RecordingHost::callVoid(const std::string& method, const std::string& signature,
                             const Args& args) {
  return respond(method, signature, args, JniSignature::Type::Void).has_value();
}

std::optional<bool> RecordingHost::callBool(const std::string& method, const std::string& signature,
                                            const Args& args) {
  std::optional<Answer> a = respond(method, signature, args, JniSignature::Type::Boolean);
  if (!a) return std::nullopt;
  return std::get<bool>(*a);
}

std::optional<float> RecordingHost::callFloat(const std::string& method,
                                              const std::string& signature, const Args& args) {
  std::optional<Answer> a = respond(method, signature, args, JniSignature::Type::Float);
  if (!a) return std::nullopt;
  return std::get<float>(*a);
}

std::optional<std::string> RecordingHost::callString(const std::string& method,
                                                     const std::string& signature,
                                                     const Args& args) {
  std::optional<Answer> a = respond(method, signature, args, JniSignature::Type::String);
  if (!a) return std::nullopt;
  return std::get<std::string>(*a);
}
