# The commands on edited data, as a designer runs them: --data DIR refuses data with findings
# (exit 1) and an export that cannot be read (exit 2) before anything is written; data changed
# in nothing plays the built-in trace but for the first line that names it; balance --against
# compares two data sets in JSON; check writes JSON for an export that is not UTF-8, names
# included; export --force keeps an edited export beside it and says what it replaced.
#   cmake -DSORTIE=<sortie binary> -DWORK=<scratch folder> -P data_option.cmake

separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

function(run)
  execute_process(COMMAND ${SORTIE} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect what condition)
  if(NOT ${condition})
    set(failures "${failures}\n  ${what}: exit ${rc}\n${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

run(export data)

# Unchanged data: the same trace, the first line naming the data.
run(play Mission0003)
set(builtin "${out}")
run(play Mission0003 --data data)
string(REGEX REPLACE "^[^\n]*\n" "" builtin_rest "${builtin}")
string(REGEX REPLACE "^[^\n]*\n" "" data_rest "${out}")
string(REGEX MATCH "^[^\n]*" first "${out}")
set(same OFF)
if(rc EQUAL 0 AND builtin_rest STREQUAL data_rest AND first MATCHES ", data export 'data'$")
  set(same ON)
endif()
expect("play --data on an unchanged export" same)

# Findings refuse the run, before the output file is opened.
file(READ ${WORK}/data/Ship/T_Ship/SHIP1005.json ship)
string(REPLACE "\"shield\": 1600" "\"shield\": 0" broken "${ship}")
file(WRITE ${WORK}/data/Ship/T_Ship/SHIP1005.json "${broken}")
foreach(command "play;Mission0003" "balance" "sweep;--module;Mission0003" "show;SHIP1005" "list")
  run(${command} --data data --output refused.txt)
  if(command MATCHES "^(show|list|sweep)")
    run(${command} --data data)
  endif()
  set(refused OFF)
  if(rc EQUAL 1 AND out STREQUAL "" AND NOT EXISTS ${WORK}/refused.txt
     AND err MATCHES "Ship/T_Ship/SHIP1005 +shield +is 0; shield takes 1 or more")
    set(refused ON)
  endif()
  expect("${command} --data with a finding" refused)
endforeach()

# An export that cannot be read is bad input: one line, exit 2.
run(play Mission0003 --data no-such-dir)
string(STRIP "${err}" line)
set(bad OFF)
if(rc EQUAL 2 AND out STREQUAL "" AND NOT line MATCHES "\n" AND line MATCHES "--data")
  set(bad ON)
endif()
expect("play --data on no export" bad)

# A doubled shield, balanced against the built-in data: mission 1-1 uses more of its clock.
string(REPLACE "\"shield\": 1600" "\"shield\": 3200" doubled "${ship}")
file(WRITE ${WORK}/data/Ship/T_Ship/SHIP1005.json "${doubled}")
run(balance --data data --against builtin --seeds 1 --format json --quiet)
set(compared OFF)
if(rc EQUAL 0)
  string(JSON data_name GET "${out}" data)
  string(JSON against GET "${out}" against)
  string(JSON module GET "${out}" missions 0 module)
  string(JSON before GET "${out}" missions 0 before clock_used)
  string(JSON after GET "${out}" missions 0 after clock_used)
  string(JSON change GET "${out}" missions 0 change clock_used)
  if(data_name STREQUAL "export 'data'" AND against STREQUAL "the built-in data"
     AND module STREQUAL "Mission/Mission/Mission0003" AND after GREATER before
     AND change GREATER 0)
    set(compared ON)
  endif()
endif()
expect("balance --against builtin" compared)
run(balance --data data --against builtin --seeds 1 --format html --quiet)
set(charted OFF)
if(rc EQUAL 0 AND out MATCHES "data-module=\"Mission/Mission/Mission0003\" data-same=\"false\""
   AND out MATCHES "class=\"before\"")
  set(charted ON)
endif()
expect("balance --against builtin --format html" charted)
run(balance --data data --against builtin --seeds 1 --quiet)
set(tabled OFF)
if(rc EQUAL 0 AND out MATCHES "^data: export 'data', against the built-in data\n"
   AND out MATCHES "\nMISSION 1-1 [^\n]* [0-9]+% -> [0-9]+% \\(\\+[0-9]+\\)[^\n]*changed\n")
  set(tabled ON)
endif()
expect("balance --against builtin as text" tabled)

# check never fails to write JSON: a file saved in another encoding, a directory whose name is
# not UTF-8.
string(ASCII 131 108 131 114 shift_jis)  # a name in another encoding
string(ASCII 255 stray)
file(WRITE ${WORK}/data/Ship/T_Ship/SHIP1006.json "{\"name_jp\": \"${shift_jis}\"}")
foreach(dir "data" "data-${stray}")
  if(NOT dir STREQUAL "data")
    file(RENAME ${WORK}/data "${WORK}/${dir}")
  endif()
  run(check "${dir}" --format json)
  set(written OFF)
  if(rc EQUAL 1)
    string(JSON count LENGTH "${out}" findings)
    string(JSON message GET "${out}" findings 0 message)
    if(count EQUAL 1 AND message MATCHES "is not UTF-8: byte 0x83 at offset .*save it as UTF-8")
      set(written ON)
    endif()
  endif()
  expect("check --format json of '${dir}'" written)
endforeach()
file(RENAME "${WORK}/data-${stray}" ${WORK}/data)

# export --force over an edited export keeps it beside and says so.
run(export data --force)
set(kept OFF)
if(rc EQUAL 0 AND err MATCHES "data holds 2 edited files \\(Ship/T_Ship/SHIP1005.json, Ship/T_Ship/SHIP1006.json\\); the earlier export is kept in 'data.before-export'"
   AND EXISTS ${WORK}/data.before-export/Ship/T_Ship/SHIP1006.json)
  file(READ ${WORK}/data.before-export/Ship/T_Ship/SHIP1005.json old)
  if(old STREQUAL doubled)
    set(kept ON)
  endif()
endif()
expect("export --force over edits" kept)
run(export data --force)
set(quiet OFF)
if(rc EQUAL 0 AND NOT err MATCHES "kept" AND NOT EXISTS ${WORK}/data.before-export-2)
  set(quiet ON)
endif()
expect("export --force over an unchanged export" quiet)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
