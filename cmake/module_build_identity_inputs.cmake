# The inputs of the mission modules' build identities, said once: read by the build
# (CMakeLists.txt, which reruns the identity step when one changes) and by the step itself
# (module_build_identity.cmake).
#
# sortie_identity_inputs(ROOT MODULES SHARED): sets MODULES to the mission modules' sources and
# SHARED to the sources that every mission runs on (the runtime of the modules, their shared
# steps, the script thread and the frame loop), both relative to ROOT and sorted.
function(sortie_identity_inputs root modules_var shared_var)
  # In the build the globs are checked again at every build, so a file added is seen.
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE sources ${again} RELATIVE ${root} ${root}/Resoruces/Script/Mission/*.cpp
       ${root}/Resoruces/Script/Mission/*.h ${root}/Resoruces/Script/MissionSteps/*.cpp
       ${root}/Resoruces/Script/MissionSteps/*.h)
  set(modules "")
  set(shared Resoruces/Script/CommonFunction.h Resoruces/Script/CommonFunction.cpp
             Resoruces/Script/define.h host/script_task.h host/script_task.cpp
             host/mission_driver.h host/mission_driver.cpp host/mission_host.h
             host/mission_operations.def host/mission_operations.h host/define_values.h
             host/mission_module.h host/mission_definition.h host/standard_output.h
             host/outcome_watch.h)
  foreach(file IN LISTS sources)
    if(file MATCHES "^Resoruces/Script/Mission/.*/Mission[^/]*\\.cpp$")
      list(APPEND modules ${file})
    else()
      list(APPEND shared ${file})
    endif()
  endforeach()
  list(SORT modules)
  list(SORT shared)
  set(${modules_var} ${modules} PARENT_SCOPE)
  set(${shared_var} ${shared} PARENT_SCOPE)
endfunction()
