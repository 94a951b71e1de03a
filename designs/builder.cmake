# The builder: a window from its stored page description.
add_library(wordhoard_builder STATIC
  ${CMAKE_CURRENT_LIST_DIR}/build.h
  ${CMAKE_CURRENT_LIST_DIR}/build.cpp
)
target_link_libraries(wordhoard_builder PUBLIC wordhoard_forms)
if(TARGET wordhoard_description)
  target_link_libraries(wordhoard_builder PUBLIC wordhoard_description)
endif()
wordhoard_warnings(wordhoard_builder)
