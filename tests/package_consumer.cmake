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
# Arguments: SOURCE, BUILD (this build), WORK, CXX, C, GENERATOR, BUILD_TYPE, LINK_FLAGS,
# PYTHON (empty: the Python engine is not run), CXX_FLAGS and CXX_LINK_FLAGS (the C++ build's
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
