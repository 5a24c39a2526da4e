# Cross build for 64-bit ARM Linux (aarch64) with clang, the compiler of phone builds, on a
# Debian x86-64 machine. It takes the C library, libstdc++ and the linker of Debian's cross
# toolchain (g++-aarch64-linux-gnu, libstdc++-12-dev-arm64-cross: /usr/aarch64-linux-gnu and
# /usr/lib/gcc-cross/aarch64-linux-gnu), and runs what it builds, tests included, under
# qemu-aarch64 (qemu-user).
#   cmake --preset aarch64-clang
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(SORTIE_CROSS_TRIPLE aarch64-linux-gnu)
set(SORTIE_CROSS_ROOT /usr/${SORTIE_CROSS_TRIPLE})

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${SORTIE_CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${SORTIE_CROSS_TRIPLE})
# clang finds the cross gcc installation under /usr/lib/gcc-cross by the target name; the
# linker is the cross binutils' ld (clang looks for aarch64-linux-gnu-ld beside it).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=bfd")

set(CMAKE_FIND_ROOT_PATH ${SORTIE_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages from both: the header-only libraries (nlohmann-json, CLI11) are the build machine's,
# and nothing compiled for x86-64 is found, as CMAKE_LIBRARY_ARCHITECTURE is aarch64-linux-gnu.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Every program built here, the tests too, runs under the emulator with the cross root as its
# library path.
find_program(SORTIE_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SORTIE_QEMU_AARCH64} -L ${SORTIE_CROSS_ROOT})
