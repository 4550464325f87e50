#!/usr/bin/env bash
# make test-arm: the engine, the game, the hosts and every test program built
# for 64-bit ARM (arm64) and 32-bit ARM (armhf) with Debian's cross compilers,
# and the tests run under qemu-user, the JNI host's on each processor's own
# JVM. Release builds, as a phone gets them.
#
# Usage: test.sh [arm64|armhf ...]     (both when none is named)
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)

# Left to the build machine: the kill-point tour forks its runs from several
# threads at once, and under qemu-user such a fork now and then leaves the
# child stuck on a lock before it reaches exec (seen at the 70th and the
# 448th of its runs), so the test never ends. It runs natively in make test
# and make tsan.
emulated_out='^KillPoints\.'

for arch in "${arches[@]}"; do
  echo "test-arm: $arch"
  jvm=$(bash scripts/arm/jvm.sh "$arch" | tail -1)
  cmake -S . -B "build/$arch" -DCMAKE_TOOLCHAIN_FILE=scripts/arm/$arch.cmake \
    -DCMAKE_BUILD_TYPE=Release -DJAVA_JVM_LIBRARY="$jvm" >/dev/null
  cmake --build "build/$arch" -j "$jobs"
  ctest --test-dir "build/$arch" -j "$jobs" -LE package -E "$emulated_out" --output-on-failure
done
