# The one CPack run makes four Debian packages: tarnel (the programs, from
# every install() without a component), libtarnel2 (the shared library),
# libtarnel-dev (headers, CMake package, pkg-config file) and, when the
# module was built, python3-tarnel (for the python3 it was built for).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified library dev)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(tarnel_deb_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME tarnel)
# CPack puts the common summary first; each package adds its own text.
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The fonts are the window's: only the programs' package needs them.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
unset(CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libtarnel2)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# The loader's cache is refreshed by dpkg's trigger, not by a script.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/library/triggers)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "The shared library libtarnel: the engine of the window and of
tarnel-forms for other programs. It builds verb forms from a stem, an agent,
a patient and a prefix, and analyses forms back to their stems and persons,
through a C interface and a C++ one.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtarnel-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libtarnel2 (= ${tarnel_deb_version})")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Development files for libtarnel: the headers of the C interface
<tarnel/tarnel.h> and of the C++ interface <tarnel/tarnel.hpp>, the CMake
package (find_package(Tarnel), target Tarnel::tarnel) and the pkg-config
file tarnel.pc.")

if(TARNEL_PYTHON_BUILT)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-tarnel)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # A compiled module imports only in the Python it was built for.
  math(EXPR next_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${TARNEL_PYTHON_VERSION}~), python3 (<< ${Python3_VERSION_MAJOR}.${next_minor})")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "The Python 3 module tarnel: verb forms, paradigms, segmentation
and glosses, expansion of stem lists and analysis of forms against a stem
list, with the same results as the command tarnel-forms.")
  # shlibs are made for libtarnel; CPack also looks at the module, which as
  # every Python extension has no soname, and warns about it as a warning for
  # CPack's own developers. The module needs no shlibs entry: nothing links it.
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_quiet_module.cmake)
endif()
