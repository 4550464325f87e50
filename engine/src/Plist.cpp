/*
 * Turns property-list XML into a tree of typed values and looks up dictionary entries by key.
 * parse loads the text with pugixml, insists on one plist root holding one value, and hands that
 * value to read, which calls itself for the members of dicts and arrays. A failure at any depth
 * comes back as false with the reason in the error string, and parse then returns nullopt, so a
 * caller gets the whole tree or nothing.
 */
#include "engine/Plist.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <unordered_set>

#include "engine/DecimalText.h"

namespace engine {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The character data of an element that may hold nothing but text.
bool textOf(const pugi::xml_node& node, std::string& out) {
  // An element without children leaves this empty and succeeds, so an empty string or key is
  // accepted.
  out.clear();
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return false;
    // Text may arrive in several nodes: ab followed by a CDATA section with cd is joined to abcd.
    out += c.value();
  }
  return true;
}

// The number inside <integer> or <real>, without surrounding blanks and
// without a leading plus (which property lists allow and from_chars does not).
bool numberText(std::string_view& s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // Without this check +-5 would lose its plus and pass as -5.
    if (!s.empty() && s.front() == '-') return false;
  }
  return !s.empty();
}

bool parseInteger(std::string_view s, int64_t& out) {
  if (!numberText(s)) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end test rejects leftovers: from 12abc from_chars reads 12 and stops, which must not count
  // as success. A value beyond 64 bits fails through ec.
  return ec == std::errc() && end == s.data() + s.size();
}

// Reals are always finite, so readers never meet a NaN or an infinity.
bool parseReal(std::string_view s, double& out) {
  if (!numberText(s)) return false;
  auto [end, ec] = decimalFromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// Returns null both for a missing key and for a value that is not a dict. The pointer leads into
// this object's own storage, so it must not outlive it.
const Plist* Plist::find(std::string_view key) const {
  if (type_ != Type::Dict) return nullptr;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &values_[i];
  return nullptr;
}

// Appends to out, which must therefore be a fresh Plist; on failure it may be left half filled and
// the callers drop it. A depth equal to maxDepth is still accepted.
bool Plist::read(const pugi::xml_node& node, int depth, Plist& out, std::string& error) {
  // The tree is read recursively, so a hostile file must not nest deep
  // enough to exhaust the stack.
  if (depth > maxDepth) {
    error = "values nested too deep";
    return false;
  }
  const std::string_view name = node.name();
  if (name == "dict") {
    out.type_ = Type::Dict;
    std::unordered_set<std::string> seen;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || std::string_view(c.name()) != "key") {
        error = "<dict> holds something other than a <key> before a value";
        return false;
      }
      std::string key;
      if (!textOf(c, key)) {
        error = "<key> holds more than text";
        return false;
      }
      if (!seen.insert(key).second) {
        error = "key \"" + key + "\" appears twice";
        return false;
      }
      pugi::xml_node v = c.next_sibling();
      // Two keys in a row mean that the first has no value, and the error names that first one.
      if (!v || v.type() != pugi::node_element || std::string_view(v.name()) == "key") {
        error = "key \"" + key + "\" has no value";
        return false;
      }
      Plist value;
      if (!read(v, depth + 1, value, error)) return false;
      // Key and value are added together, after the value was read, because find pairs keys_[i]
      // with values_[i].
      out.keys_.push_back(std::move(key));
      out.values_.push_back(std::move(value));
      // Steps onto the value, so that the loop's next_sibling lands on the following key.
      c = v;
    }
    return true;
  }
  if (name == "array") {
    out.type_ = Type::Array;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) {
        error = "text inside <array>";
        return false;
      }
      Plist value;
      if (!read(c, depth + 1, value, error)) return false;
      out.values_.push_back(std::move(value));
    }
    return true;
  }
  if (name == "true" || name == "false") {
    out.type_ = Type::Bool;
    out.boolean_ = name == "true";
    if (node.first_child()) {
      error = "<" + std::string(name) + "/> is not empty";
      return false;
    }
    return true;
  }
  std::string text;
  // Other element names skip textOf and fall through to the unsupported error at the end.
  if ((name == "string" || name == "integer" || name == "real") && !textOf(node, text)) {
    error = "<" + std::string(name) + "> holds more than text";
    return false;
  }
  if (name == "string") {
    out.type_ = Type::String;
    out.text_ = std::move(text);
    return true;
  }
  if (name == "integer") {
    out.type_ = Type::Integer;
    if (!parseInteger(text, out.integer_)) {
      error = "<integer> is not a 64-bit integer";
      return false;
    }
    return true;
  }
  if (name == "real") {
    out.type_ = Type::Real;
    if (!parseReal(text, out.real_)) {
      error = "<real> is not a finite number";
      return false;
    }
    return true;
  }
  error = "unsupported element <" + std::string(name) + ">";
  return false;
}

std::optional<Plist> Plist::parse(std::string_view text, std::string& error) {
  pugi::xml_document doc;
  // With pugixml's default options the XML declaration, doctype, comments and blank text between
  // elements produce no nodes, so the child counts below see just elements and real text.
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("not XML: ") + parsed.description();
    return std::nullopt;
  }
  pugi::xml_node root = doc.first_child();
  if (!root || root.next_sibling() || root.type() != pugi::node_element ||
      std::string_view(root.name()) != "plist") {
    error = "the document is not one <plist> element";
    return std::nullopt;
  }
  pugi::xml_node top = root.first_child();
  if (!top || top.next_sibling() || top.type() != pugi::node_element) {
    error = "<plist> does not hold exactly one value";
    return std::nullopt;
  }
  Plist value;
  if (!read(top, 1, value, error)) return std::nullopt;
  return value;
}

}  // namespace engine
