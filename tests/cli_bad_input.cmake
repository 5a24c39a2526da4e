# Bad input to every subcommand of the built `sortie`: a missing or unknown argument, a malformed
# number, a path that cannot be written. Each must exit 2 with one line on standard error that
# names the problem, write nothing to standard output, and leave no file behind.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -P cli_bad_input.cmake

# In a cross build sortie runs under the emulator (-DSORTIE_EMULATOR="qemu-aarch64 -L ...").
separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/keep.txt "keep")
set(failures "")

# Each case: the arguments, then a text that the one error line must contain. %WORK% is the
# scratch folder; %FILE% is a file there, so that a path under it cannot be written.
set(cases
    "|no command given"
    "frobnicate|unknown command 'frobnicate'; the commands are list, show, play, export, check, sweep, balance, help and completion"
    "--frob|unknown option '--frob'"
    "--frob list|unknown option '--frob'"
    "list --frobnicate|--frobnicate"
    "list --level|--level"
    "list --level x|--level takes a player level from 1 to 99, not 'x'"
    "list --level 0|--level takes a player level from 1 to 99, not '0'"
    "list extra words|unexpected arguments 'extra', 'words'"
    "list --format html|--format takes one of text, json, not 'html'"
    "list --weekday funday|funday"
    "list --weekday 7|--weekday takes 0 (Sunday) to 6 (Saturday) or a day's name, not '7'"
    "list --weekday -1|--weekday takes 0 (Sunday) to 6 (Saturday) or a day's name, not '-1'"
    "list --cleared MISSION_0099|MISSION_0099"
    "show|MODULE is required"
    "show SHIP9999|unknown module 'SHIP9999'"
    "show SHIP0001 --frobnicate|--frobnicate"
    "show SHIP0001 --format html|--format"
    "play|needs a MODULE"
    "play SHIP1005|SHIP1005 is a definition module (ship, Ship/T_Ship/SHIP1005), not a mission"
    "play SHIP1005|see its record with sortie show SHIP1005"
    "show Mission0003|Mission0003 is a mission module"
    "play Mission0002 --level 0|--level takes a player level from 1 to 99, not '0'"
    "play Mission0002 --format html --compare '--level 0' --output %WORK%/c.html|--level takes a player level from 1 to 99"
    "play Mission0002 --frobnicate|--frobnicate"
    "play Mission0002 --level 100|--level takes a player level from 1 to 99, not '100'"
    "play Mission0002 --queries --format jsonl|--queries does nothing with --format jsonl"
    "play Mission0002 --where --format html --output %WORK%/w.html|--where does nothing with --format html"
    "play Mission0002 --where --format chrome|--where does nothing with --format chrome"
    "play Mission0002 --fold-waits --format jsonl|--fold-waits does nothing with --format jsonl"
    "play Mission0002 --fold-waits --format chrome|--fold-waits does nothing with --format chrome"
    "list --definitions --level 2|--level does nothing with --definitions"
    "play Mission0002 --budget|--budget"
    "play Mission0002 --budget 1e3|--budget takes"
    "play Mission0002 --seed -1|--seed takes"
    "play Mission0002 --output %FILE%/trace.txt|does not exist"
    "play Mission0002 --output %WORK%|is a folder"
    "play Mission0002 --compare '--mode expert'|--compare needs --format html"
    "play Mission0002 --format html --compare '--mode hard' --output %WORK%/c.html|--mode takes"
    "play Mission0002 --format html --compare '--output x' --output %WORK%/c.html|--output"
    "balance extra|extra"
    "balance --seeds 0|--seeds takes"
    "balance --seeds x|--seeds takes"
    "balance --level 0|--level takes a player level from 1 to 99, not '0'"
    "balance --level 100|--level takes a player level from 1 to 99, not '100'"
    "balance --level 1,x|--level takes"
    "balance --levels 3-1|--levels takes a range of player levels such as 1-30"
    "balance --levels 0-5|--levels takes a range of player levels such as 1-30"
    "balance --format xml|--format takes"
    "check %WORK%|holds no export (no readable index.json)"
    "check %WORK%/none|is no directory"
    "check %WORK% --format html|--format takes"
    "sweep extra|extra"
    "sweep --frobnicate|--frobnicate"
    "sweep --jobs|--jobs"
    "sweep --jobs x|--jobs takes"
    "sweep --jobs 0|--jobs takes"
    "sweep --format html|--format takes"
    "sweep --module Mision0002|unknown module 'Mision0002'"
    "sweep --scenario winning|--scenario takes")

foreach(entry IN LISTS cases)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} command)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 expected)
  string(REPLACE "%WORK%" "${WORK}" command "${command}")
  string(REPLACE "%FILE%" "${WORK}/keep.txt" command "${command}")
  separate_arguments(args UNIX_COMMAND "${command}")
  execute_process(COMMAND ${SORTIE} ${args} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${err}" line)
  if(NOT rc EQUAL 2)
    string(APPEND failures "\n  sortie ${command}: exit ${rc}, not 2")
  endif()
  if(line STREQUAL "" OR line MATCHES "\n")
    string(APPEND failures "\n  sortie ${command}: not one line on standard error: '${err}'")
  endif()
  # Every line in sortie's own words, also those about what the argument parser found.
  if(NOT line MATCHES "^sortie( [a-z]+)?: " OR line MATCHES "Could not convert|not expected|not in [{]")
    string(APPEND failures "\n  sortie ${command}: '${line}' is not in sortie's own style")
  endif()
  string(FIND "${line}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  sortie ${command}: '${line}' does not say '${expected}'")
  endif()
  if(NOT out STREQUAL "")
    string(APPEND failures "\n  sortie ${command}: wrote to standard output")
  endif()
endforeach()

file(READ ${WORK}/keep.txt kept)
if(NOT kept STREQUAL "keep")
  string(APPEND failures "\n  a file was overwritten by a run with bad input")
endif()
file(GLOB left LIST_DIRECTORIES true ${WORK}/*)
if(NOT left STREQUAL "${WORK}/keep.txt")
  string(APPEND failures "\n  files left behind: ${left}")
endif()

if(failures)
  message(FATAL_ERROR "bad input:${failures}")
endif()
