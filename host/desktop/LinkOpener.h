#pragma once

#include <functional>
#include <string>

// Opens web and mail addresses with the desktop's opener. Only http,
// https and mailto addresses go out; anything else (file:, javascript:, no
// scheme, control characters) is refused, since an address can come from
// remote configuration.
class LinkOpener {
 public:
  // Opens an address; false when nothing could open it.
  using Open = std::function<bool(const std::string& address)>;
  enum class Result { Opened, Refused, NothingOpenedIt };

  explicit LinkOpener(Open open);

  // Refusals and failures are logged (one line).
  Result open(const std::string& address) const;

  static bool isOpenable(const std::string& address);
  // Percent-encodes (RFC 3986) every byte outside the unreserved characters
  // and `keep`.
  static std::string percentEncode(const std::string& text, const std::string& keep = "");
  // mailto:TO?subject=S&body=B; line breaks in the body become CRLF, as mail
  // addresses want them.
  static std::string mailtoAddress(const std::string& to, const std::string& subject,
                                   const std::string& body);

 private:
  Open open_;
};
