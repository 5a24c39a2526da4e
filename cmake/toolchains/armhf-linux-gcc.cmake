# Cross build for 32-bit ARM Linux (ARMv7-A, hard-float: armhf) with g++, on a Debian x86-64
# machine: the CPU of older phones, where `long`, `size_t` and pointers are 32 bits. It takes
# Debian's cross toolchain (g++-arm-linux-gnueabihf, libstdc++-12-dev-armhf-cross:
# /usr/arm-linux-gnueabihf and /usr/lib/gcc-cross/arm-linux-gnueabihf) and runs what it
# builds, tests included, under qemu-arm (qemu-user).
#   cmake --preset armhf-gcc
#
# The compiler's defaults are Debian's armhf ABI: ARMv7-A, Thumb-2, VFPv3-D16 for reals, with
# doubles in VFP registers. That unit has no fused multiply-add at all; its multiply-accumulate
# rounds the product first, like a multiply and an add. The runtime's -ffp-contract=off (a usage
# requirement of sortie::host) keeps every build of it from fusing where a later unit could.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)

set(SORTIE_CROSS_TRIPLE arm-linux-gnueabihf)
set(SORTIE_CROSS_ROOT /usr/${SORTIE_CROSS_TRIPLE})

set(CMAKE_C_COMPILER ${SORTIE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SORTIE_CROSS_TRIPLE}-g++)
# g++ notes, at every std::span or small aggregate passed by value, that their passing changed
# in GCC 7.1 (it matters only against code built by an older g++, and nothing here is).
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")

set(CMAKE_FIND_ROOT_PATH ${SORTIE_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The header-only libraries (nlohmann-json, CLI11) are the build machine's; nothing compiled for
# x86-64 is found, as CMAKE_LIBRARY_ARCHITECTURE is arm-linux-gnueabihf.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

find_program(SORTIE_QEMU_ARM NAMES qemu-arm qemu-arm-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SORTIE_QEMU_ARM} -L ${SORTIE_CROSS_ROOT})
