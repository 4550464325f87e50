/*
 * Checks that the property list parser keeps types, order and text, and refuses what it cannot
 * represent. Parsing returns an optional value and puts the reason for a failure in the error
 * string. Most tests pass only the inner element to a helper that adds the surrounding document;
 * the last one passes whole documents, because it also has to break that outer part.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Plist.h"

namespace engine {
namespace {

std::optional<Plist> parse(const std::string& body, std::string& error) {
  return Plist::parse("<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>", error);
}

TEST(PlistTest, ReadsNestedValuesWithTheirKindsAndKeepsKeyOrder) {
  std::string error;
  auto p = parse(
      "<dict>\n"
      "  <key>zeta</key><array><integer> -12 </integer><integer>+7</integer><real>1.5e2</real>"
      "<true/><false/><string/></array>\n"
      "  <key>alpha &amp; omega</key><string>a &lt;b&gt; <![CDATA[<raw>]]></string>\n"
      "  <key>empty</key><dict/>\n"
      "</dict>",
      error);
  ASSERT_TRUE(p) << error;
  ASSERT_TRUE(p->isDict());
  // Keys come back in document order, not sorted, and with their entities decoded, so look-ups use
  // the decoded form too.
  EXPECT_EQ(p->keys(), (std::vector<std::string>{"zeta", "alpha & omega", "empty"}));

  const Plist* zeta = p->find("zeta");
  ASSERT_TRUE(zeta && zeta->isArray());
  const std::vector<Plist>& items = zeta->values();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(items[0].isInteger());
  // Blanks around a number are ignored, and the next item shows that a leading plus sign is
  // accepted.
  EXPECT_EQ(items[0].integer(), -12);
  EXPECT_EQ(items[1].integer(), 7);
  EXPECT_EQ(items[2].type(), Plist::Type::Real);
  EXPECT_EQ(items[2].number(), 150.0);
  EXPECT_TRUE(items[3].isBool() && items[3].boolean());
  EXPECT_TRUE(items[4].isBool() && !items[4].boolean());
  EXPECT_TRUE(items[5].isString() && items[5].text().empty());

  // Plain text, entities and the CDATA section are joined into one string, and the tag inside the
  // CDATA stays plain text.
  EXPECT_EQ(p->find("alpha & omega")->text(), "a <b> <raw>");
  EXPECT_TRUE(p->find("empty")->isDict());
  EXPECT_EQ(p->find("missing"), nullptr);
  // Looking up a key in something that is not a dictionary gives null, the same answer as for a
  // missing key.
  EXPECT_EQ(items[0].find("zeta"), nullptr);
}

TEST(PlistTest, IntegersSpanSixtyFourBitsAndNoFurther) {
  std::string error;
  auto p = parse(
      "<array><integer>9223372036854775807</integer><integer>-9223372036854775808</integer>"
      "</array>",
      error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->values()[0].integer(), INT64_MAX);
  EXPECT_EQ(p->values()[1].integer(), INT64_MIN);
  // One more than the largest 64-bit value: it must be refused, not wrapped round to a negative
  // number.
  EXPECT_FALSE(parse("<integer>9223372036854775808</integer>", error));
}

TEST(PlistTest, NestingStopsAtTheDepthLimit) {
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
  };
  std::string error;
  // The limit itself is still allowed and one level more is not. The last depth is far beyond it:
  // the parser has to give up at the limit instead of following the nesting until the stack runs
  // out.
  EXPECT_TRUE(parse(nested(Plist::maxDepth), error)) << error;
  EXPECT_FALSE(parse(nested(Plist::maxDepth + 1), error));
  EXPECT_FALSE(parse(nested(100000), error));
}

TEST(PlistTest, RejectsDocumentsThatAreNoPropertyList) {
  // A repeated key is an error, so neither value silently wins. 1e999 is too large for a double,
  // and inf and nan are refused although C's own number parsing accepts them. Data elements are
  // rejected like any unsupported kind.
  const char* bad[] = {
      "",
      "<plist version=\"1.0\"><dict/>",
      "<dict/>",
      "<plist/>",
      "<plist><dict/><dict/></plist>",
      "<plist>text</plist>",
      "<plist><dict/></plist><plist><dict/></plist>",
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><key>a</key><key>b</key><true/></dict></plist>",
      "<plist><dict><string>a</string><true/></dict></plist>",
      "<plist><dict><key>a</key><true/><key>a</key><false/></dict></plist>",
      "<plist><dict><key>a<b/></key><true/></dict></plist>",
      "<plist><array>loose</array></plist>",
      "<plist><true>yes</true></plist>",
      "<plist><string>a<b/></string></plist>",
      "<plist><integer>1.5</integer></plist>",
      "<plist><integer> </integer></plist>",
      "<plist><integer>+-1</integer></plist>",
      "<plist><real>1e999</real></plist>",
      "<plist><real>inf</real></plist>",
      "<plist><real>nan</real></plist>",
      "<plist><real>1.5x</real></plist>",
      "<plist><data>AAAA</data></plist>",
  };
  for (const char* text : bad) {
    // Fresh for each document, so a message left by an earlier one cannot satisfy the check that a
    // reason was given.
    std::string error;
    EXPECT_FALSE(Plist::parse(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace engine
