cmake_minimum_required(VERSION 3.25)
# Saves move between targets: tests/saves/<target>/ holds the saves that the command of each
# target wrote (x86-64, arm64, armv7, wasm32: 64- and 32-bit, little-endian all). This build
# restores every one of them and resumes byte for byte as its own uninterrupted run goes on
# from the save point; the targets wrote the same bytes.
#   cmake -DSORTIE=<sortie binary> [-DSORTIE_EMULATOR=...] -DSAVES=<tests/saves> -DWORK=<folder>
#         [-DWRITE=<target>] -P saves_across_targets.cmake
# WRITE makes this build's saves the target's fixtures (scripts/update-save-fixtures runs it
# with the build of each target).

separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(targets x86-64 arm64 armv7 wasm32)
set(failures "")

# name|module and options|frame: a wait in a battle, a lesson in another operation mode, the
# debug mission at its start, and the catalogue's largest save (Mission 3-6 near its end).
set(runs "Mission0003-clear-1200|Mission0003 --scenario clear|1200"
         "Mission0011-expert-2406|Mission0011 --mode expert|2406"
         "Mission0000-debug-seed7-0|Mission0000 --debug --seed 7|0"
         "Mission0025-clear-12000|Mission0025 --scenario clear|12000")

function(play)
  execute_process(COMMAND ${SORTIE} play ${ARGN} --format jsonl RESULT_VARIABLE code
                  OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  set(rc "${code}" PARENT_SCOPE)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

foreach(run IN LISTS runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 command)
  list(GET fields 2 frame)
  separate_arguments(args UNIX_COMMAND "${command}")
  if(WRITE)
    file(MAKE_DIRECTORY ${SAVES}/${WRITE})
    play(${args} --save-at ${frame} --save ${SAVES}/${WRITE}/${name}.save --output ${WORK}/x.jsonl)
    if(NOT rc EQUAL 0)
      string(APPEND failures "\n  ${name}: the saved run exited ${rc}: ${err}")
    endif()
    continue()
  endif()

  # This build's whole run, and the part of it up to the save point (its summary line aside).
  play(${args})
  set(whole "${out}")
  play(${args} --save-at ${frame} --save ${WORK}/${name}.save)
  if(NOT rc EQUAL 0)
    string(APPEND failures "\n  ${name}: the saved run exited ${rc}: ${err}")
    continue()
  endif()
  string(FIND "${out}" "{\"summary\"" summary REVERSE)
  string(SUBSTRING "${out}" 0 ${summary} before)
  string(LENGTH "${before}" length)
  string(SUBSTRING "${whole}" 0 ${length} wholeBefore)
  if(NOT wholeBefore STREQUAL before)
    string(APPEND failures "\n  ${name}: the saved run does not begin as the whole run")
    continue()
  endif()
  string(SUBSTRING "${whole}" ${length} -1 after)

  set(first "")
  foreach(target IN LISTS targets)
    set(save ${SAVES}/${target}/${name}.save)
    if(NOT EXISTS ${save})
      string(APPEND failures "\n  ${name}: no save made on ${target} (${save})")
      continue()
    endif()
    file(SHA256 ${save} hash)
    if(NOT first)
      set(first ${target})
      set(firstHash ${hash})
    elseif(NOT hash STREQUAL firstHash)
      string(APPEND failures "\n  ${name}: ${target} wrote other bytes than ${first}")
    endif()
    play(--resume ${save})
    if(NOT rc EQUAL 0)
      string(APPEND failures "\n  ${name}: the save made on ${target} was refused (${rc}): ${err}")
    elseif(NOT out STREQUAL after)
      string(APPEND failures "\n  ${name}: the save made on ${target} resumes otherwise than "
                             "the whole run goes on")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "saves across targets:${failures}")
endif()
list(LENGTH runs count)
if(WRITE)
  message(STATUS "${count} saves written to ${SAVES}/${WRITE}")
else()
  message(STATUS "${count} saves made on each of ${targets} resume as the whole runs go on")
endif()
