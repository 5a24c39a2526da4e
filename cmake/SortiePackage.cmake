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
# host/mission_operations.def is the operation list that the C header's table is made of.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sortie/host
        FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Resoruces/Script/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sortie/Resoruces/Script
        FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/capi/sortie/sortie.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sortie)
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
