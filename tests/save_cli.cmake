cmake_minimum_required(VERSION 3.25)
# `sortie play --save-at FRAME --save FILE` and `sortie play --resume FILE`, across processes:
# the trace up to the save and the resumed trace join to the uninterrupted run's, byte for
# byte; bad saves and bad option mixes are refused (exit 2, one line) and write nothing.
# No command destroys a save: every output is checked against every input and the other
# outputs, by name, link or redirect. Saves of format version 1 (tests/saves/version1, written
# by the last build that wrote that version) resume byte for byte.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -DSAVES=<tests/saves> -P save_cli.cmake

# In a cross build sortie runs under the emulator (-DSORTIE_EMULATOR="qemu-aarch64 -L ...").
separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

function(fail message)
  set(failures "${failures}\n  ${message}" PARENT_SCOPE)
endfunction()

function(play)
  execute_process(COMMAND ${SORTIE} play ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr)
  set(rc "${code}" PARENT_SCOPE)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

# Saved and resumed runs join to the whole run, for a few modules, options and frames.
foreach(run "Mission0003|--scenario|clear|1200" "Mission0020|--scenario|escort-lost|6"
            "Mission0000|--debug|--seed|7|0" "Mission0011|--mode|expert|2406")
  string(REPLACE "|" ";" args "${run}")
  list(POP_BACK args frame)
  list(POP_FRONT args module)
  play(${module} ${args} --format jsonl --output ${WORK}/whole.jsonl)
  if(NOT rc EQUAL 0)
    fail("${run}: the whole run exited ${rc}: ${err}")
    continue()
  endif()
  play(${module} ${args} --save-at ${frame} --save ${WORK}/run.save --format jsonl
       --output ${WORK}/first.jsonl)
  if(NOT rc EQUAL 0)
    fail("${run}: the saved run exited ${rc}: ${err}")
    continue()
  endif()
  play(--resume ${WORK}/run.save --format jsonl --output ${WORK}/second.jsonl)
  if(NOT rc EQUAL 0)
    fail("${run}: the resumed run exited ${rc}: ${err}")
    continue()
  endif()
  file(READ ${WORK}/whole.jsonl whole)
  file(READ ${WORK}/first.jsonl first)
  file(READ ${WORK}/second.jsonl second)
  string(FIND "${first}" "{\"summary\"" summary REVERSE)
  string(SUBSTRING "${first}" 0 ${summary} first)
  if(NOT "${first}${second}" STREQUAL "${whole}")
    fail("${run}: the trace up to the save and the resumed trace do not join to the whole run's")
  endif()
  # The text timeline of the resumed run ends as the whole run's.
  play(${module} ${args})
  set(wholeText "${out}")
  play(--resume ${WORK}/run.save)
  string(FIND "${out}" "\n" firstLineEnd)
  string(SUBSTRING "${out}" ${firstLineEnd} -1 resumedBody)
  string(FIND "${wholeText}" "${resumedBody}" at)
  if(at EQUAL -1 OR NOT rc EQUAL 0)
    fail("${run}: the resumed text timeline is not the end of the whole run's")
  endif()
endforeach()

# Bad saves and bad mixes of options: exit 2, one line naming what is wrong, nothing written.
play(Mission0003 --save-at 600 --save ${WORK}/good.save --output ${WORK}/ignored.txt)
file(READ ${WORK}/good.save head LIMIT 20)
file(WRITE ${WORK}/truncated.save "${head}")
file(WRITE ${WORK}/text.save "hello, not a save\n")
file(MAKE_DIRECTORY ${WORK}/folder.save)
set(cases
    "--resume ${WORK}/truncated.save|truncated"
    "--resume ${WORK}/text.save|not a mission save"
    "--resume ${WORK}/missing.save|cannot be read"
    "--resume ${WORK}/folder.save|is a folder"
    "--resume ${WORK}/good.save --scenario timeout|takes the play options from the save"
    "--resume ${WORK}/good.save --format html|--resume writes text, jsonl or chrome"
    "Mission0003 --resume ${WORK}/good.save|give no MODULE with it"
    "Mission0003 --save-at 600|--save-at FRAME and --save FILE go together"
    "Mission0003 --save ${WORK}/x.save|--save-at FRAME and --save FILE go together"
    "Mission0003 --save-at soon --save ${WORK}/x.save|--save-at takes"
    "Mission0003 --save-at 900000 --save ${WORK}/x.save|no save at frame 900000: the run ended"
    "Mission0003 --save-at 60 --save ${WORK}/nowhere/x.save|does not exist"
    "|play needs a MODULE to play, or --resume FILE"
    "Mission0003 --rank 2147483648|--rank takes a mission rank from 0 to 2147483647"
    "Mission0003 --target-kills 9223372036854775807,1,1|--target-kills takes never"
    "Mission0003 --enemy-kills 1,5184001|--enemy-kills takes never"
    "Mission0003 --target-kills 1,1,2147483648|--target-kills takes never"
    "Mission0003 --end-at 5184001 --save-at 60 --save ${WORK}/x.save|--end-at takes a frame number from 0 to 5184000")
foreach(entry IN LISTS cases)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} command)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 expected)
  separate_arguments(args UNIX_COMMAND "${command}")
  play(${args} --output ${WORK}/never.txt)
  string(STRIP "${err}" line)
  string(FIND "${line}" "\n" newline)
  string(FIND "${line}" "${expected}" found)
  if(NOT rc EQUAL 2 OR NOT newline EQUAL -1 OR found EQUAL -1)
    fail("'${command}': wanted exit 2 and one line with '${expected}', got ${rc}: ${line}")
  endif()
  if(EXISTS ${WORK}/never.txt OR EXISTS ${WORK}/x.save)
    fail("'${command}': wrote a file though refused")
    file(REMOVE ${WORK}/never.txt ${WORK}/x.save)
  endif()
