# What both ARM toolchain files share; they set BROODY_ARM_TRIPLET (Debian's
# multiarch name), BROODY_ARM_QEMU and, where needed, BROODY_ARM_FLAGS.
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[a-z0-9]+" CMAKE_SYSTEM_PROCESSOR ${BROODY_ARM_TRIPLET})
set(CMAKE_C_COMPILER ${BROODY_ARM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BROODY_ARM_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BROODY_ARM_TRIPLET})
set(CMAKE_C_FLAGS_INIT "${BROODY_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${BROODY_ARM_FLAGS}")

# The target's programs run under qemu-user; the dynamic loader and the
# libraries are the multiarch ones in /lib and /usr/lib/<triplet>.
find_program(BROODY_ARM_EMULATOR ${BROODY_ARM_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BROODY_ARM_EMULATOR})

# Headers and packages of the target from the multiarch folders (and the
# architecture-free ones under /usr), programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/lib/${BROODY_ARM_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BROODY_ARM_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
