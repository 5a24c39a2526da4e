# The example engines, C++ (minimal_engine) and C over the C interface (minimal_engine_c), play
# every mission of the catalogue (as minimal_engine_c --list gives it) with the same output and
# the same exit status, and a failed mission is reported as failed (exit status 1, "failed").
# Arguments: CPP, C (the two executables), EMULATOR (empty, or what runs them in a cross build).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${EMULATOR} ${C} --list RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status EQUAL 0 OR listing STREQUAL "")
  message(FATAL_ERROR "minimal_engine_c --list failed (${status})")
endif()
string(REPLACE "\n" ";" missions "${listing}")
list(FILTER missions EXCLUDE REGEX "^$")
set(failed 0)
foreach(mission IN LISTS missions)
  execute_process(COMMAND ${EMULATOR} ${CPP} ${mission} RESULT_VARIABLE cpp_status OUTPUT_VARIABLE cpp_out
                  ERROR_VARIABLE cpp_err)
  execute_process(COMMAND ${EMULATOR} ${C} ${mission} RESULT_VARIABLE c_status OUTPUT_VARIABLE c_out
                  ERROR_VARIABLE c_err)
  if(NOT cpp_status STREQUAL c_status OR NOT cpp_out STREQUAL c_out)
    message(FATAL_ERROR "${mission}: the engines differ (C++ exit ${cpp_status}, C exit "
                        "${c_status})\n--- C++:\n${cpp_out}${cpp_err}\n--- C:\n${c_out}${c_err}")
  endif()
  if(c_status EQUAL 1)
    if(NOT c_out MATCHES "mission failed \\(reported at frame [0-9]+\\)\n$")
      message(FATAL_ERROR "${mission}: exit status 1 without saying it failed:\n${c_out}")
    endif()
    math(EXPR failed "${failed} + 1")
  elseif(NOT c_status EQUAL 0 OR NOT c_out MATCHES "mission completed\n$")
    message(FATAL_ERROR "${mission}: neither completed nor failed (exit ${c_status}):\n${c_out}${c_err}")
  endif()
endforeach()
list(LENGTH missions count)
message(STATUS "${count} missions, ${failed} failed, the same through C and C++")
if(failed EQUAL 0)
  message(FATAL_ERROR "no mission failed: the failed outcome was not seen")
endif()
