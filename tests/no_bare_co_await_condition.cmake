# Fails when a source file tests a co_await directly as an if or while condition, which g++ 12
# miscompiles; the condition must declare the flag: `if (bool ended = co_await ...)`.
file(GLOB_RECURSE sources ${ROOT}/host/*.h ${ROOT}/host/*.cpp ${ROOT}/sim/*.h ${ROOT}/sim/*.cpp
     ${ROOT}/report/*.cpp ${ROOT}/sweep/*.cpp ${ROOT}/data/*.cpp
     ${ROOT}/cli/*.cpp ${ROOT}/Resoruces/*.h ${ROOT}/Resoruces/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/tests/*.cpp ${ROOT}/examples/*.cpp ${ROOT}/bench/*.cpp)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "(if|while) *\\( *[!(]* *co_await")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "co_await used as a bare condition (write `if (bool ended = co_await ...)`):${found}")
endif()
