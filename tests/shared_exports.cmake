# The shared C library exports the C interface and nothing else: the symbols that
# `nm -D --defined-only` lists are exactly the functions that <sortie/sortie.h> declares.
# Arguments: LIBRARY (libsortie.so.0), HEADER (capi/sortie/sortie.h), NM.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm -D ${LIBRARY} failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  string(REGEX REPLACE "@.*$" "" name "${name}")
  list(APPEND exported ${name})
endforeach()
list(SORT exported)

file(READ ${HEADER} header)
string(REGEX MATCHALL "\n[a-z][a-z_0-9 *]*[ *](sortie_[a-z_0-9]+)\\(" declarations "${header}")
set(declared "")
foreach(declaration IN LISTS declarations)
  string(REGEX MATCH "sortie_[a-z_0-9]+\\($" name "${declaration}")
  string(REPLACE "(" "" name "${name}")
  list(APPEND declared ${name})
endforeach()
list(SORT declared)

if(NOT exported STREQUAL declared)
  set(extra ${exported})
  list(REMOVE_ITEM extra ${declared})
  set(missing ${declared})
  list(REMOVE_ITEM missing ${exported})
  message(FATAL_ERROR "${LIBRARY} exports what the header does not declare: ${extra}\n"
                      "and does not export what it declares: ${missing}")
endif()
list(LENGTH exported count)
message(STATUS "${count} symbols, all of them functions of the C interface")
