# Fails when the module files of the tree and the two module lists disagree: every mission
# module's file (Mission*.cpp below Resoruces/Script/Mission/) must be a row of
# Mission/MissionModules.def, every definition module's file (the .cpp files of Ship/, Field/,
# GameObject/, Formation/ and UI/ but the kinds' tables, *Modules.cpp) a row of
# DefinitionModules.def, each with its folder; and every row must have its file.
set(script ${ROOT}/Resoruces/Script)
set(problems "")

function(compare list_file pattern)
  file(STRINGS ${list_file} rows REGEX "^SORTIE_[A-Z_]+\\(")
  set(listed "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^SORTIE_[A-Z_]+\\(([A-Za-z0-9_]+), \"([^\"]*)\".*$" "\\2\\1.cpp" file "${row}")
    list(APPEND listed ${file})
    if(NOT EXISTS ${script}/${file})
      string(APPEND problems "\n  ${list_file} lists ${file}, which does not exist")
    endif()
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${script} ${pattern})
  foreach(file IN LISTS files)
    if(file MATCHES "Modules\\.cpp$")
      continue()
    endif()
    list(FIND listed ${file} at)
    if(at EQUAL -1)
      string(APPEND problems "\n  ${file} is a module file that ${list_file} does not list")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

compare(${script}/Mission/MissionModules.def ${script}/Mission/Mission*.cpp)
compare(${script}/DefinitionModules.def "${script}/Ship/*.cpp;${script}/Field/*.cpp;${script}/GameObject/*.cpp;${script}/Formation/*.cpp;${script}/UI/*.cpp")
if(problems)
  message(FATAL_ERROR "the module lists and the tree's module files disagree:${problems}")
endif()
