// Whole files written beside their target and then given its name: a link
// at the target is never written through, and a write the disk refuses
// leaves nothing behind.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/NewFile.h"

namespace fs = std::filesystem;

namespace {

class NewFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "broody-newfile-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
};

// A link at the target, to a file or to nowhere, is replaced by the new
// file; the file it pointed at keeps its bytes and nothing is made where a
// dangling link pointed.
TEST_F(NewFileTest, ALinkAtTheTargetIsReplacedNeverFollowed) {
  std::ofstream(dir / "precious", std::ios::binary) << "keep me";
  fs::create_symlink(dir / "precious", dir / "shot.png");
  fs::create_symlink(dir / "nowhere", dir / "dangling.png");
  ASSERT_TRUE(engine::NewFile::replace((dir / "shot.png").string(), "PNG1"));
  ASSERT_TRUE(engine::NewFile::replace((dir / "dangling.png").string(), "PNG2"));
  EXPECT_EQ(read(dir / "precious"), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir / "shot.png"));
  EXPECT_EQ(read(dir / "shot.png"), "PNG1");
  EXPECT_EQ(read(dir / "dangling.png"), "PNG2");
  EXPECT_EQ(names(), (std::vector<std::string>{"dangling.png", "precious", "shot.png"}));

  // create() takes only a free name: a link, dangling or not, is a taken one.
  fs::create_symlink(dir / "precious", dir / "saved.png");
  fs::create_symlink(dir / "elsewhere", dir / "saved-2.png");
  bool taken = false;
  EXPECT_FALSE(engine::NewFile::create((dir / "saved.png").string(), "PNG3", taken));
  EXPECT_TRUE(taken);
  EXPECT_FALSE(engine::NewFile::create((dir / "saved-2.png").string(), "PNG3", taken));
  EXPECT_TRUE(taken);
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  EXPECT_TRUE(engine::NewFile::create((dir / "saved-3.png").string(), "PNG3", taken));
  EXPECT_EQ(read(dir / "saved-3.png"), "PNG3");
  EXPECT_EQ(read(dir / "precious"), "keep me");
}

// The disk refuses the bytes (a file-size limit stands in for a full disk:
// the kernel fails the write as it would with no room): both kinds of write
// report it and leave no file, not even an empty one, and a picture already
// at the target keeps its bytes.
TEST_F(NewFileTest, AWriteTheDiskRefusesLeavesNothingBehind) {
  std::ofstream(dir / "old.png", std::ios::binary) << "old";
  std::string big(64 * 1024, 'x');
  struct rlimit kept {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = kept;
  tiny.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  bool replaced = engine::NewFile::replace((dir / "old.png").string(), big);
  bool taken = true;
  bool created = engine::NewFile::create((dir / "new.png").string(), big, taken);
  setrlimit(RLIMIT_FSIZE, &kept);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(created);
  EXPECT_FALSE(taken);
  EXPECT_EQ(names(), std::vector<std::string>{"old.png"});
  EXPECT_EQ(read(dir / "old.png"), "old");
}

// A folder that is not there is a plain failure.
TEST_F(NewFileTest, AMissingFolderIsAFailure) {
  EXPECT_FALSE(engine::NewFile::replace((dir / "no" / "shot.png").string(), "x"));
  bool taken = true;
  EXPECT_FALSE(engine::NewFile::create((dir / "no" / "shot.png").string(), "x", taken));
  EXPECT_FALSE(taken);
}

}  // namespace
