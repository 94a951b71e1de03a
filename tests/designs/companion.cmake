# The companion PDF writer.
wordhoard_add_test(companion_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/companion_test.cpp
  LIBS wordhoard_companion)
