#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "bridge/HostChannel.h"
#include "bridge/HostMethods.h"

// Where the game's host calls go. The application installs its channel when
// it starts and removes it when it ends; until then, and after, every call
// gets its method's fallback. AdControl and AppPlatform call through `call`,
// whose argument and result types come from the method's row, so a call that
// does not fit its signature does not compile.
class HostBridge {
 public:
  HostBridge() = delete;

  static void install(HostChannel& channel);
  // Only the installed channel is removed: a later application's stays.
  static void remove(HostChannel& channel);
  static HostChannel& channel();

  // The C++ type a signature type arrives as.
  template <HostSignature::Type T>
  using Value = std::conditional_t<
      T == HostSignature::Type::Boolean, bool,
      std::conditional_t<T == HostSignature::Type::Float, float,
                         std::conditional_t<T == HostSignature::Type::String, std::string, void>>>;

  // The host's answer, or the method's fallback when the host lacks it or
  // answers with another type.
  template <HostMethod M, typename... A>
  static Value<HostMethods::row(M).signature.result()> call(const A&... args) {
    constexpr const HostMethods::Row& row = HostMethods::row(M);
    static_assert(row.signature.template fits<A...>(),
                  "the arguments do not fit the host method's signature");
    using Result = Value<row.signature.result()>;
    std::optional<HostChannel::Answer> answer = channel().call(M, {HostChannel::Arg(args)...});
    if constexpr (!std::is_void_v<Result>) {
      if (answer)
        if (const Result* given = std::get_if<Result>(&*answer)) return *given;
      if constexpr (std::is_same_v<Result, std::string>)
        return std::string(std::get<std::string_view>(row.fallback));
      else
        return std::get<Result>(row.fallback);
    }
  }
};
