# How the runtime (host/ and the modules) computes with reals, checked in the build itself:
# every compile of its sources has -ffp-contract=off and no flag that lets the compiler
# reorder or approximate (fast-math and its parts), and its libraries call no function of the
# math library whose result may differ between C libraries in the last bit (sin, exp, pow, ...:
# only the exact ones, floor and sqrt, may be called). A mission then plays the same on every
# CPU and C library.
#   cmake -DNM=<the build's nm> -DBUILD=<build tree> -DROOT=<source tree>
#         -DLIBRARIES="<libsortie_host.a>;<libsortie_script.a>" -P runtime_arithmetic.cmake

if(NOT NM OR NOT BUILD OR NOT ROOT OR NOT LIBRARIES)
  message(FATAL_ERROR "usage: cmake -DNM=... -DBUILD=... -DROOT=... -DLIBRARIES=... "
                      "-P runtime_arithmetic.cmake")
endif()
set(failures "")

# The compile commands of the runtime's sources.
file(READ ${BUILD}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(checked 0)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  file(RELATIVE_PATH relative ${ROOT} ${file})
  if(NOT relative MATCHES "^(host|Resoruces/Script)/")
    continue()
  endif()
  string(JSON command ERROR_VARIABLE none GET "${commands}" ${i} command)
  if(none)
    string(JSON arguments GET "${commands}" ${i} arguments)
    set(command "${arguments}")
  endif()
  math(EXPR checked "${checked} + 1")
  if(NOT command MATCHES "-ffp-contract=off")
    string(APPEND failures "\n  ${relative}: compiled without -ffp-contract=off")
  endif()
  foreach(flag -ffast-math -Ofast -funsafe-math-optimizations -fassociative-math
               -freciprocal-math -ffinite-math-only -fno-signed-zeros -ffp-contract=fast
               -ffp-contract=on -mrecip)
    string(FIND "${command}" " ${flag}" at)
    if(NOT at EQUAL -1)
      string(APPEND failures "\n  ${relative}: compiled with ${flag}")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  string(APPEND failures "\n  no compile command of the runtime in ${BUILD}/compile_commands.json")
endif()

# The math library's functions that the libraries call.
set(inexact sin cos tan asin acos atan atan2 sinh cosh tanh asinh acosh atanh exp exp2 expm1
            log log2 log10 log1p logb pow cbrt hypot erf erfc tgamma lgamma sincos fma)
list(JOIN inexact "|" names)
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} -u ${library} RESULT_VARIABLE rc OUTPUT_VARIABLE undefined
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "\n  ${NM} -u ${library} exited ${rc}: ${err}")
    continue()
  endif()
  string(REGEX MATCHALL "U (${names})[fl]?\n" calls "${undefined}\n")
  list(REMOVE_DUPLICATES calls)
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^U |\n$" "" call "${call}")
    get_filename_component(name ${library} NAME)
    string(APPEND failures "\n  ${name} calls the math library's ${call}")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "the runtime's arithmetic may differ between platforms:${failures}")
endif()
message(STATUS "${checked} runtime sources compiled without contraction or fast-math; no "
               "inexact math library call in the runtime")
