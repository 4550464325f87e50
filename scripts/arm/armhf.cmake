# Cross-compiles for 32-bit ARM (armhf: ARMv7 with hardware floats and NEON)
# with Debian's cross compiler, against the armhf libraries Debian's multiarch
# packages put in /usr/lib/arm-linux-gnueabihf (scripts/deps.sh arm installs
# both), and runs what the build runs under qemu-user. Files and times are
# 64-bit as on arm64: a save's times pass 2038 and large files open.
set(BROODY_ARM_TRIPLET arm-linux-gnueabihf)
set(BROODY_ARM_QEMU qemu-arm)
set(BROODY_ARM_FLAGS "-mfpu=neon")
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