endforeach()

# One file named twice, by any name: refused with one line before anything is written, and
# the save stays as it was. Standard output redirected onto a file is compared with it by
# device and inode.
file(COPY_FILE ${WORK}/good.save ${WORK}/kept.save)
file(CREATE_LINK ${WORK}/good.save ${WORK}/link.save SYMBOLIC)
function(play_into target)
  execute_process(COMMAND ${SORTIE} play ${ARGN} RESULT_VARIABLE code OUTPUT_FILE ${target}
                  ERROR_VARIABLE stderr)
  set(rc "${code}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()
set(same
    "--resume ${WORK}/good.save --output ${WORK}/good.save|${WORK}/ignored.txt"
    "--resume ${WORK}/good.save --output ${WORK}/./good.save|${WORK}/ignored.txt"
    "--resume ${WORK}/good.save --output ${WORK}/link.save|${WORK}/ignored.txt"
    "--resume ${WORK}/link.save --output ${WORK}/good.save|${WORK}/ignored.txt"
    "--resume ${WORK}/good.save --output /dev/stdout|${WORK}/good.save"
    "--resume ${WORK}/good.save|${WORK}/good.save"
    "Mission0003 --save-at 60 --save ${WORK}/good.save --output ${WORK}/link.save|${WORK}/ignored.txt"
    "Mission0003 --save-at 60 --save /dev/stdout|${WORK}/trace.txt"
    "Mission0003 --save-at 60 --save ${WORK}/trace.txt|${WORK}/trace.txt")
foreach(entry IN LISTS same)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 command)
  list(GET fields 1 into)
  separate_arguments(args UNIX_COMMAND "${command}")
  # Standard output appended to, as `>>` would, keeps the save's bytes there to be destroyed.
  if(into STREQUAL "${WORK}/good.save")
    execute_process(COMMAND sh -c "exec \"$0\" \"$@\" >>'${into}'" ${SORTIE} play ${args}
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
  else()
    play_into(${into} ${args})
  endif()
  string(STRIP "${err}" line)
  string(FIND "${line}" "\n" newline)
  string(FIND "${line}" "name one file" found)
  if(NOT rc EQUAL 2 OR NOT newline EQUAL -1 OR found EQUAL -1)
    fail("'${command}' into ${into}: wanted exit 2 and one line naming one file, got ${rc}: ${line}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/good.save ${WORK}/kept.save
                  RESULT_VARIABLE differs)
  if(differs)
    fail("'${command}' into ${into}: the save was changed")
    file(COPY_FILE ${WORK}/kept.save ${WORK}/good.save)
  endif()
endforeach()
file(REMOVE ${WORK}/trace.txt ${WORK}/ignored.txt)

# A save refused by its replay writes nothing, in every format: not on standard output, not
# to --output.
foreach(format text jsonl chrome)
  play(--resume ${SAVES}/refused/other-calls.save --format ${format})
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "other host calls")
    fail("a refused save, --format ${format}: exit ${rc}, wrote '${out}': ${err}")
  endif()
  play(--resume ${SAVES}/refused/other-calls.save --format ${format} --output ${WORK}/never.txt)
  if(NOT rc EQUAL 2 OR EXISTS ${WORK}/never.txt)
    fail("a refused save, --format ${format} --output: exit ${rc}, or the file was made")
  endif()
endforeach()

# Saves written by the last build of format version 1 resume, and go on byte for byte as this
# build's own run with their play options (that build's default level was 1).
foreach(run "Mission0000-0|--debug|--seed|7" "Mission0003-1200|--scenario|clear" "Mission0003-4158|--scenario|timeout"
            "Mission0005-1800|--mode|beginner|--target-kills|100,50"
            "Mission0020-6|--scenario|escort-lost"
            "MissionTemplate-600|--scenario|idle")
  string(REPLACE "|" ";" args "${run}")
  list(POP_FRONT args name)
  string(REGEX REPLACE "-[0-9]+$" "" module "${name}")
  if(NOT "--level" IN_LIST args)
    list(APPEND args --level 1)
  endif()
  play(${module} ${args} --format jsonl)
  set(whole "${out}")
  play(--resume ${SAVES}/version1/${name}.save --format jsonl)
  string(LENGTH "${whole}" wholeLength)
  string(LENGTH "${out}" resumedLength)
  math(EXPR from "${wholeLength} - ${resumedLength}")
  set(tail "")
  if(from GREATER 0)
    string(SUBSTRING "${whole}" ${from} -1 tail)
  endif()
  if(rc GREATER 1 OR resumedLength EQUAL 0 OR NOT tail STREQUAL out)
    fail("the version 1 save ${name}: exit ${rc}, or its run is not the end of the whole run's: ${err}")
  endif()
endforeach()

# Those whose mission no longer replays their prefix so here are refused with one line that
# names the module, the frame and the call that differs, and write nothing: the tutorial now
# places no player fleet (the host answers AddFriendlyShip otherwise), and 2-2's fleeing enemy
# now turns to fight (its targets fall sooner).
foreach(run "Mission0001-3000|AddFriendlyShip" "Mission0011-2406|IsAllTargetDestory")
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 call)
  string(REGEX REPLACE "-[0-9]+$" "" module "${name}")
  play(--resume ${SAVES}/version1/${name}.save --format jsonl)
  string(STRIP "${err}" line)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR line MATCHES "\n"
     OR NOT line MATCHES "${module}, frame [0-9]+: .*${call}")
    fail("the version 1 save ${name} that no longer replays: exit ${rc}: ${err}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "sortie play --save/--resume:${failures}")
endif()
