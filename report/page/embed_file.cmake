# Writes the bytes of INPUT to OUTPUT as a comma-separated list of character literals, sixteen
# to a line, for a C++ source to #include inside a char array's braces. Character literals keep
# every byte as it is (UTF-8 included) with no string-literal length limit and no delimiter
# that the text could close.
#   cmake -DINPUT=page.js -DOUTPUT=page.js.inc -P embed_file.cmake
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=FILE -DOUTPUT=FILE.inc -P embed_file.cmake")
endif()
file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
  message(FATAL_ERROR "${INPUT} is empty: there is nothing to embed")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Sixteen literals of seven characters each to a line.
string(REPEAT "......." 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
# Written beside the output and renamed over it, so that an interrupted run leaves no half file.
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.part" "// Generated from ${name}; edit that file, not this one.\n${bytes}\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
