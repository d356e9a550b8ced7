# Reads lib/sources.txt, the one list of the library's sources, into
# tarnel_sources_<group> (engine, portable, files): absolute paths, in the
# file's order. CMake configures again when the list changes. Included by
# the native build and by the WebAssembly one (web/wasm), whose projects
# start in different folders: paths are from this file's.
get_filename_component(tarnel_source_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(tarnel_source_list ${tarnel_source_root}/lib/sources.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tarnel_source_list})
file(STRINGS ${tarnel_source_list} tarnel_source_lines REGEX "^[a-z]+ ")
foreach(group engine portable files)
  set(tarnel_sources_${group} "")
endforeach()
foreach(line ${tarnel_source_lines})
  string(REGEX MATCH "^([a-z]+) +(.+)$" matched "${line}")
  set(group ${CMAKE_MATCH_1})
  if(NOT DEFINED tarnel_sources_${group})
    message(FATAL_ERROR "lib/sources.txt: unknown group '${group}' in '${line}'")
  endif()
  list(APPEND tarnel_sources_${group} ${tarnel_source_root}/${CMAKE_MATCH_2})
endforeach()
