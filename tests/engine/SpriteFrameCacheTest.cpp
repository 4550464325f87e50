/*
 * Checks how a cache turns sprite sheets, written as XML property lists, into named frames tied to
 * a PNG image. The fixture writes sheets and minimal PNG headers into a scratch folder, points the
 * file lookup at it and collects log lines, so a test can compare both the frames and what was
 * logged. Small string builders assemble sheets in the numeric, string and aliased layouts, and
 * the tests change one piece at a time. A table of malformed sheets runs through one parameterised
 * test, which expects a refused sheet to leave no frame behind and log one line. A companion test
 * loads the same builders' output with sound values, so the refusals can be put down to the
 * table's faults.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ImageSizeCache.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/RecordingRenderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A sheet document around the given frames and metadata entries.
std::string sheet(const std::string& frames, const std::string& metadata = "") {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
      "<key>frames</key><dict>" +
      frames + "</dict>\n";
  // Empty metadata leaves the whole key out instead of writing an empty dict, which is how a test
  // gets a sheet that names neither its format nor its image.
  if (!metadata.empty()) text += "<key>metadata</key><dict>" + metadata + "</dict>\n";
  return text + "</dict></plist>\n";
}

// The rect, offset and size are pasted in as text, not formatted from numbers, so a caller can
// hand over odd spacing or broken values such as "{{0,0},{4}}" and have them reach the parser
// unchanged.
std::string format2Frame(const std::string& name, const std::string& rect, bool rotated,
                         const std::string& offset, const std::string& sourceSize) {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
         "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
         (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + sourceSize +
         "</string></dict>";
}

// The image name goes into the XML unescaped, so an entity in it is decoded by the parser:
// "sheet&#10;.png" arrives as a name with a line break in it.
std::string format2Meta(const std::string& image) {
  return "<key>format</key><integer>2</integer><key>textureFileName</key><string>" + image +
         "</string>";
}

// Gives each test an empty folder, a fresh cache that searches it, and the log lines written since
// SetUp. It holds no test itself, so the plain and the parameterised suites can share it.
class SheetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Clearing the folder first removes what an interrupted run with the same id may have left.
    dir_ = fs::temp_directory_path() / ("broody_sheets_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    files_.setSearchPaths({dir_.string()});
    // The sink holds a pointer to this fixture, so TearDown has to take it out before the fixture
    // is destroyed; a later log line would otherwise write into a dead vector.
    setLogSink([this](const std::string& line) { logs_.push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    fs::remove_all(dir_);
  }

  // Names may contain folders, as in "sheets/hero.plist", so the parent is created first. The
  // stream is a temporary that closes at the end of its statement, so the bytes are in the file
  // before the cache reads it. Binary mode keeps the PNG signature's line-end bytes as they are.
  void write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The texture cache reads only the PNG signature and the IHDR size.
  void writePng(const std::string& name, uint32_t w, uint32_t h) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes; without it the string would end
    // at the first one and come out empty. The eight bytes are the chunk length, 13, and the chunk
    // type.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers with the highest byte first, so the shift runs from 24 down to 0: a
    // width of 128 is written as 00 00 00 80.
    for (uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    write(name, bytes);
  }
  // The images the table of malformed sheets refers to: 64 x 48, so that its
  // rotated frame fits unturned but not turned, and a file that is no PNG.
  void writeTableImages() {
    writePng("sheet.png", 64, 48);
    write("fake.png", "not a picture at all, only words");
  }
  // The full path expected in a frame's texturePath, which shows which folder the image was found
  // in and not just its name.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The order of these members matters: textures_ is built from files_, and cache_ from both, and
  // members are constructed in the order they are declared.
  fs::path dir_;
  FileUtils files_;
  ImageSizeCache textures_{files_};
  SpriteFrameCache cache_{files_, textures_};
  std::vector<std::string> logs_;
};

using SpriteFrameCacheTest = SheetFixture;

// Covers the common string layout, with the image named in the metadata. The two images differ in
// size as well as in folder: walk_0 reaches x 32 and y 44, which fits the 128 x 64 image beside
// the sheet but not the 16 x 16 one at the root.
TEST_F(SpriteFrameCacheTest, LoadsTrimmedFramesWithTheImageTheMetadataNamesBesideTheSheet) {
  writePng("sheets/hero_atlas.png", 128, 64);
  // Same name at the root: the image must come from the sheet's own folder.
  writePng("hero_atlas.png", 16, 16);
  // The second rect has spaces around its braces and numbers, which the parser must accept, and a
  // fractional offset, which must not be rounded.
  write("sheets/hero.plist",
        sheet(format2Frame("walk_0.png", "{{2,4},{30,40}}", false, "{1,-2}", "{34,48}") +
                  format2Frame("walk_1.png", "{ { 40 , 0 } , { 20 , 10 } }", false, "{0.5,0}",
                               "{20,11}"),
              format2Meta("hero_atlas.png")));

  ASSERT_TRUE(cache_.addSpriteFramesWithFile("sheets/hero.plist"));
  EXPECT_TRUE(logs_.empty());
  EXPECT_TRUE(cache_.isSpriteFramesWithFileLoaded("sheets/hero.plist"));
  EXPECT_EQ(cache_.size(), 2u);

  auto walk0 = cache_.getSpriteFrameByName("walk_0.png");
  ASSERT_NE(walk0, nullptr);
  EXPECT_EQ(walk0->name, "walk_0.png");
  EXPECT_EQ(walk0->texturePath, path("sheets/hero_atlas.png"));
  EXPECT_EQ(walk0->rect, Rect(2, 4, 30, 40));
  EXPECT_FALSE(walk0->rotated);
  EXPECT_EQ(walk0->offset, Vec2(1, -2));
  EXPECT_EQ(walk0->originalSize, Size(34, 48));

  auto walk1 = cache_.getSpriteFrameByName("walk_1.png");
  ASSERT_NE(walk1, nullptr);
  EXPECT_EQ(walk1->rect, Rect(40, 0, 20, 10));
  EXPECT_EQ(walk1->offset, Vec2(0.5f, 0));
  // A name that no sheet holds gives null, which is how callers learn that a frame is missing.
  EXPECT_EQ(cache_.getSpriteFrameByName("walk_2.png"), nullptr);
}

// The sheet has no metadata, so the loader must fall back twice: to the layout with one number per
// key, and to an image named after the sheet, old.plist giving old.png. Integer and real elements
// are mixed on purpose, since either may stand for a coordinate, and 12.5 must keep its fraction.
TEST_F(SpriteFrameCacheTest, ReadsTheOldNumericFormAndTakesTheImageNameFromTheSheet) {
  writePng("old.png", 64, 64);
  write("old.plist",
        sheet("<key>coin.png</key><dict>"
              "<key>x</key><integer>3</integer><key>y</key><real>5</real>"
              "<key>width</key><integer>10</integer><key>height</key><real>12.5</real>"
              "<key>offsetX</key><real>-1.5</real><key>offsetY</key><integer>2</integer>"
              "<key>originalWidth</key><integer>14</integer>"
              "<key>originalHeight</key><integer>16</integer></dict>"));

  ASSERT_TRUE(cache_.addSpriteFramesWithFile("old.plist"));
  auto coin = cache_.getSpriteFrameByName("coin.png");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->texturePath, path("old.png"));
  EXPECT_EQ(coin->rect, Rect(3, 5, 10, 12.5f));
  EXPECT_FALSE(coin->rotated);
  EXPECT_EQ(coin->offset, Vec2(-1.5f, 2));
  EXPECT_EQ(coin->originalSize, Size(14, 16));
}

// This layout uses its own key names, and its rotation flag is textureRotated. The frame is
// turned, so it covers 14 x 12 pixels from (1, 2), well inside the 64 x 64 image.
TEST_F(SpriteFrameCacheTest, ReadsFormatThreeWithItsSpriteSizeAndAliases) {
  writePng("three.png", 64, 64);
  write("three.plist", sheet("<key>egg1_0.png</key><dict>"
                             "<key>aliases</key><array><string>egg_default.png</string></array>"
                             "<key>spriteOffset</key><string>{0,1}</string>"
                             "<key>spriteSize</key><string>{12,14}</string>"
                             "<key>spriteSourceSize</key><string>{16,16}</string>"
                             "<key>textureRect</key><string>{{1,2},{12,14}}</string>"
                             "<key>textureRotated</key><true/></dict>",
                             "<key>format</key><integer>3</integer>"
                             "<key>textureFileName</key><string>three.png</string>"));

  ASSERT_TRUE(cache_.addSpriteFramesWithFile("three.plist"));
  auto egg = cache_.getSpriteFrameByName("egg1_0.png");
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->rect, Rect(1, 2, 12, 14));
  EXPECT_TRUE(egg->rotated);
  EXPECT_EQ(egg->offset, Vec2(0, 1));
  EXPECT_EQ(egg->originalSize, Size(16, 16));
  // Compares the handles, not the contents: an alias must lead to the same frame object, not to an
  // equal copy.
  EXPECT_EQ(cache_.getSpriteFrameByName("egg_default.png"), egg);
}

// The sheet says rotated is true, but under format 1 the flag has no effect. It names no image
// either, so one.png is found from the sheet's own name.
TEST_F(SpriteFrameCacheTest, FormatOneNeverRotates) {
  writePng("one.png", 64, 64);
  write("one.plist", sheet(format2Frame("a.png", "{{0,0},{8,4}}", true, "{0,0}", "{8,4}"),
                           "<key>format</key><integer>1</integer>"));
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("one.plist"));
  EXPECT_FALSE(cache_.getSpriteFrameByName("a.png")->rotated);
}

// Keeps every image the sprite asks to draw.
using testing_support::RecordingRenderer;

// Follows one turned frame from the sheet to the draw call. The rect keeps the upright size, 30 x
// 40, while the bounds check must swap it: 10 + 40 = 50 fits the width of 60 and 20 + 30 = 50 the
// height of 52, whereas unturned 20 + 40 = 60 would not fit.
TEST_F(SpriteFrameCacheTest, ARotatedFrameFitsByItsTurnedFootprintAndDrawsUpright) {
  // The frame shows 30 x 40 but is stored turned: 40 wide and 30 tall at
  // (10, 20). Unturned it would run past the bottom of this 60 x 52 image.
  writePng("turned.png", 60, 52);
  write("turned.plist", sheet(format2Frame("r.png", "{{10,20},{30,40}}", true, "{2,-3}", "{40,50}"),
                              format2Meta("turned.png")));
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("turned.plist"));
  auto frame = cache_.getSpriteFrameByName("r.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->rotated);
  EXPECT_EQ(frame->rect, Rect(10, 20, 30, 40));

  auto sprite = Sprite::createWithSpriteFrame(frame);
  ASSERT_NE(sprite, nullptr);
  // The sprite takes the untrimmed source size as its content size, so trimming a picture in the
  // sheet does not change its layout.
  EXPECT_EQ(sprite->getContentSize(), Size(40, 50));
  sprite->setPosition(100, 200);
  RecordingRenderer renderer;
  // The context carries the recorder in place of a real renderer, so visit leaves its draw calls
  // in renderer.images for the checks below.
  DrawContext root;
  root.renderer = &renderer;
  sprite->visit(root);

  ASSERT_EQ(renderer.images.size(), 1u);
  const RecordingRenderer::Image& q = renderer.images[0];
  EXPECT_EQ(q.path, path("turned.png"));
  // Content 40 x 50 centred on (100, 200) starts at (80, 175); the 30 x 40
  // picture sits centred in it, moved by (2, -3): from (87, 177).
  EXPECT_EQ(q.corners[0], Vec2(87, 177));
  EXPECT_EQ(q.corners[1], Vec2(117, 177));
  EXPECT_EQ(q.corners[2], Vec2(87, 217));
  EXPECT_EQ(q.corners[3], Vec2(117, 217));
  // Turned a quarter clockwise, the picture's bottom-left lies at the
  // region's top-left, its top-left at the region's top-right, and so on
  // round: the region spans x 10..50 and y 20..50 in the image.
  EXPECT_EQ(q.texCoords[0], Vec2(10, 20));
  EXPECT_EQ(q.texCoords[1], Vec2(10, 50));
  EXPECT_EQ(q.texCoords[2], Vec2(50, 20));
  EXPECT_EQ(q.texCoords[3], Vec2(50, 50));
}

// Both sheets hold x.png but only a.plist holds y.png, so the checks can tell replacing one name
// from dropping the whole earlier sheet.
TEST_F(SpriteFrameCacheTest, LaterSheetsReplaceFramesOfTheSameNameAndReloadingIsHarmless) {
  writePng("a.png", 64, 64);
  writePng("b.png", 64, 64);
  write("a.plist", sheet(format2Frame("x.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                             format2Frame("y.png", "{{8,0},{4,4}}", false, "{0,0}", "{4,4}"),
                         format2Meta("a.png")));
  write("b.plist", sheet(format2Frame("x.png", "{{16,16},{6,6}}", false, "{0,0}", "{6,6}"),
                         format2Meta("b.png")));

  ASSERT_TRUE(cache_.addSpriteFramesWithFile("a.plist"));
  // Loading the same sheet again succeeds and adds nothing: still two frames and no log line.
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("a.plist"));
  EXPECT_EQ(cache_.size(), 2u);
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("b.plist"));
  EXPECT_TRUE(logs_.empty());
  EXPECT_EQ(cache_.size(), 2u);
  // The later sheet's x.png replaces the rect and the image together, while y.png keeps pointing
  // at a.png.
  EXPECT_EQ(cache_.getSpriteFrameByName("x.png")->rect, Rect(16, 16, 6, 6));
  EXPECT_EQ(cache_.getSpriteFrameByName("x.png")->texturePath, path("b.png"));
  EXPECT_EQ(cache_.getSpriteFrameByName("y.png")->texturePath, path("a.png"));

  // Removing the frames must also forget which sheets were loaded. If a.plist still counted as
  // loaded, the call below could report success without bringing its frames back.
  cache_.removeSpriteFrames();
  EXPECT_EQ(cache_.size(), 0u);
  EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded("a.plist"));
  ASSERT_TRUE(cache_.addSpriteFramesWithFile("a.plist"));
  EXPECT_EQ(cache_.getSpriteFrameByName("x.png")->rect, Rect(0, 0, 4, 4));
}

// No file is written at packs/p.plist: the path only supplies the folder and the base name from
// which packs/p.png follows. The frame covers the whole 32 x 32 image, so a rect that ends exactly
// on the edge must be accepted.
TEST_F(SpriteFrameCacheTest, SheetTextFindsItsImageBesideTheGivenPath) {
  writePng("packs/p.png", 32, 32);
  ASSERT_TRUE(cache_.addSpriteFramesWithText(
      sheet(format2Frame("p0.png", "{{0,0},{32,32}}", false, "{0,0}", "{32,32}"),
            "<key>format</key><integer>2</integer>"),
      "packs/p.plist"));
  EXPECT_EQ(cache_.getSpriteFrameByName("p0.png")->texturePath, path("packs/p.png"));
}

// Sheets registered to be loaded when asked are read one at a time, when a
// frame of theirs is first asked for: the sheet of the name's prefix first
// (a_ is not ab_'s, as chara1_ is not chara12_'s), any other only for a name no sheet loaded so
// far has; one that cannot be read is logged then, once, and a name no
// sheet has reads every sheet waiting and is not found.
TEST_F(SpriteFrameCacheTest, SheetsLoadedWhenAskedAreReadWhenTheirFramesAreFirstAskedFor) {
  writePng("s.png", 64, 64);
  // Each sheet holds a single frame, so cache_.size() equals the number of sheets read so far.
  auto one = [](const std::string& name) {
    return sheet(format2Frame(name, "{{0,0},{4,4}}", false, "{0,0}", "{4,4}"),
                 format2Meta("s.png"));
  };
  write("a.plist", one("a_1.png"));
  write("b.plist", one("b_1.png"));
  write("ab.plist", one("ab_1.png"));
  write("odd.plist", one("elsewhere.png"));
  // The arguments are the sheet and the name prefix it serves. The order of registration matters
  // further down, where a name without a known prefix walks through the waiting sheets in turn.
  for (const char* name : {"a", "b", "ab", "odd"})
    cache_.addSpriteFramesWhenAsked(std::string(name) + ".plist", std::string(name) + "_");
  // Registering a sheet that does not exist is not an error yet, because nothing is read here. It
  // is registered after odd.plist, so the search for elsewhere.png ends before reaching it.
  cache_.addSpriteFramesWhenAsked("gone.plist", "gone_");
  // The second registration of a.plist must be harmless; like the others it reads nothing, as the
  // size of 0 shows.
  cache_.addSpriteFramesWhenAsked("a.plist", "a_");
  EXPECT_EQ(cache_.size(), 0u);

  ASSERT_TRUE(cache_.getSpriteFrameByName("b_1.png"));
  EXPECT_TRUE(cache_.isSpriteFramesWithFileLoaded("b.plist"));
  EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded("a.plist"));
  // Were the match on the letter alone, "ab_1.png" could pull in a.plist; with the underscore in
  // the prefix only ab.plist matches.
  ASSERT_TRUE(cache_.getSpriteFrameByName("ab_1.png"));
  EXPECT_TRUE(cache_.isSpriteFramesWithFileLoaded("ab.plist"));
  EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded("a.plist"));
  EXPECT_EQ(cache_.size(), 2u);
  EXPECT_TRUE(logs_.empty());

  // Of no prefix: the waiting sheets in their order, up to the one with it.
  ASSERT_TRUE(cache_.getSpriteFrameByName("elsewhere.png"));
  // a.plist was still waiting ahead of odd.plist, so it was read on the way. gone.plist was not
  // reached, which is why nothing has been logged.
  EXPECT_TRUE(cache_.isSpriteFramesWithFileLoaded("a.plist"));
  EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded("gone.plist"));
  EXPECT_TRUE(logs_.empty());
  // This name sends the search through all that still waits, which is gone.plist alone, and its
  // failure writes the one log line. The next lookup matches that sheet's prefix but must not try
  // it again, so the count stays at one.
  EXPECT_FALSE(cache_.getSpriteFrameByName("nowhere.png"));
  EXPECT_FALSE(cache_.getSpriteFrameByName("gone_1.png"));
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("gone.plist"), std::string::npos) << logs_[0];
  // One frame from each of a, b, ab and odd; the failed sheet adds none.
  EXPECT_EQ(cache_.size(), 4u);
}

// In contrast to a sheet registered for later, a direct load reports a missing file at once, both
// by its result and in the log.
TEST_F(SpriteFrameCacheTest, AMissingSheetLoadsNothingAndLogsOneLine) {
  EXPECT_FALSE(cache_.addSpriteFramesWithFile("nowhere.plist"));
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded("nowhere.plist"));
}

// One row of the malformed table. The name also becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BadSheet {
  const char* name;
  std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadSheet. It makes a failure show the row's name instead of a dump of the struct.
void PrintTo(const BadSheet& s, std::ostream* os) {
  *os << s.name;
}

// Each sheet below starts with a good frame, so a loader that kept the frames
// it read before meeting the fault would be caught.
const std::string kGood = format2Frame("good.png", "{{0,0},{8,8}}", false, "{0,0}", "{8,8}");
// This and kGood must stay above kBadSheets. Globals in one source file are initialised from top
// to bottom, and the table's initialiser already reads both strings through the helpers below.
const std::string kMeta = format2Meta("sheet.png");

// The defaults are sound values, so a row that passes one bad argument has that one fault and is
// refused for nothing else.
std::string withFrame(const std::string& rect, const std::string& offset = "{0,0}",
                      const std::string& sourceSize = "{8,8}", bool rotated = false) {
  return sheet(kGood + format2Frame("bad.png", rect, rotated, offset, sourceSize), kMeta);
}

// For faults in a frame's structure rather than in a value: the body is inserted as it stands, so
// keys can be missing, doubled or of the wrong type.
std::string withFrameDict(const std::string& body) {
  return sheet(kGood + "<key>bad.png</key><dict>" + body + "</dict>", kMeta);
}

// The two widths are passed with their element tags, so a row can change the type as well as the
// number, as with "<string>4</string>".
std::string format0Frame(const std::string& name, const std::string& width,
                         const std::string& originalWidth) {
  return "<key>" + name +
         "</key><dict><key>x</key><integer>0</integer>"
         "<key>y</key><integer>0</integer><key>width</key>" +
         width +
         "<key>height</key><integer>4</integer><key>offsetX</key><integer>0</integer>"
         "<key>offsetY</key><integer>0</integer><key>originalWidth</key>" +
         originalWidth + "<key>originalHeight</key><integer>4</integer></dict>";
}

// Only the second frame takes the caller's widths; the first stays sound, so it is there to be
// lost when the second is refused.
std::string format0Sheet(const std::string& width, const std::string& originalWidth) {
  const std::string four = "<integer>4</integer>";
  return sheet(format0Frame("good.png", four, four) + format0Frame("bad.png", width, originalWidth),
               "<key>format</key><integer>0</integer>"
               "<key>textureFileName</key><string>sheet.png</string>");
}

// The sound frame is written out here because this layout uses other keys than kGood does. The
// caller supplies the whole body of the second frame, aliases included.
std::string format3Sheet(const std::string& badBody) {
  return sheet(
      "<key>good.png</key><dict><key>textureRect</key><string>{{0,0},{4,4}}</string>"
      "<key>spriteOffset</key><string>{0,0}</string>"
      "<key>spriteSourceSize</key><string>{4,4}</string>"
      "<key>textureRotated</key><false/></dict>"
      "<key>bad.png</key><dict>" +
          badBody + "</dict>",
      "<key>format</key><integer>3</integer>"
      "<key>textureFileName</key><string>sheet.png</string>");
}

// Opens and closes the same number of arrays, so the XML stays well formed and the depth is the
// only thing to object to.
std::string deepArray(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s;
}

// The rows run from broken XML through wrong structure and bad metadata to single bad values. The
// bounds rows depend on the 64 x 48 image: OutsideTheImage ends at 60 + 8 = 68, past 64.
// RotatedOutsideTheImage would fit unturned, ending at (40, 40), but turned it stands 40 tall from
// y 10 and ends at 50, past 48.
const std::vector<BadSheet> kBadSheets = {
    {"NotXml", "frames: good.png"},
    {"TruncatedXml", withFrame("{{0,0},{4,4}}").substr(0, 200)},
    {"RootIsNotPlist", "<dict><key>frames</key><dict/></dict>"},
    {"TwoValuesInPlist", "<plist><dict/><dict/></plist>"},
    {"TopIsAnArray", "<plist><array/></plist>"},
    {"FramesMissing", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
    {"FramesIsAnArray", "<plist><dict><key>frames</key><array/></dict></plist>"},
    {"FrameIsAString", sheet(kGood + "<key>bad.png</key><string>{{0,0},{4,4}}</string>", kMeta)},
    {"FrameInsideAnArray", sheet(kGood + "<key>bad.png</key><array><dict><key>frame</key>"
                                         "<string>{{0,0},{4,4}}</string></dict></array>",
                                 kMeta)},
    {"MetadataIsAString",
     "<plist><dict><key>frames</key><dict/><key>metadata</key><string>x</string></dict></plist>"},
    {"UnknownFormat", sheet(kGood, "<key>format</key><integer>7</integer>")},
    {"FormatIsAString", sheet(kGood, "<key>format</key><string>2</string>")},
    {"TextureNameIsANumber",
     sheet(kGood,
           "<key>format</key><integer>2</integer><key>textureFileName</key><integer>1</integer>")},
    {"TextureNameHasALineBreak", sheet(kGood, format2Meta("sheet&#10;.png"))},
    {"TextureImageMissing", sheet(kGood, format2Meta("absent.png"))},
    {"TextureIsNotAPng", sheet(kGood, format2Meta("fake.png"))},
    {"MissingSourceSize", withFrameDict("<key>frame</key><string>{{0,0},{4,4}}</string>"
                                        "<key>offset</key><string>{0,0}</string>")},
    {"RotatedIsAString",
     withFrameDict("<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key>"
                   "<string>{0,0}</string><key>rotated</key><string>true</string>"
                   "<key>sourceSize</key><string>{4,4}</string>")},
    {"RectMissingANumber", withFrame("{{0,0},{4}}")},
    {"RectWithTrailingText", withFrame("{{0,0},{4,4}}x")},
    {"RectIsAPoint", withFrame("{0,0}")},
    {"NegativeWidth", withFrame("{{0,0},{-4,4}}")},
    {"ZeroHeight", withFrame("{{0,0},{4,0}}")},
    {"NegativePosition", withFrame("{{-1,0},{4,4}}")},
    {"HugeWidth", withFrame("{{0,0},{16385,4}}")},
    {"OverflowingWidth", withFrame("{{0,0},{1e999,4}}")},
    {"NotANumberWidth", withFrame("{{0,0},{nan,4}}")},
    {"HugeOffset", withFrame("{{0,0},{4,4}}", "{0,-20000}")},
    {"NegativeSourceSize", withFrame("{{0,0},{4,4}}", "{0,0}", "{-4,4}")},
    {"OutsideTheImage", withFrame("{{60,0},{8,8}}")},
    {"RotatedOutsideTheImage", withFrame("{{0,10},{40,30}}", "{0,0}", "{40,30}", true)},
    {"DuplicateKeyInAFrame",
     withFrameDict(
         "<key>frame</key><string>{{0,0},{4,4}}</string>"
         "<key>frame</key><string>{{0,0},{4,4}}</string>"
         "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string>")},
    {"KeyWithoutValue", withFrameDict("<key>frame</key>")},
    {"TextInsideADict", withFrameDict("frame {{0,0},{4,4}}")},
    {"UnknownElement", withFrameDict("<key>frame</key><date>2020-01-01T00:00:00Z</date>")},
    {"NestedTooDeep", withFrameDict("<key>extra</key>" + deepArray(200))},
    {"LineBreakInAFrameName",
     sheet(kGood +
               "<key>bad&#10;name</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>",
           kMeta)},
    {"Format0WidthIsAString", format0Sheet("<string>4</string>", "<integer>4</integer>")},
    {"Format0NegativeOriginalWidth", format0Sheet("<integer>4</integer>", "<integer>-4</integer>")},
    {"Format0IntegerOverflow",
     format0Sheet("<integer>99999999999999999999</integer>", "<integer>4</integer>")},
    {"Format3MissingRotation", format3Sheet("<key>textureRect</key><string>{{0,0},{4,4}}</string>"
                                            "<key>spriteOffset</key><string>{0,0}</string>"
                                            "<key>spriteSourceSize</key><string>{4,4}</string>")},
    {"Format3AliasTakesAnotherFramesName",
     format3Sheet("<key>aliases</key><array><string>good.png</string></array>"
                  "<key>textureRect</key><string>{{0,0},{4,4}}</string>"
                  "<key>spriteOffset</key><string>{0,0}</string>"
                  "<key>spriteSourceSize</key><string>{4,4}</string>"
                  "<key>textureRotated</key><false/>")},
};

// The table's faults are the only ones: without them its sheets load.
TEST_F(SpriteFrameCacheTest, TheMalformedTableSheetsLoadWithoutTheirFaultyFrame) {
  writeTableImages();
  const std::string four = "<integer>4</integer>";
  // The sheets go in as text, so the .plist names here need no files; sheet.png is found because
  // each sheet's metadata names it.
  EXPECT_TRUE(cache_.addSpriteFramesWithText(withFrame("{{8,8},{4,4}}"), "f2.plist"));
  EXPECT_TRUE(cache_.addSpriteFramesWithText(format0Sheet(four, four), "f0.plist"));
  EXPECT_TRUE(cache_.addSpriteFramesWithText(
      format3Sheet("<key>textureRect</key><string>{{0,0},{4,4}}</string>"
                   "<key>spriteOffset</key><string>{0,0}</string>"
                   "<key>spriteSourceSize</key><string>{4,4}</string>"
                   "<key>textureRotated</key><true/>"),
      "f3.plist"));
  EXPECT_TRUE(logs_.empty());
  // All three sheets use the same two names, good.png and bad.png, so later ones replace earlier
  // ones and the total stays at two.
  EXPECT_EQ(cache_.size(), 2u);
}

// Joins the shared fixture to a table row, which the test reads through GetParam().
class MalformedSheetTest : public SheetFixture, public ::testing::WithParamInterface<BadSheet> {};

// Loading is all or nothing: a fault anywhere must discard the frames already read, and the sheet
// must not count as loaded.
TEST_P(MalformedSheetTest, LoadsNoFrameAndLogsOneLine) {
  writeTableImages();
  write("bad.plist", GetParam().text);

  EXPECT_FALSE(cache_.addSpriteFramesWithFile("bad.plist"));
  EXPECT_EQ(cache_.size(), 0u);
  EXPECT_EQ(cache_.getSpriteFrameByName("good.png"), nullptr);
  EXPECT_FALSE(cache_.isSpriteFramesWithFileLoaded("bad.plist"));
  // Counted after the lookup above, so asking for a frame of the refused sheet must not log again.
  // It is an ASSERT because the next line reads logs_[0].
  ASSERT_EQ(logs_.size(), 1u);
  // Some rows carry a line break in a frame or image name, and the message must still be a single
  // line.
  EXPECT_EQ(logs_[0].find('\n'), std::string::npos) << logs_[0];
}

INSTANTIATE_TEST_SUITE_P(Sheets, MalformedSheetTest, ::testing::ValuesIn(kBadSheets),
                         [](const ::testing::TestParamInfo<BadSheet>& info) {
                           // The suffix is the row's name, so a failing row can be picked out with
                           // a test filter instead of by its index.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
