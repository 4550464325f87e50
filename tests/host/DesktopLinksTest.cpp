/*
 * Checks how a desktop host turns website, store, app and mail calls into addresses for an opener,
 * and what it logs or shows when it opens nothing. The first four tests replace the opener with a
 * callback that records addresses, so they can compare exact strings without starting a program.
 * The last two use a default host and steer what it finds through PATH, which belongs to the whole
 * process and so is changed only for the length of a test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "desktop/DesktopHost.h"
#include "desktop/LinkOpener.h"

namespace {

// A desktop host whose opener is recorded instead of started.
struct RecordedLinks {
  RecordedLinks() {
    DesktopHostSettings s;
    s.storePageAddress = "https://store.example/app?id=";
    // The callback holds this, so a RecordedLinks must stay where it was built; a copy or move
    // would leave it writing to the old object.
    s.openUrl = [this](const std::string& address) {
      opens.push_back(address);
      return true;
    };
    host = std::make_unique<DesktopHost>(std::move(s));
  }
  // Declared before host and so destroyed after it: the callback cannot outlive the vector it
  // fills.
  std::vector<std::string> opens;
  std::unique_ptr<DesktopHost> host;
};

// The cases show that the scheme matches in either letter case, that a bare "https:" is not
// enough, and that a newline, a zero byte or a leading dash refuses an otherwise good address.
TEST(DesktopLinks, OnlyWebAndMailAddressesAreOpenedAndEachRefusalIsLoggedOnce) {
  struct Case {
    // A std::string, since a plain C string would end at the zero byte: the length 24 takes in the
    // 23 visible characters and the zero after them.
    std::string address;
    bool opened;
  } cases[] = {
      {"https://broody.example/app/", true},
      {"HTTP://broody.example", true},
      {"mailto:help@broody.example", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"broody.example/app/", false},
      {"//broody.example", false},
      {"https:", false},
      {"https://broody.example/\nrm", false},
      {std::string("https://broody.example/\0x", 24), false},
      {"-https://broody.example", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // A new host and log for each case, so the counts below come from one call alone.
    RecordedLinks links;
    LogCapture log;
    links.host->call(HostMethod::toWebsite, {c.address});
    EXPECT_EQ(links.opens.size(), c.opened ? 1u : 0u) << c.address;
    EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u) << c.address;
  }
}

TEST(DesktopLinks, AnAddressReachesTheOpenerAsOneArgumentWhateverItHolds) {
  RecordedLinks links;
  const std::string address = "https://broody.example/a b;c $(touch /tmp/x) `id` 'q' \"d\"";
  links.host->call(HostMethod::toWebsite, {address});
  ASSERT_EQ(links.opens.size(), 1u);
  EXPECT_EQ(links.opens[0], address);
}

TEST(DesktopLinks, StoreAndAppLinksOpenTheStorePageOfTheEncodedId) {
  RecordedLinks links;
  links.host->call(HostMethod::toStore, {std::string("org.broody.zorp")});
  links.host->call(HostMethod::toApp, {std::string("a&b c")});
  // Stops the test here on a wrong count, as the lines below index into the vector.
  ASSERT_EQ(links.opens.size(), 2u);
  EXPECT_EQ(links.opens[0], "https://store.example/app?id=org.broody.zorp");
  // A raw & would end the id and begin another query parameter, so it becomes %26, and the space
  // %20.
  EXPECT_EQ(links.opens[1], "https://store.example/app?id=a%26b%20c");
}

TEST(DesktopLinks, AMailIsAMailtoAddressWithSubjectAndBodyPercentEncoded) {
  RecordedLinks links;
  links.host->call(
      HostMethod::composeMail,
      {std::string("help+game@broody.example"), std::string("Zorp - Android - Delete?"),
       std::string("Analytics ID:\nab12\n\nApp ver: 1.0 & \xC3\xA9~_.-")});
  ASSERT_EQ(links.opens.size(), 1u);
  // Each newline in the body becomes the pair %0D%0A, so the blank line gives two pairs. The two
  // UTF-8 bytes of the accented letter are encoded one by one, ~_.- stay as they are, and in the
  // recipient + becomes %2B while @ is kept.
  EXPECT_EQ(links.opens[0],
            "mailto:help%2Bgame@broody.example"
            "?subject=Zorp%20-%20Android%20-%20Delete%3F"
            "&body=Analytics%20ID%3A%0D%0Aab12%0D%0A%0D%0AApp%20ver%3A%201.0%20%26%20%C3%A9~_.-");
}

// Sets PATH for its lifetime and puts the old one back.
struct ScopedPath {
  // Copies the old value into a string before setenv runs, because the pointer from getenv may not
  // survive the change.
  explicit ScopedPath(const std::string& path) : kept(std::getenv("PATH")) {
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() {
    if (kept)
      setenv("PATH", kept->c_str(), 1);
    else
      unsetenv("PATH");
  }
  std::optional<std::string> kept;
};

// The desktop's own opener, through SDL: the xdg-open found on the PATH is
// started with the address as its one argument, no shell between (a shell
// would have split the address and run the $(...)).
TEST(DesktopLinks, TheDesktopsOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  TempFolder dir;
  std::filesystem::path args = dir.path() / "args";
  // Writes one line per argument, so a split address would show as several lines. The output gets
  // its final name by mv only once complete, so the wait below cannot read half a file.
  std::filesystem::path script = dir.write(
      "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + args.string() +
                      ".part\nmv " + args.string() + ".part " + args.string() + "\n");
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  std::filesystem::path marker = dir.path() / "ran";
  // The folder comes first so that its xdg-open is found before an installed one; the system
  // folders stay because the script needs mv.
  ScopedPath path(dir.path().string() + ":/usr/bin:/bin");

  DesktopHost host;
  const std::string address = "https://broody.example/?q=a b;touch " + marker.string() +
                              ";$(touch " + marker.string() + ")";
  host.call(HostMethod::toWebsite, {address});
  // The opener runs as a process of its own, so its file is polled for, up to 500 times 10 ms, or
  // about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(TempFolder::read(args), address + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(host.notice().isShown());
}

// With no opener at all, the player is told in a notice that nothing could
// open the link or the mail, instead of nothing happening.
TEST(DesktopLinks, WhenNothingCanOpenALinkTheNoticeSaysSo) {
  TempFolder dir;
  // PATH holds only the empty folder, so no xdg-open can be found.
  ScopedPath path(dir.path().string());
  DesktopHost host;
  LogCapture log;
  host.call(HostMethod::toWebsite, {std::string("https://broody.example/")});
  EXPECT_TRUE(host.notice().isShown());
  EXPECT_NE(host.notice().text().find("link"), std::string::npos) << host.notice().text();
  // Lets the first notice run out its full time; otherwise it could still be showing and pass for
  // the mail's.
  host.notice().tick(DesktopNotice::kSeconds);
  host.call(HostMethod::composeMail,
            {std::string("help@broody.example"), std::string("Zorp"), std::string("Hi")});
  EXPECT_TRUE(host.notice().isShown());
  EXPECT_NE(host.notice().text().find("mail"), std::string::npos) << host.notice().text();

  // A refused address is no failure to open: it says nothing on screen.
  host.notice().tick(DesktopNotice::kSeconds);
  host.call(HostMethod::toWebsite, {std::string("file:///etc/passwd")});
  EXPECT_FALSE(host.notice().isShown());
}

}  // namespace
