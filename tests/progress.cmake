# Progress of a long sweep: on standard error when it is a terminal (here the pseudo-terminal
# of util-linux's script), with done, total, rate and time left; nothing with --quiet, and
# nothing when standard error is a file. The output on standard output is the same in all three.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -P progress.cmake

find_program(SCRIPT script)
if(NOT SCRIPT)
  message("skipped: no script (util-linux) to give the command a terminal")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A machine without pseudo-terminals (a container or a chroot without /dev/pts) gives script
# nothing to run the command on.
execute_process(COMMAND ${SCRIPT} -q -e -c true ${WORK}/probe.typescript
                RESULT_VARIABLE probe OUTPUT_QUIET ERROR_QUIET)
if(NOT probe EQUAL 0 OR NOT EXISTS ${WORK}/probe.typescript)
  message("skipped: script cannot open a pseudo-terminal here")
  return()
endif()
set(failures "")
# A sweep of a few seconds, longer than the second before progress shows.
set(sweep "'${SORTIE}' sweep --module Mission0004 --scenario idle --end-every-tick --jobs 1")

foreach(case terminal quiet)
  set(extra "")
  if(case STREQUAL "quiet")
    set(extra "--quiet")
  endif()
  execute_process(COMMAND ${SCRIPT} -q -e -c "${sweep} ${extra} > '${WORK}/${case}.out'"
                          ${WORK}/${case}.typescript
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  file(READ ${WORK}/${case}.typescript shown)
  if(NOT rc EQUAL 0)
    string(APPEND failures "\n  ${case}: exit ${rc}")
  endif()
  set(line "sortie sweep: end-every-tick runs [0-9]+/[0-9]+, [0-9.]+/s, [0-9]+:[0-9][0-9] left")
  if(case STREQUAL "terminal" AND NOT shown MATCHES "${line}")
    string(APPEND failures "\n  no progress on the terminal:\n${shown}")
  endif()
  if(case STREQUAL "quiet" AND shown MATCHES "sortie sweep:")
    string(APPEND failures "\n  progress with --quiet:\n${shown}")
  endif()
endforeach()

execute_process(COMMAND sh -c "${sweep} > '${WORK}/file.out' 2> '${WORK}/file.err'" RESULT_VARIABLE rc)
file(READ ${WORK}/file.err err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  string(APPEND failures "\n  standard error to a file: exit ${rc}, '${err}'")
endif()
foreach(case terminal quiet)
  file(READ ${WORK}/${case}.out out)
  file(READ ${WORK}/file.out reference)
  if(NOT out STREQUAL reference)
    string(APPEND failures "\n  ${case}: standard output differs from the run without a terminal")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "progress:${failures}")
endif()
