// Every kill point of the first-hour tour (`make soak`): the tour is played
// once, then replayed and killed just before each call that changes a file,
// one run a point, side by side; after each kill the save must reopen as it
// is and equal the save at the edge of some frame of the whole run. Prints
// its counts, and exits with status 1 when any kill broke the rule.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "KillTour.h"

int main() {
  auto began = std::chrono::steady_clock::now();
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("broody-kill-soak-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  KillTour tour;
  std::string why;
  if (!tour.record(folder.string(), why) || !tour.measure(why)) {
    std::fprintf(stderr, "killpoints: %s\n", why.c_str());
    return 1;
  }
  std::printf("killpoints: %ld kill points, %zu saves at frame edges\n", tour.points(),
              tour.frameEdges());
  std::atomic<long> next{1}, killed{0}, unopened{0}, mixed{0}, survived{0};
  std::mutex printing;
  auto work = [&] {
    for (long point; (point = next++) <= tour.points();) {
      KillTour::Outcome o = tour.killAt(point);
      killed += o.killed;
      survived += !o.killed;
      unopened += !o.opened;
      mixed += !o.atAFrameEdge;
      if (o.opened && o.atAFrameEdge) continue;
      std::lock_guard<std::mutex> hold(printing);
      std::fprintf(stderr, "killpoints: point %ld: %s\n", point, o.why.c_str());
    }
  };
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
    workers.emplace_back(work);
  for (std::thread& t : workers) t.join();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "killpoints: %ld killed, %ld ran to their end, %ld saves that did not reopen as they were, "
      "%ld saves of no frame's edge, in %.0f s\n",
      killed.load(), survived.load(), unopened.load(), mixed.load(), wall);
  std::filesystem::remove_all(folder);
  return unopened == 0 && mixed == 0 && survived == 0 ? 0 : 1;
}
