# Cross-compiles for 64-bit ARM (arm64) with Debian's cross compiler, against
# the arm64 libraries Debian's multiarch packages put in /usr/lib/aarch64-linux-gnu
# (scripts/deps.sh arm installs both), and runs what the build runs (the test
# lists, the tests) under qemu-user.
set(BROODY_ARM_TRIPLET aarch64-linux-gnu)
set(BROODY_ARM_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
