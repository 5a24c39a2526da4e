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
# A sweep of a few seconds, longer than the second before progress shows and long enough for
# lines whose time left can be told from the time spent.
set(sweep "'${SORTIE}' sweep --module Mission0004 --end-every-tick --jobs 1")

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
  if(case STREQUAL "terminal")
    # The time left is what is left at the rate shown (to the second it is rounded to), not
    # the whole at that rate: told apart on the lines after more than a second of the stage.
    set(figures "runs ([0-9]+)/([0-9]+), ([0-9.]+)/s, ([0-9]+):([0-9][0-9]) left")
    string(REGEX MATCHALL "${figures}" lines "${shown}")
    foreach(one IN LISTS lines)
      string(REGEX MATCH "${figures}" ignored "${one}")
      set(done ${CMAKE_MATCH_1})
      set(total ${CMAKE_MATCH_2})
      set(rate ${CMAKE_MATCH_3})
      math(EXPR shownMs "(${CMAKE_MATCH_4} * 60 + ${CMAKE_MATCH_5}) * 1000")
      if(rate MATCHES "\\.")
        string(REPLACE "." "" rate10 "${rate}")
      else()
        set(rate10 "${rate}0")
      endif()
      math(EXPR spentMs "${done} * 10000 / ${rate10}")
      math(EXPR leftMs "(${total} - ${done}) * 10000 / ${rate10}")
      math(EXPR off "${shownMs} - ${leftMs}")
      if(spentMs GREATER 1200 AND (off GREATER 600 OR off LESS -600))
        string(APPEND failures "\n  '${one}': ${leftMs} ms are left at that rate")
      endif()
    endforeach()
    # At the end the line is erased: the last one is followed by the erasing sequence.
    string(ASCII 27 esc)
    string(FIND "${shown}" "sortie sweep:" last REVERSE)
    string(SUBSTRING "${shown}" ${last} -1 end)
    if(NOT end MATCHES "^sortie sweep: [^\r]*\r${esc}\\[K")
      string(APPEND failures "\n  the progress line is not erased at the end: '${end}'")
    endif()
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
