# The designer's loop: `sortie export DIR`, edit a file, `sortie check DIR`. An export as written
# has no findings; a misspelled key, a value out of range and a file that is not JSON each give
# a finding that names the module and the field, and findings give exit status 1.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -P check_export.cmake

separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

function(check_export expected_rc)
  execute_process(COMMAND ${SORTIE} check ${WORK}/export RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  # The findings on standard output; the summary, a status line, on standard error after them.
  set(out "${out}${err}" PARENT_SCOPE)
  if(NOT rc EQUAL expected_rc OR NOT err MATCHES "^sortie check: [^\n]*\n$")
    set(failures "${failures}\n  sortie check: exit ${rc}, not ${expected_rc}: ${out}${err}"
        PARENT_SCOPE)
  endif()
endfunction()

execute_process(COMMAND ${SORTIE} export ${WORK}/export RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sortie export exited ${rc}")
endif()
check_export(0)
if(NOT out MATCHES "^sortie check: [0-9]+ modules of the export in .* checked, no findings\n$")
  string(APPEND failures "\n  the export as written: ${out}")
endif()

# One edit of each kind, in three modules.
set(ship ${WORK}/export/Ship/R_Ship/SHIP0001.json)
file(READ ${ship} text)
string(REPLACE "\"shield\"" "\"sheild\"" text "${text}")
file(WRITE ${ship} "${text}")
set(ship ${WORK}/export/Ship/R_Ship/SHIP0002.json)
file(READ ${ship} text)
string(REPLACE "\"shipLV\": 1," "\"shipLV\": 7," text "${text}")
file(WRITE ${ship} "${text}")
file(WRITE ${WORK}/export/UI/TitleUI.json "{\"MenuMax\": ")
check_export(1)
foreach(expected "Ship/R_Ship/SHIP0001 +sheild +is no field of this record"
                 "Ship/R_Ship/SHIP0002 +shipLV +is 7; shipLV takes 1 to 4"
                 "UI/TitleUI +UI/TitleUI.json is not JSON: parse error"
                 "sortie check: [0-9]+ modules of the export in .* checked, [0-9]+ findings")
  if(NOT out MATCHES "${expected}")
    string(APPEND failures "\n  no line '${expected}' in:\n${out}")
  endif()
endforeach()

# An index that is not one is bad input: exit 2, one line, nothing on standard output.
foreach(index "{" "{\"modules\": 3}" "{\"modules\": [{\"module\": \"../../etc/passwd\", \"kind\": \"ship\"}]}")
  file(WRITE ${WORK}/export/index.json "${index}")
  execute_process(COMMAND ${SORTIE} check ${WORK}/export RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  string(STRIP "${err}" line)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR line MATCHES "\n"
     OR NOT line MATCHES "^sortie check: .*index.json")
    string(APPEND failures "\n  index '${index}': exit ${rc}, '${out}${err}'")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "sortie check of an export:${failures}")
endif()
