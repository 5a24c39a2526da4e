# The mission page's own files, embedded into the report library at build time: each becomes a
# list of character literals in the build tree that html_report_page.cpp includes, so that the
# binary stays self-contained and the page loads nothing.
set(SORTIE_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SORTIE_PAGE_OUT ${PROJECT_BINARY_DIR}/generated/report/page)
set(SORTIE_PAGE_INCLUDES "")
foreach(file page.css panels.html page.js)
  add_custom_command(
    OUTPUT ${SORTIE_PAGE_OUT}/${file}.inc
    COMMAND ${CMAKE_COMMAND} -DINPUT=${SORTIE_PAGE_DIR}/${file} -DOUTPUT=${SORTIE_PAGE_OUT}/${file}.inc
            -P ${SORTIE_PAGE_DIR}/embed_file.cmake
    DEPENDS ${SORTIE_PAGE_DIR}/${file} ${SORTIE_PAGE_DIR}/embed_file.cmake
    COMMENT "Embedding the page's ${file}"
    VERBATIM)
  list(APPEND SORTIE_PAGE_INCLUDES ${SORTIE_PAGE_OUT}/${file}.inc)
endforeach()
target_sources(sortie_report PRIVATE ${SORTIE_PAGE_INCLUDES})
target_include_directories(sortie_report PRIVATE ${PROJECT_BINARY_DIR}/generated)
