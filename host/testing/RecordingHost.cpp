/*
 * Keeps one optional answer per host method, indexed by HostMethods, and logs each invocation
 * together with the answer it got. The text given for a method is parsed once, when the answer is
 * set.
 */
#include "testing/RecordingHost.h"

#include <charconv>

#include "engine/DecimalText.h"

namespace {

std::optional<RecordingHost::Answer> readAnswer(const std::string& value,
                                                HostSignature::Type type) {
  switch (type) {
    case HostSignature::Type::Void:
      return RecordingHost::Answer{};
    case HostSignature::Type::Boolean:
      if (value == "true") return RecordingHost::Answer{true};
      if (value == "false") return RecordingHost::Answer{false};
      return std::nullopt;
    case HostSignature::Type::Float: {
      float f = 0;
      // The whole text must be consumed, so "1.5x" is rejected.
      auto [end, ec] = engine::decimalFromChars(value.data(), value.data() + value.size(), f);
      if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
      return RecordingHost::Answer{f};
    }
    case HostSignature::Type::String:
      return RecordingHost::Answer{value};
    // No Int answer can be given, so such a method stays missing.
    case HostSignature::Type::Int:
      break;
  }
  return std::nullopt;
}

}  // namespace

bool RecordingHost::answer(const std::string& method, const std::string& value) {
  std::optional<HostMethod> found = HostMethods::find(method);
  if (!found) return false;
  // An unreadable value also replaces an earlier answer, and the call still returns true because
  // the name exists.
  answers_[HostMethods::index(*found)] =
      readAnswer(value, HostMethods::row(*found).signature.result());
  return true;
}

std::vector<RecordingHost::Call> RecordingHost::takeCalls() {
  std::vector<Call> taken;
  // The swap leaves calls_ empty for the next take.
  taken.swap(calls_);
  return taken;
}

std::optional<RecordingHost::Answer> RecordingHost::invoke(HostMethod method, const Args& args) {
  const HostMethods::Row& row = HostMethods::row(method);
  const std::optional<Answer>& given = answers_[HostMethods::index(method)];
  calls_.push_back({std::string(row.name), std::string(row.signature.text()), args, given});
  return given;
}
