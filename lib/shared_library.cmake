# libtarnel: the engine and the library as a shared library for other
# programs, with the C and C++ interfaces. Built from the engine's and the
# library's own sources (lib/sources.txt) with hidden visibility, so that only what is marked
# TARNEL_EXPORT or TARNEL_API is exported; the programs link the static
# library made from the same sources.
add_library(tarnel_library SHARED ${tarnel_sources_engine} ${tarnel_sources})
target_include_directories(tarnel_library
  PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
         $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
  PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(tarnel_library PRIVATE utf8cpp EXPAT::EXPAT)
target_compile_features(tarnel_library INTERFACE cxx_std_20)
set_target_properties(tarnel_library PROPERTIES
  OUTPUT_NAME tarnel
  EXPORT_NAME tarnel
  VERSION ${PROJECT_VERSION}.0
  SOVERSION 2
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# Nothing undefined is left for the loader to find in the programs. The
# sanitizers' and the fuzzer's runtimes are linked into the programs only.
target_link_options(tarnel_library PRIVATE -Wl,--as-needed
                    -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
set_property(TARGET tarnel_library APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
if(NOT TARNEL_SANITIZE AND NOT TARNEL_FUZZ)
  target_link_options(tarnel_library PRIVATE -Wl,--no-undefined)
endif()

install(TARGETS tarnel_library EXPORT TarnelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT dev)
file(GLOB public_headers ${CMAKE_CURRENT_SOURCE_DIR}/include/tarnel/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/include/tarnel/*.hpp)
install(FILES ${public_headers}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnel COMPONENT dev)

include(CMakePackageConfigHelpers)
set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tarnel)
install(EXPORT TarnelTargets NAMESPACE Tarnel:: DESTINATION ${cmake_dir} COMPONENT dev)
configure_package_config_file(TarnelConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TarnelConfig.cmake INSTALL_DESTINATION ${cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TarnelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TarnelConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/TarnelConfigVersion.cmake
        DESTINATION ${cmake_dir} COMPONENT dev)

# pkg-config: paths relative to the .pc file, so that any prefix works.
file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(tarnel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tarnel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tarnel.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# Each package carries its own copyright and changelog, as Debian wants.
foreach(component library dev)
  if(component STREQUAL library)
    set(package libtarnel2)
  else()
    set(package libtarnel-dev)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${CMAKE_BINARY_DIR}/data/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
