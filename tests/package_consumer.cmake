# sortie as an engine's build uses it, in these ways:
#  - installed: `cmake --install` of this build into a prefix under WORK, then examples/
#    configured, built and run as a project of its own that finds sortie with find_package;
#  - installed, by a C-only project (no C++ enabled) of a few lines that links sortie::capi and
#    plays a mission with examples/minimal_engine.c;
#  - installed, through the shared library libsortie.so.0 from Python (ctypes): the Python
#    engine of examples/python plays every mission of the catalogue and prints what
#    minimal_engine_c prints;
#  - added with add_subdirectory: a small engine project that adds the source tree, configured
#    with the tools' and tests' packages made unfindable (the runtime needs the standard library
#    only: asking for one of them would fail the configuration), and one of its C++ files compiled against sortie::script (C++20 comes with it).
#  - installed, without CMake: the C example built with `pkg-config --cflags --libs sortie`, and
#    the guide's samples (docs/embedding.md) compiled and run as they stand there;
# Arguments: SOURCE, BUILD (this build), WORK, CXX, C, GENERATOR, BUILD_TYPE, LINK_FLAGS,
# PKG_CONFIG (empty: the pkg-config builds are left out), PYTHON (empty: the Python engine is not run), CXX_FLAGS and CXX_LINK_FLAGS (the C++ build's
# own flags, for the projects that have C++).
cmake_minimum_required(VERSION 3.25)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
run("installing sortie" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file include/sortie/sortie.h include/sortie/host/mission_host.h lib/libsortie.so.0
             include/sortie/host/mission_operations.def include/sortie/host/default_host.h
             include/sortie/Resoruces/Script/define.h lib/cmake/sortie/sortieConfig.cmake
             lib/cmake/sortie/sortieConfigVersion.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# The installed package, found from the prefix alone.
set(examples ${WORK}/examples)
run("configuring examples/ against the installed sortie"
    ${CMAKE_COMMAND} -S ${SOURCE}/examples -B ${examples} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${C}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS} ${CXX_LINK_FLAGS}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS ${examples}/CMakeCache.txt found REGEX "^sortie_DIR:")
if(NOT found STREQUAL "sortie_DIR:PATH=${prefix}/lib/cmake/sortie")
  message(FATAL_ERROR "examples/ found sortie elsewhere than in the prefix: ${found}")
endif()
run("building examples/" ${CMAKE_COMMAND} --build ${examples})
run("minimal_engine Mission0002" ${examples}/minimal_engine Mission0002)
if(NOT run_output MATCHES "mission completed\n$")
  message(FATAL_ERROR "minimal_engine did not complete Mission0002:\n${run_output}")
endif()
run("minimal_engine_c Mission0002" ${examples}/minimal_engine_c Mission0002)
if(NOT run_output MATCHES "mission completed\n$")
  message(FATAL_ERROR "minimal_engine_c did not complete Mission0002:\n${run_output}")
endif()

