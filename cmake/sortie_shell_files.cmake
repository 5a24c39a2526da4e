# The manual page and the shells' completion scripts of the built `sortie`, written by the
# command itself from its one command table, under OUT in the layout they install to.
#   cmake -DSORTIE="<sortie binary, with its emulator>" -DOUT=<folder> -P sortie_shell_files.cmake
separate_arguments(SORTIE UNIX_COMMAND "${SORTIE}")
foreach(entry "help;--manual|man/man1/sortie.1"
              "completion;bash|bash-completion/completions/sortie"
              "completion;zsh|zsh/site-functions/_sortie"
              "completion;fish|fish/vendor_completions.d/sortie.fish")
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} args)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 path)
  get_filename_component(folder "${OUT}/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  # Written beside and moved into place, so that a failed run leaves no half file.
  execute_process(COMMAND ${SORTIE} ${args} OUTPUT_FILE "${OUT}/${path}.tmp" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE "${OUT}/${path}.tmp")
    message(FATAL_ERROR "sortie ${args}: exit ${rc}")
  endif()
  file(RENAME "${OUT}/${path}.tmp" "${OUT}/${path}")
endforeach()
