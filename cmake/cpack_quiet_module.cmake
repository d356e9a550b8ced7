# Read by CPack at packaging time: the Python module has no soname, as no
# Python extension has, and CPack's shlibs scan reports that with a warning
# meant for CPack's own developers.
set(CMAKE_SUPPRESS_DEVELOPER_WARNINGS ON)
