# Run by `cmake --install` for the python component: puts the package where
# the interpreter it was built for looks under the prefix given at install
# time (see site_dir.py), or under TARNEL_PYTHON_DIR when that is set. A
# prefix named usr is the system's /usr, perhaps staged (CPack builds the
# Debian package in a folder .../usr): it gets the folder /usr would.
# Set by the install(CODE) that includes this file: tarnel_python,
# tarnel_site_script, tarnel_python_dir, tarnel_module, tarnel_package_files,
# tarnel_strip.
if(tarnel_python_dir)
  set(relative "${tarnel_python_dir}")
else()
  get_filename_component(prefix_name "${CMAKE_INSTALL_PREFIX}" NAME)
  set(asked "${CMAKE_INSTALL_PREFIX}")
  if(prefix_name STREQUAL "usr")
    set(asked /usr)
  endif()
  execute_process(COMMAND "${tarnel_python}" "${tarnel_site_script}" "${asked}"
                  OUTPUT_VARIABLE relative RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR relative STREQUAL "")
    message(FATAL_ERROR "${tarnel_python} could not say where its modules go under ${asked}; "
                        "set TARNEL_PYTHON_DIR")
  endif()
endif()
set(destination "${CMAKE_INSTALL_PREFIX}/${relative}/tarnel")
file(INSTALL DESTINATION "${destination}" TYPE SHARED_LIBRARY FILES "${tarnel_module}")
# Stripped when the install strips (cmake --install --strip, and CPack), as
# install(TARGETS) would.
if(CMAKE_INSTALL_DO_STRIP AND tarnel_strip)
  get_filename_component(module_name "${tarnel_module}" NAME)
  execute_process(COMMAND "${tarnel_strip}" --strip-unneeded
                          "$ENV{DESTDIR}${destination}/${module_name}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tarnel_strip} failed on ${destination}/${module_name}")
  endif()
endif()
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES ${tarnel_package_files})
