/*
 * Checks an address's scheme and shape before handing it to the callback given at construction,
 * and builds mailto addresses from plain text. Opening runs the check first, so the callback sees
 * no refused address, and an empty callback counts as a failure to open. The encoding helpers are
 * static and keep no state; the mail builder relies on the encoder to keep its fields apart.
 */
#include "desktop/LinkOpener.h"

#include "engine/Log.h"

namespace {

// ASCII only, whatever locale the program runs in.
bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}
bool isAlpha(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAlnum(unsigned char c) {
  return isAlpha(c) || (c >= '0' && c <= '9');
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The address as a log can show it: control characters as '?'.
std::string printable(const std::string& address) {
  std::string out = address;
  for (char& c : out)
    if (isControl(static_cast<unsigned char>(c))) c = '?';
  return out;
}

}  // namespace

LinkOpener::LinkOpener(Open open) : open_(std::move(open)) {}

bool LinkOpener::isOpenable(const std::string& address) {
  for (char c : address)
    if (isControl(static_cast<unsigned char>(c))) return false;
  size_t colon = address.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  if (!isAlpha(static_cast<unsigned char>(address[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(address[i]);
    if (!isAlnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  std::string scheme = lower(address.substr(0, colon));
  std::string rest = address.substr(colon + 1);
  if (scheme == "http" || scheme == "https")
    return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
  if (scheme == "mailto") return !rest.empty();
  return false;
}

LinkOpener::Result LinkOpener::open(const std::string& address) const {
  if (!isOpenable(address)) {
    engine::logLine("links: refused to open \"" + printable(address) + "\"");
    return Result::Refused;
  }
  if (!open_ || !open_(address)) {
    // The address can be logged as it is, since isOpenable has already turned away control
    // characters.
    engine::logLine("links: nothing could open " + address);
    return Result::NothingOpenedIt;
  }
  return Result::Opened;
}

std::string LinkOpener::percentEncode(const std::string& text, const std::string& keep) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool unreserved = isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    // Bytes from 0x80 up are encoded even if keep holds them, so UTF-8 "é" becomes "%C3%A9".
    if (unreserved || (c < 0x80 && keep.find(ch) != std::string::npos)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string LinkOpener::mailtoAddress(const std::string& to, const std::string& subject,
                                      const std::string& body) {
  std::string crlf;
  for (size_t i = 0; i < body.size(); ++i) {
    // A '\r' goes in only where none precedes the '\n': "a\nb" becomes "a\r\nb", while "a\r\nb"
    // stays as it is.
    if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r')) crlf += '\r';
    crlf += body[i];
  }
  // An '&' in the subject or body becomes "%26", so it cannot start another field.
  return "mailto:" + percentEncode(to, "@") + "?subject=" + percentEncode(subject) +
         "&body=" + percentEncode(crlf);
}
