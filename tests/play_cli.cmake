# Runs the built `sortie play` as a user would: bad input, the outcomes of the shipped debug
# missions, and repeat runs that must give the same bytes.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -DCASE=<bad-input|outcomes|repeat> -P play_cli.cmake

# In a cross build sortie runs under the emulator (-DSORTIE_EMULATOR="qemu-aarch64 -L ...").
separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

function(fail message)
  set(failures "${failures}\n  ${message}" PARENT_SCOPE)
endfunction()

# Runs `sortie play ARGS...`; sets rc, out and err in the caller.
function(play)
  execute_process(COMMAND ${SORTIE} play ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr)
  set(rc "${code}" PARENT_SCOPE)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

# The last line of a text.
function(last_line text variable)
  string(STRIP "${text}" text)
  string(FIND "${text}" "\n" at REVERSE)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${text}" ${at} -1 line)
  set(${variable} "${line}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "bad-input")
  file(WRITE ${WORK}/keep.txt "keep")
  # Each case: the arguments, then a text that the one error line must contain.
  set(cases
      "Mision0002|unknown module 'Mision0002'"
      "Mision0002|did you mean 'Mission0002'?"
      "Mission0002 --frobnicate|--frobnicate"
      "Mission0002 --level x|--level takes"
      "Mission0002 --end-at -5|--end-at takes"
      "Mission0002 --screen 0x0|--screen takes"
      "Mission0002 --aspect 0|--aspect takes"
      "Mission0002 --mode tilt|--mode takes"
      "Mission0002 --target-kills 120,0|--target-kills takes"
      "Mission0002 --enemy-kills soon|--enemy-kills takes"
      "Mission0002 --scenario winning|--scenario takes"
      "Mission0002 --format pdf|--format takes"
      "Mission0002 --output ${WORK}/missing/trace.txt|does not exist")
  foreach(entry IN LISTS cases)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} command)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${entry}" ${bar} -1 expected)
    separate_arguments(args UNIX_COMMAND "${command}")
    list(FIND args "--output" given)
    if(given EQUAL -1)
      list(APPEND args --output ${WORK}/keep.txt)
    endif()
    play(${args})
    string(STRIP "${err}" line)
    if(NOT rc EQUAL 2)
      fail("${args}: exit ${rc}, not 2")
    endif()
    if(line MATCHES "\n" OR line STREQUAL "")
      fail("${args}: not one line on standard error: '${err}'")
    endif()
    string(FIND "${line}" "${expected}" at)
    if(at EQUAL -1)
      fail("${args}: '${line}' does not say '${expected}'")
    endif()
    if(NOT out STREQUAL "")
      fail("${args}: wrote to standard output")
    endif()
  endforeach()
  file(READ ${WORK}/keep.txt kept)
  if(NOT kept STREQUAL "keep")
    fail("an existing output file was touched by a run with bad input")
  endif()
  file(GLOB left ${WORK}/* ${WORK}/missing)
  if(NOT left STREQUAL "${WORK}/keep.txt")
    fail("files left behind: ${left}")
  endif()

elseif(CASE STREQUAL "outcomes")
  play(Mission0002)
  last_line("${out}" line)
  if(NOT rc EQUAL 0 OR NOT line MATCHES "^completed \\(mission complete\\) at ")
    fail("Mission0002: exit ${rc}, last line '${line}'")
  endif()
  foreach(shown "AddEnemyShip(SHIP_ID_1005" "AddEnemyShip(SHIP_ID_1001" "AddEnemyShip(SHIP_ID_1009"
          "MESSAGE_TYPE_MISSION_COMPLETE" "CallbackMissionCompete()")
    string(FIND "${out}" "${shown}" at)
    if(at EQUAL -1)
      fail("Mission0002 does not show ${shown}")
    endif()
  endforeach()

  play(Mission0000)
  last_line("${out}" line)
  if(NOT rc EQUAL 0 OR NOT line MATCHES "^completed \\(mission complete\\) at .*phases 1, 2;")
    fail("Mission0000: exit ${rc}, last line '${line}'")
  endif()
  play(Mission0000 --scenario timeout)
  last_line("${out}" line)
  if(NOT rc EQUAL 0 OR NOT line MATCHES "^failed \\(time over\\) at 04:3")
    fail("Mission0000 --scenario timeout: exit ${rc}, last line '${line}'")
  endif()
  play(MissionTemplate --end-at 3000 --output ${WORK}/ended.txt)
  file(READ ${WORK}/ended.txt ended)
  last_line("${ended}" line)
  if(NOT rc EQUAL 0 OR NOT line MATCHES "^ended \\(host end\\) at ")
    fail("MissionTemplate --end-at 3000: exit ${rc}, last line '${line}'")
  endif()
  play(MissionTemplate --format jsonl --output ${WORK}/budget.jsonl)
  string(STRIP "${err}" line)
  if(NOT rc EQUAL 1 OR NOT line MATCHES "frame budget of 108000 frames ran out"
     OR line MATCHES "\n")
    fail("MissionTemplate without an end: exit ${rc}, '${err}'")
  endif()
  file(READ ${WORK}/budget.jsonl records)
  last_line("${records}" summary)
  if(NOT summary MATCHES "^{\"summary\":{\"outcome\":\"unfinished\",\"reason\":\"frame budget\",\"frames\":108000,")
    fail("MissionTemplate without an end: summary '${summary}'")
  endif()
  file(GLOB left ${WORK}/*)
  list(LENGTH left count)
  if(NOT count EQUAL 2)
    fail("files in the output folder: ${left}")
  endif()

elseif(CASE STREQUAL "repeat")
  foreach(format text jsonl chrome html)
    foreach(run "Mission0000 --debug --seed 5" "Mission0002 --scenario idle"
            "MissionTemplate --end-at 900")
      separate_arguments(run UNIX_COMMAND "${run}")
      # The timeline's own options go with the text form only.
      if(format STREQUAL "text")
        list(APPEND run --queries --where)
      endif()
      play(${run} --format ${format} --output ${WORK}/first)
      play(${run} --format ${format} --output ${WORK}/second)
      file(SHA256 ${WORK}/first first)
      file(SHA256 ${WORK}/second second)
      play(${run} --format ${format})
      string(SHA256 third "${out}")
      if(NOT first STREQUAL second OR NOT first STREQUAL third)
        fail("${run} --format ${format}: the runs differ")
      endif()
    endforeach()
  endforeach()

else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

if(failures)
  message(FATAL_ERROR "sortie play (${CASE}):${failures}")
endif()
