#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Broody.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// The demo's eggs stand at x 160, 320 and 480, y 200 on the canvas.
constexpr const char* kTapEgg = "tap 160 200\n";

TEST(Script, QueriesPrintOneJsonObjectALineAndNothingElse) {
  auto r = Broody::script(
      "# a comment, then a blank line\n"
      "\n"
      "scene\n"
      "tree\n"
      "launch   # comments end lines too\n"
      "scene\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], R"({"scene":null})");
  EXPECT_EQ(r.lines[1], R"({"tree":null})");
  EXPECT_EQ(r.lines[2], R"({"scene":"DemoLayer"})");
}

TEST(Script, TreeDumpsEveryNodeWithItsFieldsInDrawOrder) {
  auto r = Broody::script("launch\ntree\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  const std::string& tree = r.lines[0];
  EXPECT_THAT(tree, StartsWith(R"({"tree":{"class":"Scene","name":"","tag":-1,"z":0,)"
                               R"("visible":true,"opacity":255,"x":0,"y":0,"anchor":[0,0],)"
                               R"("width":640,"height":1136,"scale":[1,1],)"
                               R"("world":[0,0,640,1136],"children":[{"class":"DemoLayer",)"));
  // The sky (z -2) comes before the meadow (z -1) and both before the eggs.
  size_t sky = tree.find(R"("name":"sky")"), meadow = tree.find(R"("name":"meadow")");
  size_t egg = tree.find(R"("name":"egg1")");
  EXPECT_LT(sky, meadow);
  EXPECT_LT(meadow, egg);
  EXPECT_THAT(tree, HasSubstr(R"("class":"Sprite","name":"egg1","tag":-1,"z":1,"visible":true,)"
                              R"("opacity":255,"x":160,"y":200,"anchor":[0.5,0.5],"width":96,)"
                              R"("height":120,"scale":[1,1],"world":[112,140,96,120],)"
                              R"("frame":"egg.png","children":[]})"));
  EXPECT_THAT(tree, HasSubstr(R"("class":"Label","name":"counter")"));
  EXPECT_THAT(tree, HasSubstr(R"("text":"taps 0   back 0")"));
  EXPECT_THAT(tree, HasSubstr(R"("text":"たまごをタップしてね。\n矢印キーで雲が動きます。")"));
}

TEST(Script, FindMatchesShellPatternsOnEachKind) {
  auto r = Broody::script(
      "launch\n"
      "find name egg[12]\n"
      "find frame star.png\n"
      "find text \"taps 0 *\"\n"
      "find tag 7\n"
      "find text *\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_THAT(r.lines[0], HasSubstr(R"("name":"egg1")"));
  EXPECT_THAT(r.lines[0], HasSubstr(R"("name":"egg2")"));
  EXPECT_THAT(r.lines[0], testing::Not(HasSubstr("egg3")));
  EXPECT_THAT(r.lines[0], HasSubstr(R"("shown":true})"));
  EXPECT_THAT(r.lines[0], testing::Not(HasSubstr("children")));
  EXPECT_THAT(r.lines[1], HasSubstr(R"("name":"star")"));
  EXPECT_THAT(r.lines[2], HasSubstr(R"("name":"counter")"));
  EXPECT_EQ(r.lines[3], R"({"nodes":[]})");
  // Only labels have a text: the title, the hint, the counter, the clock and the device line.
  size_t labels = 0;
  for (size_t at = 0; (at = r.lines[4].find(R"("class":"Label")", at)) != std::string::npos; ++at)
    ++labels;
  EXPECT_EQ(labels, 5u);
}

TEST(Script, ATapOnAnEggPlaysCountsAndSaves) {
  auto r = Broody::script(std::string("launch\n") + kTapEgg +
                          "audio calls\n"
                          "save get demo_taps\n"
                          "find name counter\n"
                          "tap 20 20\n"
                          "audio calls\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0], R"({"audio_calls":[{"op":"play","path":"tap.wav","loop":false,"id":1}]})");
  EXPECT_EQ(r.lines[1], R"({"key":"demo_taps","type":"int","value":1})");
  EXPECT_THAT(r.lines[2], HasSubstr(R"("text":"taps 1   back 0")"));
  EXPECT_EQ(r.lines[3], R"({"audio_calls":[]})");
}

TEST(Script, TouchPhasesWaitForTheNextFrame) {
  auto r = Broody::script(
      "launch\n"
      "down 160 200\n"
      "up 160 200\n"
      "audio calls\n"
      "frames 1\n"
      "audio calls\n"
      "down 320 200\n"
      "move 320 600\n"
      "up 320 600\n"
      "frames 1\n"
      "audio calls\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], R"({"audio_calls":[]})");
  EXPECT_THAT(r.lines[1], HasSubstr(R"("op":"play")"));
  // Released away from the egg: no tap.
  EXPECT_EQ(r.lines[2], R"({"audio_calls":[]})");
}

TEST(Script, TheBackKeyAndTheTiltReachTheScene) {
  auto r = Broody::script(
      "launch\n"
      "find name cloud\n"
      "tilt 1\n"
      "tilt 1\n"
      "frames 1\n"
      "find name cloud\n"
      "key back\n"
      "find text \"Broody engine demo\"\n"
      "find name counter\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_THAT(r.lines[0], HasSubstr(R"("x":192,)"));
  EXPECT_THAT(r.lines[1], HasSubstr(R"("x":208,)"));
  // The back key hides the panel: its title is not shown, though itself visible.
  EXPECT_THAT(r.lines[2], HasSubstr(R"("visible":true,)"));
  EXPECT_THAT(r.lines[2], HasSubstr(R"("shown":false})"));
  EXPECT_THAT(r.lines[3], HasSubstr(R"("text":"taps 0   back 1")"));
}

TEST(Script, BackgroundAndForegroundReachTheApplicationDelegate) {
  auto r = Broody::script(
      "launch\n"
      "background\n"
      "foreground\n"
      "audio calls\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.lines,
              ElementsAre(R"({"audio_calls":[{"op":"pause_all","path":"","loop":false,"id":0},)"
                          R"({"op":"resume_all","path":"","loop":false,"id":0}]})"));
}

TEST(Script, TheClockIsLocalTimeAndMovesWithFramesAndWaits) {
  for (const char* tz : {"UTC", "Asia/Tokyo"}) {
    auto r = Broody::script(
        "clock 2024-05-01T09:30:00\n"
        "launch\n"
        "find name clock\n"
        "wait 90\n"
        "frames 59\n"
        "find name clock\n"
        "frames 1\n"
        "find name clock\n",
        {}, std::string("TZ=") + tz);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_THAT(r.lines[0], HasSubstr(R"("text":"2024-05-01 09:30:00")")) << tz;
    EXPECT_THAT(r.lines[1], HasSubstr(R"("text":"2024-05-01 09:31:31")")) << tz;
    EXPECT_THAT(r.lines[2], HasSubstr(R"("text":"2024-05-01 09:31:31")")) << tz;
  }
}

TEST(Script, TheSeedMakesTheRandomNumbersRepeat) {
  const std::string script = "seed 12345\nlaunch\nfind name device\n";
  auto a = Broody::script(script), b = Broody::script(script);
  auto c = Broody::script("seed 54321\nlaunch\nfind name device\n");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_NE(a.lines, c.lines);
}

TEST(Script, FrameLanguageAndPlatformSetTheDeviceBeforeLaunch) {
  auto r = Broody::script(
      "frame 720 1080\n"
      "language ja\n"
      "platform ios\n"
      "launch\n"
      "find name DemoLayer\n"
      "find name device\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u);
  // A 2:3 frame gives the demo a 640 x 960 canvas.
  EXPECT_THAT(r.lines[0], HasSubstr(R"("width":640,"height":960,)"));
  EXPECT_THAT(r.lines[1], HasSubstr(R"("text":"ja · ios · lucky )"));
  auto defaults = Broody::script("launch\nfind name device\n");
  EXPECT_THAT(defaults.lines.at(0), HasSubstr(R"("text":"en · android · lucky )"));
  auto fromOptions =
      Broody::script("launch\nfind name device\n", {"--lang", "fr", "--platform", "ios"});
  EXPECT_THAT(fromOptions.lines.at(0), HasSubstr(R"("text":"fr · ios · lucky )"));
}

TEST(Script, SavedValuesAreTypedAndDumpedInKeyOrder) {
  auto r = Broody::script(
      "save set b_flag bool true\n"
      "save set a_text string \"quote \\\" backslash \\\\ line\\nbreak\ttab ひよこ\"\n"
      "save set c_count int -2147483648\n"
      "save set demo_taps int 41\n"
      "save get nothing\n"
      "save get b_flag\n"
      "save dump\n"
      "launch\n"
      "find name counter\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0], R"({"key":"nothing","type":null,"value":null})");
  EXPECT_EQ(r.lines[1], R"({"key":"b_flag","type":"bool","value":true})");
  EXPECT_EQ(
      r.lines[2],
      R"({"save":[{"key":"a_text","type":"string","value":"quote \" backslash \\ line\nbreak\ttab ひよこ"},)"
      R"({"key":"b_flag","type":"bool","value":true},)"
      R"({"key":"c_count","type":"int","value":-2147483648},)"
      R"({"key":"demo_taps","type":"int","value":41}]})");
  // The app reads what the script saved before launch.
  EXPECT_THAT(r.lines[3], HasSubstr(R"("text":"taps 41   back 0")"));
}

TEST(Script, ASaveFileOutlivesTheRun) {
  fs::path dir = fs::temp_directory_path() / ("broody-e2e-save-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "player.db").string();
  auto first = Broody::script("save " + path + "\nlaunch\n" + kTapEgg + kTapEgg);
  ASSERT_EQ(first.status, 0) << first.err;
  auto second = Broody::script("save get demo_taps\n", {"--save", path});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_THAT(second.lines, ElementsAre(R"({"key":"demo_taps","type":"int","value":2})"));
  fs::remove_all(dir);
}

TEST(Script, AScreenshotWritesThePngOfTheCanvas) {
  fs::path dir = fs::temp_directory_path() / ("broody-e2e-shot-" + std::to_string(getpid()));
  std::string path = (dir / "sub" / "field.png").string();
  auto r = Broody::script("frame 320 480\nlaunch\nframes 3\nscreenshot " + path + "\nframes 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.lines, ElementsAre("{\"screenshot\":\"" + path + "\"}"));
  std::ifstream png(path, std::ios::binary);
  unsigned char h[24] = {};
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(h), sizeof h));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h) + 1, 3), "PNG");
  // The design canvas, 640 x 960 for a 2:3 frame, not the frame's pixels.
  EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 640);
  EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 960);
  fs::remove_all(dir);
}

}  // namespace
