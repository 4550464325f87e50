/*
 * Runs the game from scripts and checks what the commands print, save and write to disk. A test
 * usually hands a whole script to Broody::script and gets back the exit status, the error text and
 * the printed lines; one test keeps a BroodySession alive beside such runs. Queries print a line
 * each while commands such as launch and frames print nothing, so an index into r.lines counts the
 * queries of the script. Adding a query therefore shifts the indexes after it. Queries for audio
 * and host calls report what came since the last such query, so some stand there just to empty the
 * log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "Broody.h"
#include "BroodySession.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// A finished tutorial, so the field opens straight into play; then the
// title's frames and its fade to the field.
constexpr const char* kToTheField =
    "save set tutorial int 1500\n"
    "launch\n"
    "frames 40\n";

// The canvas centre of the first node in a find answer: "world":[x,y,w,h].
std::string centreOf(const std::string& found) {
  std::smatch m;
  // The four groups are x, y, width and height; x and y may be negative. The search stops at its
  // first match, so the first node in the answer counts, and an answer without nodes gives the
  // empty string, which callers must check.
  std::regex world(R"re("world":\[(-?[0-9.]+),(-?[0-9.]+),([0-9.]+),([0-9.]+)\])re");
  if (!std::regex_search(found, m, world)) return "";
  double x = std::stod(m[1]) + std::stod(m[3]) / 2, y = std::stod(m[2]) + std::stod(m[4]) / 3;
  // Fractions are dropped, leaving two whole numbers that can follow `down` or `up` in a script.
  return std::to_string(int(x)) + " " + std::to_string(int(y));
}

TEST(Script, QueriesPrintOneJsonObjectALineAndNothingElse) {
  auto r = Broody::script(
      "# a comment, then a blank line\n"
      "\n"
      "scene\n"
      "tree\n"
      "launch   # comments end lines too\n"
      "scene\n"
      "frames 40\n"
      "scene\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // A fatal check, because the indexes below would run past the end if lines were missing. It also
  // proves that the comments, the blank line, launch and frames printed nothing.
  ASSERT_EQ(r.lines.size(), 4u);
  // A query before launch is allowed and answers null; it doesn't stop the script.
  EXPECT_EQ(r.lines[0], R"({"scene":null})");
  EXPECT_EQ(r.lines[1], R"({"tree":null})");
  EXPECT_EQ(r.lines[2], R"({"scene":"DefaultLayer"})");
  EXPECT_EQ(r.lines[3], R"({"scene":"GameLayer"})");
}

TEST(Script, TreeDumpsEveryNodeWithItsFieldsInDrawOrder) {
  auto r = Broody::script(std::string(kToTheField) + "tree\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  const std::string& tree = r.lines[0];
  // Whole numbers that are floats keep their ".0": tag, z and opacity are ints.
  EXPECT_THAT(tree,
              StartsWith(R"({"tree":{"class":"Scene","name":"","tag":-1,"z":0,)"
                         R"("visible":true,"opacity":255,"x":0.0,"y":0.0,"anchor":[0.0,0.0],)"
                         R"("width":640.0,"height":1136.0,"scale":[1.0,1.0],)"
                         R"("world":[0.0,0.0,640.0,1136.0],"children":[{"class":"GameLayer",)"));
  // The skies (z -1) come before the ground (z 0) and the visitors' shadows.
  size_t sky = tree.find(R"("frame":"sky1.png")"), ground = tree.find(R"("frame":"ground1.png")");
  size_t shadow = tree.find(R"("frame":"shadow.png")");
  // A missing name gives npos, the largest size_t, so a missing sky fails here and a missing
  // ground fails the next check.
  EXPECT_LT(sky, ground);
  EXPECT_LT(ground, shadow);
  EXPECT_THAT(tree, HasSubstr(R"("class":"CharaSprite")"));
  EXPECT_THAT(tree, HasSubstr(R"("class":"Label","name":"coin_label")"));
}

TEST(Script, FindMatchesShellPatternsOnEachKind) {
  auto r = Broody::script(std::string(kToTheField) +
                          "find name coin_label\n"
                          "find frame sky[34].png\n"
                          "find text \"Time *\"\n"
                          "find tag 20000\n"
                          "find frame chara*_[0-9]*.png\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_THAT(r.lines[0], HasSubstr(R"("text":"0")"));
  EXPECT_THAT(r.lines[0], HasSubstr(R"("shown":true})"));
  // Unlike tree, find answers with flat nodes, so a match doesn't bring its whole subtree along.
  EXPECT_THAT(r.lines[0], Not(HasSubstr("children")));
  EXPECT_THAT(r.lines[1], HasSubstr(R"("frame":"sky3.png")"));
  EXPECT_THAT(r.lines[1], HasSubstr(R"("frame":"sky4.png")"));
  // The tree of the same field holds sky1.png, so its absence here shows that [34] really narrows
  // the match to those two digits.
  EXPECT_THAT(r.lines[1], Not(HasSubstr("sky1")));
  EXPECT_THAT(r.lines[2], HasSubstr(R"("name":"clock")"));
  // No match is an empty list and status 0, not an error. Once a dialog is open, the same query
  // finds an InterstitialLayer, as later tests show.
  EXPECT_EQ(r.lines[3], R"({"nodes":[]})");
  // A new game fills the field with visitors at once.
  EXPECT_THAT(r.lines[4], HasSubstr(R"("class":"CharaSprite")"));
}

TEST(Script, ATapBreaksAVisitorPlaysAndSaves) {
  // The first of two runs only learns where a visitor stands. The second repeats the same seed and
  // the same frames, so the visitor is at that place again when the touch comes; changing the seed
  // or the frame count in one script alone would make the tap miss.
  auto setup = Broody::script(std::string("seed 3\n") + kToTheField +
                              "frames 200\nfind frame chara1_*.png\n");
  ASSERT_EQ(setup.status, 0) << setup.err;
  std::string at = centreOf(setup.lines.at(0));
  ASSERT_FALSE(at.empty()) << setup.lines.at(0);
  // The first `audio calls` empties the log of everything since launch. The second comes after the
  // touch but before a frame, the third after the frame, so the two answers show when the sound
  // was made.
  auto r =
      Broody::script(std::string("seed 3\n") + kToTheField + "frames 200\naudio calls\n" + "down " +
                     at + "\nup " + at + "\naudio calls\nframes 1\naudio calls\n" + "save dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u);
  // Touch phases wait for the next frame.
  EXPECT_EQ(r.lines[1], R"({"audio_calls":[]})");
  // One frame is enough for both phases: down and up were queued together and are handled in it.
  EXPECT_THAT(r.lines[2], HasSubstr(R"("path":"ogg/attack.ogg")"));
  EXPECT_THAT(r.lines[3], HasSubstr(R"({"key":"s_status_)"));
  // Walking visitors are saved with status 1, so a 2 in the dump is the trace of the tap.
  EXPECT_THAT(r.lines[3], HasSubstr(R"("type":"int","value":2})"));
}

TEST(Script, TheBackKeyOpensTheExitDialogAndTheTiltSwingsThePerfume) {
  auto r = Broody::script(std::string(kToTheField) +
                          "find name food_holder\n"
                          "tilt 1\n"
                          "frames 1\n"
                          "find name food_holder\n"
                          "audio calls\n"
                          "key back\n"
                          "find tag 20000\n"
                          "audio calls\n");
  // Of the five answers, the third is the audio log before the back key; it is read only to empty
  // the log, so that the pause below must come from the key.
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_THAT(r.lines[0], HasSubstr(R"("x":94.0,)"));
  // Halfway towards -45 degrees: 94 + 1.5 x -22.5.
  EXPECT_THAT(r.lines[1], HasSubstr(R"("x":60.25,)"));
  // No frame runs between the key and this query, so the dialog is already in the tree when the
  // key command ends, whereas touches wait for the next frame.
  EXPECT_THAT(r.lines[3], HasSubstr(R"("class":"InterstitialLayer")"));
  EXPECT_THAT(r.lines[4], HasSubstr(R"("op":"pause_all")"));
}

TEST(Script, BackgroundAndForegroundBringTheRemindersAndTheResumeDialog) {
  auto r = Broody::script(std::string(kToTheField) +
                          "host calls\n"
                          "background\n"
                          "frames 10\n"
                          "foreground\n"
                          "frames 1\n"
                          "host calls\n"
                          "find tag 20000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 3u);
  // The first answer holds the calls made while the game started and is passed over; this one
  // covers only the trip to the background and back.
  const std::string& calls = r.lines[1];
  EXPECT_THAT(calls, HasSubstr(R"({"method":"scheduleLocalNotification",)"
                               R"("signature":"(Ljava/lang/String;FZII)V","args":[)"));
  EXPECT_THAT(calls, HasSubstr(R"(259200.0,false,1,1],"answer":null})"));
  EXPECT_THAT(calls, HasSubstr(R"(2592000.0,false,1,3],"answer":null})"));
  EXPECT_THAT(calls, HasSubstr(R"("method":"getRemoteConfig")"));
  EXPECT_THAT(r.lines[2], HasSubstr(R"("class":"InterstitialLayer")"));
}

TEST(Script, TheClockIsLocalTimeAndMovesWithFramesAndWaits) {
  // Both zones must show the same texts, which proves that the clock line is read as local time
  // and not as UTC.
  for (const char* tz : {"UTC", "Asia/Tokyo"}) {
    // The wait of 25200 seconds is followed by a frame, because the scene looks at the clock only
    // when a frame runs.
    auto r = Broody::script(std::string("clock 2024-05-01T09:29:40\n") + kToTheField +
                                "find name clock\n"
                                "wait 19\n"
                                "frames 18\n"
                                "find name clock\n"
                                "frames 1\n"
                                "find name clock\n"
                                "wait 25200\n"
                                "frames 1\n"
                                "find frame sky*.png\n",
                            {}, std::string("TZ=") + tz);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 4u);
    // 41 frames (launch runs one) after 09:29:40, 19 s and 18 frames: 09:29:59.98.
    EXPECT_THAT(r.lines[0], HasSubstr(R"("text":"Time 09:29 Morning")")) << tz;
    EXPECT_THAT(r.lines[1], HasSubstr(R"("text":"Time 09:29 Morning")")) << tz;
    // This frame is the sixtieth: 41 + 18 + 1 frames make one second, and 40 + 19 + 1 = 60 seconds
    // turn the minute exactly here. One frame more or less in the script would move the change to
    // another query.
    EXPECT_THAT(r.lines[2], HasSubstr(R"("text":"Time 09:30 Morning")")) << tz;
    // Seven hours on it is evening: the evening sky comes in under the morning one.
    EXPECT_THAT(r.lines[3], HasSubstr(R"("z":-2,"visible":true,)")) << tz;
    EXPECT_THAT(r.lines[3], HasSubstr(R"("frame":"sky3.png","shown":true)")) << tz;
  }
}

TEST(Script, TheSeedMakesTheVisitorsRepeat) {
  const std::string script = std::string("seed 12345\n") + kToTheField + "find frame shadow.png\n";
  auto a = Broody::script(script), b = Broody::script(script);
  // Skips the first 11 characters, which are "seed 12345" and its newline, so that the scripts
  // differ in nothing but the seed. A seed of another length needs another number here.
  auto c = Broody::script("seed 54321\n" + script.substr(11));
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_NE(a.lines, c.lines);
}

TEST(Script, FrameLanguageAndPlatformSetTheDeviceBeforeLaunch) {
  auto r = Broody::script(std::string("frame 720 1080\nlanguage ja\nplatform ios\n") + kToTheField +
                          "find name GameLayer\n"
                          "find name clock\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u);
  // A 2:3 frame gives a 640 x 960 canvas.
  EXPECT_THAT(r.lines[0], HasSubstr(R"("width":640.0,"height":960.0,)"));
  EXPECT_THAT(r.lines[1], HasSubstr(R"("text":"時刻 )"));
  auto fromOptions =
      Broody::script(std::string(kToTheField) + "find name clock\n", {"--lang", "fr"});
  // With French the clock has the same "Time" caption as in the tests that set no language. The
  // option takes the place of a `language` line in the script.
  EXPECT_THAT(fromOptions.lines.at(0), HasSubstr(R"("text":"Time )"));
}

TEST(Script, SavedValuesAreTypedAndDumpedInKeyOrder) {
  auto r = Broody::script(
      "save set b_flag bool true\n"
      "save set a_text string \"quote \\\" backslash \\\\ line\\nbreak\ttab ひよこ\"\n"
      "save set c_count int -2147483648\n"
      "save set coin int 1234567\n"
      "save get nothing\n"
      "save get b_flag\n"
      "save dump\n" +
      std::string(kToTheField) + "find name coin_label\nsave get s_food\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 5u);
  // A key never saved has a null type as well as a null value, and asking for it creates no entry,
  // as the dump shows.
  EXPECT_EQ(r.lines[0], R"({"key":"nothing","type":null,"value":null})");
  EXPECT_EQ(r.lines[1], R"({"key":"b_flag","type":"bool","value":true})");
  EXPECT_EQ(
      r.lines[2],
      R"({"save":[{"key":"a_text","type":"string","value":"quote \" backslash \\ line\nbreak\ttab ひよこ"},)"
      R"({"key":"b_flag","type":"bool","value":true},)"
      R"({"key":"c_count","type":"int","value":-2147483648},)"
      R"({"key":"coin","type":"int","value":1234567}]})");
  // The game reads what the script saved before launch, and its first run
  // writes the starting perfume.
  EXPECT_THAT(r.lines[3], HasSubstr(R"("text":"1,234,567")"));
  EXPECT_EQ(r.lines[4], R"({"key":"s_food","type":"int","value":1})");
}

TEST(Script, ASaveFileOutlivesTheRun) {
  fs::path dir = fs::temp_directory_path() / ("broody-e2e-save-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "player.db").string();
  // The path line stands first because kToTheField begins with a `save set`, which opens the save;
  // after that the path can no longer be chosen.
  auto first = Broody::script("save " + path + "\n" + kToTheField);
  ASSERT_EQ(first.status, 0) << first.err;
  // This run never launches the game, so the values it prints can only come from the file that the
  // first run left.
  auto second = Broody::script("save get version\nsave get food_l_2\n", {"--save", path});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_THAT(second.lines[0], StartsWith(R"({"key":"version","type":"string","value":")"));
  EXPECT_EQ(second.lines[1], R"({"key":"food_l_2","type":"int","value":1})");
  fs::remove_all(dir);
}

TEST(Script, HostAnswersShapeTheGameAndItsCallbacksReachTheSave) {
  // The country's answer is set before launch, because the game asks for it while starting. The
  // callbacks print nothing themselves; their effect is read back through the save.
  auto r = Broody::script(
      "host answer getUserCountry DE\n"
      "launch\n"
      "frames 20\n"
      "find text Agree\n"
      "host calls\n"
      "host call processRemoteConfig 2 \"Drops 😀\"\n"
      "host call finishMovieAd\n"
      "host call interstitialAdShown\n"
      "save get new_app_name\n"
      "save get movie_success\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 4u);
  // A European player meets the consent dialog first.
  EXPECT_THAT(r.lines[0], HasSubstr(R"("class":"Label")"));
  EXPECT_THAT(r.lines[0], HasSubstr(R"("shown":true)"));
  EXPECT_THAT(r.lines[1], HasSubstr(R"({"method":"getUserCountry","signature":)"
                                    R"("()Ljava/lang/String;","args":[],"answer":"DE"})"));
  EXPECT_THAT(r.lines[1], HasSubstr(R"({"method":"prepareInitialize","signature":"()V",)"
                                    R"("args":[],"answer":null})"));
  // The emoji lies outside the 16-bit range of Unicode, so this also checks that such characters
  // pass through the callback, the save and the JSON unchanged.
  EXPECT_EQ(r.lines[2], R"({"key":"new_app_name","type":"string","value":"Drops 😀"})");
  EXPECT_EQ(r.lines[3], R"({"key":"movie_success","type":"bool","value":true})");
}

TEST(Script, AScreenshotWritesThePngOfTheCanvas) {
  fs::path dir = fs::temp_directory_path() / ("broody-e2e-shot-" + std::to_string(getpid()));
  // Neither the folder nor its "sub" is created here, so the screenshot command has to make both.
  std::string path = (dir / "sub" / "field.png").string();
  auto r = Broody::script("frame 320 480\nlaunch\nframes 3\nscreenshot " + path + "\nframes 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.lines, ElementsAre("{\"screenshot\":\"" + path + "\"}"));
  std::ifstream png(path, std::ios::binary);
  // 24 bytes reach just to the end of the height: 8 of signature, 8 of chunk length and type, then
  // 4 each for width and height. They are unsigned because a byte such as 224 would turn negative
  // in a signed char and spoil the sums below.
  unsigned char h[24] = {};
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(h), sizeof h));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h) + 1, 3), "PNG");
  // The design canvas (640 x 960 for a 2:3 frame) at the frame's own pixels.
  EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 320);
  // PNG stores the numbers high byte first: 480 is the bytes 0, 0, 1, 224, and 256 + 224 = 480.
  EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 480);
  fs::remove_all(dir);
}

// Two copies of the game on one save would count the same coin twice: the
// second says so and changes nothing.
TEST(Script, ASecondCopyOfTheGameOnTheSameSaveStopsWithoutTouchingIt) {
  fs::path dir = fs::temp_directory_path() / ("broody-e2e-lock-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string save = (dir / "save.db").string();
  BroodySession first;
  first.send("save " + save + "\nsave set coin int 50\nlaunch");
  // Waiting for an answer proves that the first copy has worked through its lines and holds the
  // save before the second one starts; send alone gives no such sign.
  ASSERT_FALSE(first.ask("save get coin").empty());
  auto second = Broody::script("save " + save + "\nsave set coin int 999\nlaunch\n");
  EXPECT_EQ(second.status, 2);
  EXPECT_THAT(second.err, HasSubstr("line 2: the game is already running with the save " + save));
  EXPECT_EQ(first.ask("save get coin"), "{\"key\":\"coin\",\"type\":\"int\",\"value\":50}");
  // The first copy must have ended before the third run starts, or that run would be refused as
  // well.
  EXPECT_EQ(first.finish(), 0) << first.err();
  // Once the first has gone, the save is free again.
  auto third = Broody::script("save " + save + "\nsave get coin\n");
  EXPECT_EQ(third.status, 0) << third.err;
  fs::remove_all(dir);
}

}  // namespace
