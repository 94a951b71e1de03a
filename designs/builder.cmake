# The builder: a window of the forms runtime from its stored page description.
if(TARGET wordhoard_description)
  add_library(wordhoard_builder STATIC
    ${CMAKE_CURRENT_LIST_DIR}/build.h
    ${CMAKE_CURRENT_LIST_DIR}/build.cpp
  )
  target_link_libraries(wordhoard_builder PUBLIC wordhoard_forms wordhoard_description)
  wordhoard_warnings(wordhoard_builder)
endif()
