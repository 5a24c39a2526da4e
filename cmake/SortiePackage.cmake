# The CMake package `sortie`: install rules for the runtime (sortie::host, sortie::script,
# sortie::capi, and the C interface as a shared library, sortie::capi_shared: libsortie.so.0)
# and their headers, the package's config and version files, and the same
# targets exported from the build tree.
#
# Headers go under one prefix, include/sortie, laid out as in the source tree
# (include/sortie/host/mission_host.h, include/sortie/Resoruces/Script/define.h) because the
# modules include each other by those paths; the C interface's header is
# include/sortie/sortie.h, included as <sortie/sortie.h>.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SORTIE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/sortie)

install(TARGETS sortie_host sortie_script sortie_capi sortie_capi_shared
        EXPORT sortieTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The public headers only: host/ (the operation list host/mission_operations.def, which the C
# header's table is made of, among them) but the runtime's own save encoding and outcome watch,
# and of the modules `define` alone; the modules' runtime and their steps are the library's.
# (host/recording_host.h and host/record_fields.h stay: the save's and the records' public
# headers include them.)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sortie/host
        FILES_MATCHING PATTERN "*.h" PATTERN "*.def"
        PATTERN "save_encoding.h" EXCLUDE PATTERN "outcome_watch.h" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/Resoruces/Script/define.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sortie/Resoruces/Script)
install(FILES ${PROJECT_SOURCE_DIR}/capi/sortie/sortie.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sortie)

# pkg-config, for a build without CMake: `pkg-config --cflags --libs sortie` compiles and links
# a C engine against the shared library. Relocatable: the prefix is found from the file's place.
file(RELATIVE_PATH SORTIE_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" SORTIE_PC_TO_PREFIX "${SORTIE_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/sortie.pc.in ${PROJECT_BINARY_DIR}/sortie.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/sortie.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The toolchain files, for an engine that cross-builds sortie as sortie's own CI does.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/cmake/toolchains/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/sortie/toolchains FILES_MATCHING PATTERN "*.cmake")
if(TARGET sortie)
  install(TARGETS sortie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its manual page and completion scripts, where man and the shells look for them.
  if(SORTIE_SHELL_FILES)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/share/ DESTINATION ${CMAKE_INSTALL_DATADIR})
  endif()
endif()

install(EXPORT sortieTargets NAMESPACE sortie:: DESTINATION ${SORTIE_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/sortieConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/sortieConfig.cmake
                              INSTALL_DESTINATION ${SORTIE_INSTALL_CMAKEDIR})
# 0.x: a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/sortieConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/sortieConfig.cmake ${PROJECT_BINARY_DIR}/sortieConfigVersion.cmake
        DESTINATION ${SORTIE_INSTALL_CMAKEDIR})

# The build tree as a package too: -Dsortie_DIR=<this build folder> finds it without installing.
export(EXPORT sortieTargets NAMESPACE sortie:: FILE ${PROJECT_BINARY_DIR}/sortieTargets.cmake)
