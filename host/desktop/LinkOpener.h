#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens web and mail addresses with the desktop's opener program. Only http,
// https and mailto addresses go out; anything else (file:, javascript:, no
// scheme, control characters) is refused, since an address can come from
// remote configuration.
class LinkOpener {
 public:
  // Starts argv (argv[0] the program); true when it started.
  using Launch = std::function<bool(const std::vector<std::string>& argv)>;

  LinkOpener(std::string opener, Launch launch);

  // The opener gets the address as its one argument. False when refused or
  // not started (one log line).
  bool open(const std::string& address) const;

  static bool isOpenable(const std::string& address);
  // Percent-encodes (RFC 3986) every byte outside the unreserved characters
  // and `keep`.
  static std::string percentEncode(const std::string& text, const std::string& keep = "");
  // mailto:TO?subject=S&body=B; line breaks in the body become CRLF, as mail
  // addresses want them.
  static std::string mailtoAddress(const std::string& to, const std::string& subject,
                                   const std::string& body);

 private:
  std::string opener_;
  Launch launch_;
};
