/*
 * Drives a desktop host with a recorded opener, to show which links become a program launch and
 * exactly what argument that program gets. Calls go in through the host, and the argument lists
 * come back out in `launches`, while LogCapture counts the refusals. The last two tests leave the
 * recording aside and use the real ProcessLauncher, once with a script and once with a program
 * that does not exist.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "desktop/DesktopHost.h"
#include "desktop/LinkOpener.h"
#include "desktop/ProcessLauncher.h"

namespace {

// A desktop host whose opener is recorded instead of started.
struct RecordedLinks {
  RecordedLinks() {
    DesktopHostSettings s;
    s.opener = "fake-open";
    s.storePageAddress = "https://store.example/app?id=";
    // The lambda keeps a pointer to this object, so a RecordedLinks has to stay where it was built
    // for as long as its host may launch something.
    s.launch = [this](const std::vector<std::string>& argv) {
      launches.push_back(argv);
      // Reporting success keeps a failed start out of the log, so the lines a test counts come
      // from refused addresses.
      return true;
    };
    host = std::make_unique<DesktopHost>(std::move(s));
  }
  std::vector<std::vector<std::string>> launches;
  std::unique_ptr<DesktopHost> host;
};

TEST(DesktopLinks, OnlyWebAndMailAddressesAreOpenedAndEachRefusalIsLoggedOnce) {
  // The length 24 in the zero-byte case is 23 characters of address plus the zero itself; without
  // it the string would end before the zero and be an acceptable address.
  struct Case {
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
    // A new host and log for each address let the counts start at zero.
    RecordedLinks links;
    LogCapture log;
    links.host->call(HostMethod::toWebsite, {c.address});
    EXPECT_EQ(links.launches.size(), c.opened ? 1u : 0u) << c.address;
    EXPECT_EQ(log.lines.size(), c.opened ? 0u : 1u) << c.address;
  }
}

TEST(DesktopLinks, AnAddressReachesTheOpenerAsOneArgumentWhateverItHolds) {
  RecordedLinks links;
  const std::string address = "https://broody.example/a b;c $(touch /tmp/x) `id` 'q' \"d\"";
  links.host->call(HostMethod::toWebsite, {address});
  ASSERT_EQ(links.launches.size(), 1u);
  EXPECT_EQ(links.launches[0], (std::vector<std::string>{"fake-open", address}));
}

TEST(DesktopLinks, StoreAndAppLinksOpenTheStorePageOfTheEncodedId) {
  RecordedLinks links;
  links.host->call(HostMethod::toStore, {std::string("org.broody.zorp")});
  links.host->call(HostMethod::toApp, {std::string("a&b c")});
  ASSERT_EQ(links.launches.size(), 2u);
  EXPECT_EQ(links.launches[0][1], "https://store.example/app?id=org.broody.zorp");
  EXPECT_EQ(links.launches[1][1], "https://store.example/app?id=a%26b%20c");
}

TEST(DesktopLinks, AMailIsAMailtoAddressWithSubjectAndBodyPercentEncoded) {
  RecordedLinks links;
  links.host->call(
      HostMethod::composeMail,
      {std::string("help+game@broody.example"), std::string("Zorp - Android - Delete?"),
       std::string("Analytics ID:\nab12\n\nApp ver: 1.0 & \xC3\xA9~_.-")});
  ASSERT_EQ(links.launches.size(), 1u);
  // Each line feed in the body turns into %0D%0A, and é is encoded byte by byte as %C3%A9. The @
  // of the address stays, but its + becomes %2B.
  EXPECT_EQ(links.launches[0][1],
            "mailto:help%2Bgame@broody.example"
            "?subject=Zorp%20-%20Android%20-%20Delete%3F"
            "&body=Analytics%20ID%3A%0D%0Aab12%0D%0A%0D%0AApp%20ver%3A%201.0%20%26%20%C3%A9~_.-");
}

// The real launcher runs a script that writes each argument it got on a line
// of its own: a shell would have split the address and run the $(...).
TEST(DesktopLinks, TheOpenerIsStartedWithoutAShell) {
  TempFolder dir;
  std::filesystem::path script = dir.write(
      "opener.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
  // A freshly written file has no execute permission, and the script must be started directly as a
  // program.
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  std::filesystem::path marker = dir.path() / "ran";

  DesktopHostSettings s;
  s.opener = script.string();
  s.launch = [](const std::vector<std::string>& argv) {
    // Waiting for the child ensures that the .args file is complete before the test reads it.
    pid_t pid = ProcessLauncher::start(argv);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  };
  DesktopHost host(std::move(s));
  const std::string address = "https://broody.example/?q=a b;touch " + marker.string() +
                              ";$(touch " + marker.string() + ")";
  host.call(HostMethod::toWebsite, {address});

  // One line equal to the whole address means one argument; an address split at its spaces would
  // give several lines.
  EXPECT_EQ(TempFolder::read(script.string() + ".args"), address + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopLinks, AMissingOpenerProgramIsReportedNotThrown) {
  LogCapture log;
  EXPECT_FALSE(ProcessLauncher::startDetached({"/nonexistent/broody-opener", "https://a.example"}));
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
