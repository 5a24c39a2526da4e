# Proves that include_direction.cmake rejects an include against the layout table: on a small
# tree in WORK, judged by the real table of ROOT/docs/internals.md, a host header that includes
# one of sim/ fails the check, and the message names the file and the include; the same tree
# with the include the other way passes.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/sim/world.h "#pragma once\n#include \"host/mission_host.h\"\n")
file(WRITE ${WORK}/host/mission_host.h "#pragma once\n#include <string>\n")
set(check ${CMAKE_CURRENT_LIST_DIR}/include_direction.cmake)
set(table -DTABLE=${ROOT}/docs/internals.md)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} ${table} -P ${check}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tree with includes that follow the table fails:\n${out}${err}")
endif()

file(WRITE ${WORK}/host/mission_host.h "#pragma once\n#include \"sim/world.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} ${table} -P ${check}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "a host header that includes sim/ passes the check:\n${out}${err}")
endif()
if(NOT err MATCHES "host/mission_host.h: #include \"sim/world.h\"")
  message(FATAL_ERROR "the check fails without naming the wrong include:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
