#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/sdl/FontCache.h"
#include "engine/sdl/TtfTextMetrics.h"

namespace engine::sdl {
namespace {

constexpr const char* kSystemFont = "/system/fonts/DroidSans.ttf";

TEST(TtfTextMetrics, MeasuresLatinAndJapaneseWithTheRealFont) {
  TtfTextMetrics m;
  float latin = m.lineWidth(kSystemFont, 24, "Hello");
  float japanese = m.lineWidth(kSystemFont, 24, "こんにちは");
  EXPECT_GT(latin, 0);
  EXPECT_GT(japanese, 0);
  // Full-width kana are about one em each: nothing like the fixed metrics' guess
  // for Latin, and wider per character than Latin letters.
  EXPECT_GT(japanese, latin);
  EXPECT_NEAR(japanese, 5 * 24, 6);
  EXPECT_GT(m.lineWidth(kSystemFont, 24, "Hello, world"), latin);
  EXPECT_GT(m.lineWidth(kSystemFont, 24, "WWWW"), m.lineWidth(kSystemFont, 24, "iiii"));
  EXPECT_GT(m.lineWidth(kSystemFont, 48, "Hello"), latin * 1.8f);
  EXPECT_EQ(m.lineWidth(kSystemFont, 24, ""), 0);
}

TEST(TtfTextMetrics, LineHeightIsTheFontsAscentPlusDescent) {
  TtfTextMetrics m;
  // Noto Sans CJK reaches 1.16 em up and 0.29 em down.
  EXPECT_NEAR(m.lineHeight(kSystemFont, 20), 29, 1.5);
  EXPECT_GT(m.lineHeight(kSystemFont, 40), m.lineHeight(kSystemFont, 20));
}

TEST(TtfTextMetrics, ThePhoneFontAndUnknownNamesMeasureAsTheDefaultFont) {
  TtfTextMetrics m;
  float expected = m.lineWidth(kSystemFont, 20, "Coins 1,234 コイン");
  for (const char* name : {"", "Arial", "fonts/missing.ttf", "/nowhere/font.ttf"})
    EXPECT_EQ(m.lineWidth(name, 20, "Coins 1,234 コイン"), expected) << name;
}

TEST(FontCache, ResolvesFontFilesTheEnvironmentAndTheDefault) {
  const char* serif = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";
  const char* sans = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  unsetenv("BROODY_FONT");
  EXPECT_EQ(FontCache::resolve(kSystemFont), sans);
  EXPECT_EQ(FontCache::resolve("Helvetica"), sans);
  EXPECT_EQ(FontCache::resolve(serif), serif);
  setenv("BROODY_FONT", serif, 1);
  EXPECT_EQ(FontCache::resolve(kSystemFont), serif);
  unsetenv("BROODY_FONT");
}

TEST(FontCache, RoundsSizesToWholePixels) {
  EXPECT_EQ(FontCache::pixelSize(20.4f), 20);
  EXPECT_EQ(FontCache::pixelSize(20.5f), 21);
  EXPECT_EQ(FontCache::pixelSize(0), 1);
  EXPECT_EQ(FontCache::pixelSize(-3), 1);
}

// One face serves every size: it measures, at each size it is switched to
// and back, exactly as a face opened at that size does.
TEST(FontCache, OpensAFileOnceAndMeasuresEachSizeAsAFaceOpenedAtIt) {
  unsetenv("BROODY_FONT");
  FontCache cache;
  const std::string file = FontCache::resolve(kSystemFont);
  const std::string text = "Coins 1,234 \xE3\x81\xAD\xE3\x81\x93";
  for (int px : {16, 36, 24, 16, 36}) {
    TTF_Font* shared = cache.font(kSystemFont, static_cast<float>(px));
    TTF_Font* own = TTF_OpenFontIndex(file.c_str(), px, 0);
    ASSERT_TRUE(shared && own) << px;
    int sharedW = 0, sharedH = 0, ownW = 0, ownH = 0;
    ASSERT_EQ(TTF_SizeUTF8(shared, text.c_str(), &sharedW, &sharedH), 0);
    ASSERT_EQ(TTF_SizeUTF8(own, text.c_str(), &ownW, &ownH), 0);
    EXPECT_EQ(sharedW, ownW) << px;
    EXPECT_EQ(sharedH, ownH) << px;
    EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(own)) << px;
    TTF_CloseFont(own);
  }
  EXPECT_EQ(cache.opens(), 1);
}

}  // namespace
}  // namespace engine::sdl
