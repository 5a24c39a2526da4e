cmake_minimum_required(VERSION 3.25)
# `sortie play --save-at FRAME --save FILE` and `sortie play --resume FILE`, across processes:
# the trace up to the save and the resumed trace join to the uninterrupted run's, byte for
# byte; bad saves and bad option mixes are refused (exit 2, one line) and write nothing.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -P save_cli.cmake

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
    "Mission0003 --target-kills 1,1,2147483648|--target-kills takes never")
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

if(failures)
  message(FATAL_ERROR "sortie play --save/--resume:${failures}")
endif()
