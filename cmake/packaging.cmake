# The Debian package, made by `cpack -G DEB` from any build tree: the
# programs under /usr, dependencies computed from the binaries by
# dpkg-shlibdeps, and the fonts the window draws with.
set(CPACK_PACKAGE_NAME tarnel)
set(CPACK_PACKAGE_VENDOR "The Tarnel verb forms developers")
set(CPACK_PACKAGE_CONTACT "The Tarnel verb forms developers <developers@tarnel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "person-indexed verb forms of the Tarnel language")
set(CPACK_PACKAGE_DESCRIPTION
    "A window for people who learn, teach or document Tarnel: type a verb stem,
choose the agent, the patient and an orientational prefix, and read the
person-indexed form. The command tarnel-forms gives the same forms for
scripts: one form, a paradigm, a batch of rows, or every form of a stem list.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tarnel.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for Arial, which fontconfig finds as Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(${CMAKE_CURRENT_LIST_DIR}/library_packages.cmake)
include(CPack)
