#include "JsonValue.h"

#include <cstdlib>

namespace {

void skipBlanks(const std::string& s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
}

bool startsWith(const std::string& s, size_t at, const char* word) {
  return s.compare(at, std::char_traits<char>::length(word), word) == 0;
}

// A code point of the first plane as UTF-8. The driver writes other text
// as UTF-8 itself and escapes only control characters.
void appendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool readHex4(const std::string& s, size_t& at, unsigned& out) {
  if (at + 4 > s.size()) return false;
  out = 0;
  for (int i = 0; i < 4; ++i) {
    char c = s[at++];
    out <<= 4;
    if (c >= '0' && c <= '9') {
      out |= static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      out |= static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      out |= static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
  }
  return true;
}

const JsonValue& nullValue() {
  static const JsonValue none;
  return none;
}

}  // namespace

JsonValue JsonValue::parse(const std::string& text) {
  JsonValue v;
  size_t at = 0;
  if (!read(text, at, v)) return JsonValue();
  skipBlanks(text, at);
  if (at != text.size()) return JsonValue();
  return v;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
  for (const auto& [k, v] : members_)
    if (k == key) return v;
  return nullValue();
}

const JsonValue& JsonValue::operator[](size_t i) const {
  return i < items_.size() ? items_[i] : nullValue();
}

bool JsonValue::has(const std::string& key) const {
  for (const auto& member : members_)
    if (member.first == key) return true;
  return false;
}

bool JsonValue::readText(const std::string& s, size_t& at, std::string& out) {
  if (at >= s.size() || s[at] != '"') return false;
  ++at;
  out.clear();
  while (at < s.size()) {
    char c = s[at++];
    if (c == '"') return true;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at >= s.size()) return false;
    char e = s[at++];
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out += e;
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'u': {
        unsigned cp = 0;
        if (!readHex4(s, at, cp)) return false;
        appendUtf8(out, cp);
        break;
      }
      default:
        return false;
    }
  }
  return false;
}

bool JsonValue::read(const std::string& s, size_t& at, JsonValue& out) {
  skipBlanks(s, at);
  if (at >= s.size()) return false;
  out = JsonValue();
  char c = s[at];
  if (c == '{') {
    out.kind_ = Kind::Object;
    ++at;
    skipBlanks(s, at);
    if (at < s.size() && s[at] == '}') {
      ++at;
      return true;
    }
    while (true) {
      skipBlanks(s, at);
      std::string key;
      if (!readText(s, at, key)) return false;
      skipBlanks(s, at);
      if (at >= s.size() || s[at] != ':') return false;
      ++at;
      JsonValue v;
      if (!read(s, at, v)) return false;
      out.members_.emplace_back(std::move(key), std::move(v));
      skipBlanks(s, at);
      if (at < s.size() && s[at] == ',') {
        ++at;
        continue;
      }
      if (at < s.size() && s[at] == '}') {
        ++at;
        return true;
      }
      return false;
    }
  }
  if (c == '[') {
    out.kind_ = Kind::Array;
    ++at;
    skipBlanks(s, at);
    if (at < s.size() && s[at] == ']') {
      ++at;
      return true;
    }
    while (true) {
      JsonValue v;
      if (!read(s, at, v)) return false;
      out.items_.push_back(std::move(v));
      skipBlanks(s, at);
      if (at < s.size() && s[at] == ',') {
        ++at;
        continue;
      }
      if (at < s.size() && s[at] == ']') {
        ++at;
        return true;
      }
      return false;
    }
  }
  if (c == '"') {
    out.kind_ = Kind::String;
    return readText(s, at, out.text_);
  }
  if (startsWith(s, at, "true") || startsWith(s, at, "false")) {
    out.kind_ = Kind::Bool;
    out.bool_ = c == 't';
    at += out.bool_ ? 4 : 5;
    return true;
  }
  if (startsWith(s, at, "null")) {
    at += 4;
    return true;
  }
  const char* begin = s.c_str() + at;
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin) return false;
  out.kind_ = Kind::Number;
  out.number_ = v;
  at += static_cast<size_t>(end - begin);
  return true;
}
