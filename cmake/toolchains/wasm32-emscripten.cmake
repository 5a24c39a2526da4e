# Build for WebAssembly (wasm32) with Debian's emscripten, where `long`, `size_t` and pointers
# are 32 bits: the runtime as a web export of an engine links it, and the sortie command, run
# under Node.js with the machine's files (NODERAWFS).
#   cmake --preset wasm32-emscripten
#
# WebAssembly's reals are IEEE 754 doubles with one rounding per operation; the instruction
# set has no fused multiply-add to contract into (the runtime's -ffp-contract=off holds
# anyway), and the math library is emscripten's own musl, which the runtime does not call for
# anything but the exact floor and square root.
#
# emscripten's tools are JavaScript programs that need Debian's node-acorn: a Node.js that does
# not look in /usr/share/nodejs (one not from Debian) finds it with NODE_PATH=/usr/share/nodejs,
# as .ci/wasm sets.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE SORTIE_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${SORTIE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emscripten before 3.1.9 or so (Debian's 3.1.6) has libc++ 13: no <coroutine> (only
# <experimental/coroutine>), no std::bit_cast, no std::to_chars of a double. The headers in
# libcxx13/ give them, in front of the library's own, and only there; clang 14 then warns that
# it takes the coroutine library from std::experimental, which is what the header makes it do.
# Its coroutines transfer from one to the next with tail calls, which WebAssembly has as its
# tail-call feature (every current browser and Node.js 20 run it).
set(SORTIE_WASM_FLAGS "-fexceptions -mtail-call")
if(NOT EXISTS ${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine)
  string(APPEND SORTIE_WASM_FLAGS
         " -isystem ${CMAKE_CURRENT_LIST_DIR}/libcxx13 -Wno-deprecated-experimental-coroutine")
endif()

# The command and its tools throw and catch C++ exceptions (bad input is an exception that
# becomes exit status 2); emscripten leaves catching off unless asked.
set(CMAKE_CXX_FLAGS_INIT "${SORTIE_WASM_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1")

# The tools' header-only libraries (nlohmann-json, CLI11) are the build machine's, in
# /usr/include; that folder also holds the machine's C library headers, which must not reach a
# WebAssembly compile. Each is seen through a folder of its own that holds only it.
set(SORTIE_HEADER_PACKAGES ${CMAKE_BINARY_DIR}/header-packages)
foreach(package "nlohmann_json|nlohmann_json::nlohmann_json|nlohmann"
                "CLI11|CLI11::CLI11|CLI")
  string(REPLACE "|" ";" package "${package}")
  list(GET package 0 name)
  list(GET package 1 target)
  list(GET package 2 folder)
  set(dir ${SORTIE_HEADER_PACKAGES}/${name})
  if(NOT EXISTS /usr/include/${folder} OR NOT EXISTS /usr/share/cmake/${name})
    continue()  # find_package says what is missing
  endif()
  file(MAKE_DIRECTORY ${dir}/include)
  if(NOT EXISTS ${dir}/include/${folder})
    file(CREATE_LINK /usr/include/${folder} ${dir}/include/${folder} SYMBOLIC)
  endif()
  file(WRITE ${dir}/${name}Config.cmake
       "if(NOT TARGET ${target})\n"
       "  add_library(${target} INTERFACE IMPORTED)\n"
       "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${dir}/include)\n"
       "endif()\n")
  file(WRITE ${dir}/${name}ConfigVersion.cmake
       "include(/usr/share/cmake/${name}/${name}ConfigVersion.cmake)\n"
       "set(PACKAGE_VERSION_UNSUITABLE FALSE)\n")
  set(${name}_DIR ${dir} CACHE PATH "")
endforeach()
