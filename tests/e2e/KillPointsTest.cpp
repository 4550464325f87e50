// A kill at any moment of a new player's first hour leaves the save as it
// stood at the edge of a frame: never an action half saved. `make test`
// tries a spread of the kill points; the soak tries every one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "KillTour.h"

namespace {

constexpr long kSampled = 48;

TEST(KillPoints, AKillAnywhereLeavesTheSaveAsItStoodAtTheEdgeOfAFrame) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("broody-kill-points-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  KillTour tour;
  std::string why;
  ASSERT_TRUE(tour.record(folder.string(), why)) << why;
  ASSERT_TRUE(tour.measure(why)) << why;
  ASSERT_GT(tour.frameEdges(), 50u);
  std::printf("%ld kill points, %zu saves at frame edges\n", tour.points(), tour.frameEdges());

  std::vector<long> points;
  for (long i = 0; i < kSampled; ++i)
    points.push_back(1 + i * (tour.points() - 1) / (kSampled - 1));
  size_t workers = std::max(2u, std::thread::hardware_concurrency() / 2);
  for (size_t first = 0; first < points.size(); first += workers) {
    std::vector<std::future<KillTour::Outcome>> running;
    for (size_t i = first; i < std::min(points.size(), first + workers); ++i)
      running.push_back(
          std::async(std::launch::async, [&tour, p = points[i]] { return tour.killAt(p); }));
    for (size_t i = 0; i < running.size(); ++i) {
      KillTour::Outcome o = running[i].get();
      long point = points[first + i];
      EXPECT_TRUE(o.killed) << "kill point " << point << " of " << tour.points();
      EXPECT_TRUE(o.opened) << "kill point " << point << ": " << o.why;
      EXPECT_TRUE(o.atAFrameEdge) << "kill point " << point << ": " << o.why;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
