// One host call through the bridge, as the game makes them, answered by the
// desktop host: a float, a flag, and a flag asked with a text argument. The
// host does no work for these, so the figures are the call path itself.
// Run with --benchmark_repetitions=10 and compare the medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "bridge/AdControl.h"
#include "bridge/AppPlatform.h"
#include "desktop/DesktopHost.h"

namespace {

void BM_HostCallFloat(benchmark::State& state) {
  AppDelegate app(std::make_unique<DesktopHost>());
  for (auto _ : state) benchmark::DoNotOptimize(AppPlatform::getScaleFactor());
}
BENCHMARK(BM_HostCallFloat);

void BM_HostCallFlag(benchmark::State& state) {
  AppDelegate app(std::make_unique<DesktopHost>());
  for (auto _ : state) benchmark::DoNotOptimize(AdControl::isRectangleAdShown());
}
BENCHMARK(BM_HostCallFlag);

void BM_HostCallWithText(benchmark::State& state) {
  AppDelegate app(std::make_unique<DesktopHost>());
  const std::string packageId = "org.broody.sister";
  for (auto _ : state) benchmark::DoNotOptimize(AppPlatform::isAlreadyInstalled(packageId));
}
BENCHMARK(BM_HostCallWithText);

}  // namespace

BENCHMARK_MAIN();
