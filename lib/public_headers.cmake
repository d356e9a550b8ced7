# The engine headers that the public C++ API is made of, copied under
# include/tarnel/ with their includes made relative.
set(public_engine_headers export.h text.h build_form.h inventories.h utf8.h)
set(TARNEL_PUBLIC_DIR ${CMAKE_CURRENT_BINARY_DIR}/public CACHE INTERNAL "the copied public engine headers")
set(TARNEL_PUBLIC_COPIES "")
foreach(header ${public_engine_headers})
  set(copy ${TARNEL_PUBLIC_DIR}/tarnel/${header})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/engine/${header} -DOUTPUT=${copy}
            -P ${PROJECT_SOURCE_DIR}/cmake/public_header.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/engine/${header} ${PROJECT_SOURCE_DIR}/cmake/public_header.cmake
    COMMENT "Copying the public header tarnel/${header}")
  list(APPEND TARNEL_PUBLIC_COPIES ${copy})
endforeach()
add_custom_target(tarnel_public_headers DEPENDS ${TARNEL_PUBLIC_COPIES})

