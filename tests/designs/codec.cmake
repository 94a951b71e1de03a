# Tests of the page description codec, and its fuzz target.
wordhoard_add_test(codec_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/codec_format_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec_read_checks_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec_table_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec_media_tests.cpp
  LIBS wordhoard_description)
