# Tests of the builder: windows built from hand-made description trees.
if(TARGET wordhoard_builder)
  wordhoard_add_test(builder_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/builder_test.cpp
    LIBS wordhoard_builder)
  target_include_directories(builder_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/forms ${CMAKE_CURRENT_LIST_DIR})
endif()
