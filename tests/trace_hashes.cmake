# The trace of every run, as a table of hashes: the trace hash of each run of `sortie sweep`,
# and the hash of the JSON Lines trace of a few plays with other screen aspects and seeds (the
# places where floating-point results reach the host). Two builds that play the same give the
# same table, whatever their compiler, CPU or build type.
#   cmake -DSORTIE=<sortie binary> [-DSORTIE_EMULATOR="qemu-aarch64 -L ..."] -DWORK=<folder>
#         (-DWRITE=<table file> | -DREFERENCE=<table file>) -P trace_hashes.cmake
# WRITE writes the table; REFERENCE compares with a table that another build wrote and fails,
# naming the runs, when they differ.

if(NOT SORTIE OR NOT WORK OR (NOT WRITE AND NOT REFERENCE))
  message(FATAL_ERROR "usage: cmake -DSORTIE=... -DWORK=... (-DWRITE=... | -DREFERENCE=...) "
                      "-P trace_hashes.cmake")
endif()
separate_arguments(SORTIE_EMULATOR UNIX_COMMAND "${SORTIE_EMULATOR}")
set(SORTIE ${SORTIE_EMULATOR} ${SORTIE})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${SORTIE} sweep --format json --jobs 2 RESULT_VARIABLE rc
                OUTPUT_VARIABLE sweep ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sortie sweep exited ${rc}: ${err}")
endif()
set(table "")
string(JSON count LENGTH "${sweep}" runs)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON run GET "${sweep}" runs ${i})
  set(key "")
  string(JSON value GET "${run}" module)
  string(APPEND key "${value} ")
  foreach(field name mode debug)
    string(JSON value GET "${run}" scenario ${field})
    string(APPEND key "${value} ")
  endforeach()
  string(JSON hash GET "${run}" trace_hash)
  list(APPEND table "sweep ${key}${hash}")
endforeach()

# Plays beyond the sweep's presets: another aspect scales the screen layout, another seed
# places and moves the ships elsewhere.
set(plays "Mission0005 --aspect 1.5" "Mission0005 --aspect 0.75 --mode expert"
          "Mission0010 --seed 7" "Mission0012 --seed 7" "Mission0000 --seed 3 --debug")
foreach(play IN LISTS plays)
  separate_arguments(args UNIX_COMMAND "${play}")
  execute_process(COMMAND ${SORTIE} play ${args} --format jsonl RESULT_VARIABLE rc
                  OUTPUT_VARIABLE trace ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 AND NOT rc EQUAL 1)
    message(FATAL_ERROR "sortie play ${play} exited ${rc}: ${err}")
  endif()
  # The summary's "reason", "name" and "label" word the outcome and the module for people; the
  # hash is of the trace, as the sweep's is (sortie::WriteHashedJsonLines).
  string(REGEX REPLACE ",\"(reason|name|label)\":\"[^\"]*\"" "" trace "${trace}")
  string(SHA256 hash "${trace}")
  string(REPLACE " " "_" key "${play}")
  list(APPEND table "play ${key} ${hash}")
endforeach()

list(SORT table)
list(LENGTH table entries)
string(REPLACE ";" "\n" text "${table}")
if(WRITE)
  file(WRITE ${WRITE} "${text}\n")
  message(STATUS "${entries} trace hashes written to ${WRITE}")
  return()
endif()

file(STRINGS ${REFERENCE} reference)
set(differences "")
set(found 0)
foreach(line IN LISTS table)
  list(FIND reference "${line}" at)
  if(at EQUAL -1)
    string(REGEX REPLACE " [^ ]+$" "" key "${line}")
    string(APPEND differences "\n  ${key}: not the reference's hash")
  else()
    math(EXPR found "${found} + 1")
  endif()
endforeach()
list(LENGTH reference expected)
if(NOT found EQUAL expected)
  string(APPEND differences "\n  ${found} of the reference's ${expected} entries matched")
endif()
if(differences)
  message(FATAL_ERROR "trace hashes differ from ${REFERENCE}:${differences}")
endif()
message(STATUS "${entries} trace hashes equal to ${REFERENCE}")