# A C-only project: the package says what sortie::capi needs (the C++ standard library).
set(c_engine ${WORK}/c-engine)
file(WRITE ${c_engine}/src/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(engine C)
find_package(sortie 0.1 REQUIRED)
add_executable(engine ${SOURCE}/examples/minimal_engine.c)
target_link_libraries(engine PRIVATE sortie::capi)
")
run("configuring a C-only engine against the installed sortie"
    ${CMAKE_COMMAND} -S ${c_engine}/src -B ${c_engine}/build -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_C_COMPILER=${C} -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
file(STRINGS ${c_engine}/build/CMakeCache.txt cxx REGEX "^CMAKE_CXX_COMPILER:")
if(NOT cxx STREQUAL "")
  message(FATAL_ERROR "the C-only engine's build enabled C++: ${cxx}")
endif()
run("building the C-only engine" ${CMAKE_COMMAND} --build ${c_engine}/build)
run("the C-only engine, Mission0002" ${c_engine}/build/engine Mission0002)
set(c_output "${run_output}")
if(NOT c_output MATCHES "mission completed\n$")
  message(FATAL_ERROR "the C-only engine did not complete Mission0002:\n${c_output}")
endif()

# Python through the installed shared library, with no callback that returns a struct: every
# mission of the catalogue with the same lines and exit status as the C engine.
if(PYTHON)
  execute_process(COMMAND ${c_engine}/build/engine --list OUTPUT_VARIABLE listing)
  string(REPLACE "\n" ";" missions "${listing}")
  list(FILTER missions EXCLUDE REGEX "^$")
  list(LENGTH missions count)
  if(count LESS 22)
    message(FATAL_ERROR "the C engine lists ${count} missions, not the catalogue's 22")
  endif()
  foreach(mission IN LISTS missions)
    execute_process(COMMAND ${c_engine}/build/engine ${mission} RESULT_VARIABLE c_status
                    OUTPUT_VARIABLE c_out)
    execute_process(COMMAND ${PYTHON} ${SOURCE}/examples/python/minimal_engine.py
                            --library ${prefix}/lib/libsortie.so.0
                            --header ${prefix}/include/sortie/sortie.h ${mission}
                    RESULT_VARIABLE py_status OUTPUT_VARIABLE py_out ERROR_VARIABLE py_err)
    if(NOT py_status STREQUAL c_status OR NOT py_out STREQUAL c_out)
      message(FATAL_ERROR "${mission}: the Python engine differs from the C engine (Python exit "
                          "${py_status}, C exit ${c_status}):\n--- Python:\n${py_out}${py_err}"
                          "--- C:\n${c_out}")
    endif()
  endforeach()
endif()

# Without CMake: the C example built with the installed pkg-config file, against the shared
# library, prints what the C-only engine printed.
set(plain ${WORK}/plain)
file(MAKE_DIRECTORY ${plain})
set(pc_env ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig)
set(run_env ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib)
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS} ${CXX_LINK_FLAGS}")
if(PKG_CONFIG)
  run("pkg-config --cflags --libs sortie" ${pc_env} ${PKG_CONFIG} --cflags --libs sortie)
  separate_arguments(pc_flags UNIX_COMMAND "${run_output}")
  run("building the C example with pkg-config" ${C} ${SOURCE}/examples/minimal_engine.c ${pc_flags}
      ${link_flags} -o ${plain}/minimal_engine_c)
  run("the pkg-config C engine, Mission0002" ${run_env} ${plain}/minimal_engine_c Mission0002)
  if(NOT run_output STREQUAL c_output)
    message(FATAL_ERROR "the C engine built with pkg-config differs:\n${run_output}")
  endif()
endif()

# The guide's samples (docs/embedding.md, each code block after a `<!-- compiled sample: NAME
# -->` line) as they stand there: the C++ one compiled with the guide's compiler line, the C
# one with pkg-config, the Python one run through the shared library. Each completes Mission0002
# with the same line, and with a frame cap of 600 says where the mission waits.
execute_process(COMMAND awk -v dir=${plain} [[
  /^<!-- compiled sample: / { name = $4; next }
  name != "" && /^```/ { if (inside) { close(dir "/" name); name = ""; inside = 0 } else inside = 1; next }
  inside { print > (dir "/" name) }
]] ${SOURCE}/docs/embedding.md RESULT_VARIABLE status)
foreach(sample engine.cpp engine.c engine.py)
  if(NOT status EQUAL 0 OR NOT EXISTS ${plain}/${sample})
    message(FATAL_ERROR "docs/embedding.md has no compiled sample ${sample}")
  endif()
endforeach()
run("the guide's C++ sample, compiled without CMake" ${CXX} ${cxx_flags} ${link_flags} -std=c++20
    -ffp-contract=off -I${prefix}/include/sortie ${plain}/engine.cpp -L${prefix}/lib
    -lsortie_script -lsortie_host -o ${plain}/engine-cpp)
set(engines "${plain}/engine-cpp")
if(PKG_CONFIG)
  run("pkg-config --cflags sortie" ${pc_env} ${PKG_CONFIG} --cflags sortie)
  separate_arguments(pc_cflags UNIX_COMMAND "${run_output}")
  run("pkg-config --libs sortie" ${pc_env} ${PKG_CONFIG} --libs sortie)
  separate_arguments(pc_libs UNIX_COMMAND "${run_output}")
  run("the guide's C sample, compiled with pkg-config" ${C} -std=c99 ${pc_cflags}
      ${plain}/engine.c ${pc_libs} ${link_flags} -o ${plain}/engine-c)
  list(JOIN run_env " " run_env_text)
  list(APPEND engines "${run_env_text} ${plain}/engine-c")
endif()
if(PYTHON)
  list(APPEND engines "${PYTHON} ${plain}/engine.py ${prefix}/lib/libsortie.so.0 ${prefix}/include/sortie/host/mission_operations.def")
endif()
set(first "")
foreach(engine IN LISTS engines)
  separate_arguments(command UNIX_COMMAND "${engine}")
  run("the guide's sample ${engine}" ${command} Mission0002)
  if(NOT run_output MATCHES "^completed at frame [0-9]+: show the result, pay the rewards\n$")
    message(FATAL_ERROR "the guide's sample ${engine} did not complete Mission0002:\n${run_output}")
  endif()
  if(first STREQUAL "")
    set(first "${run_output}")
  elseif(NOT run_output STREQUAL first)
    message(FATAL_ERROR "the guide's samples differ:\n${first}${run_output}")
  endif()
  execute_process(COMMAND ${command} Mission0002 600 RESULT_VARIABLE capped ERROR_VARIABLE where
                  OUTPUT_QUIET)
  if(NOT capped EQUAL 3 OR NOT where MATCHES "^still running at frame 600; it waits in Mission0002 > ")
    message(FATAL_ERROR "the guide's sample ${engine} with a cap of 600 frames (exit ${capped}):\n${where}")
  endif()
endforeach()

# add_subdirectory: only the runtime is configured, and its targets carry C++20.
set(engine ${WORK}/subdirectory)
file(WRITE ${engine}/src/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(engine LANGUAGES CXX)
add_subdirectory(${SOURCE} sortie)
add_executable(engine engine.cpp)
target_link_libraries(engine PRIVATE sortie::script)
")
file(WRITE ${engine}/src/engine.cpp [[
#include "host/module_tree.h"
int main() { return sortie::MissionModules().empty() ? 1 : 0; }
]])
set(unfindable)
foreach(package nlohmann_json CLI11 GTest benchmark)
  list(APPEND unfindable -DCMAKE_DISABLE_FIND_PACKAGE_${package}=ON)
endforeach()
run("configuring an engine that adds sortie with add_subdirectory"
    ${CMAKE_COMMAND} -S ${engine}/src -B ${engine}/build -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CXX_LINK_FLAGS}" ${unfindable})
file(STRINGS ${engine}/build/CMakeCache.txt tools REGEX "^SORTIE_BUILD_TOOLS:")
if(NOT tools STREQUAL "SORTIE_BUILD_TOOLS:BOOL=OFF")
  message(FATAL_ERROR "sortie as a subproject builds its tools unless asked: ${tools}")
endif()
run("compiling the engine's source against sortie::script"
    ${CMAKE_COMMAND} --build ${engine}/build --target CMakeFiles/engine.dir/engine.cpp.o)
