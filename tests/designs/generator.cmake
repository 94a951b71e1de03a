# The design generator: the source parser and its checks, the BMP writer, the
# standard pictures, the window table and the built-in table.
if(TARGET designgen_objects AND TARGET wordhoard_builtin)
  get_property(builtin_table GLOBAL PROPERTY WORDHOARD_BUILTIN_TABLE)
  wordhoard_add_test(generator_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/generator_source_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/generator_bmp_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/generator_pictures_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/generator_table_test.cpp
    LIBS designgen_objects wordhoard_builtin)
  target_include_directories(generator_tests PRIVATE ${PROJECT_SOURCE_DIR}/designs)
  target_compile_definitions(generator_tests PRIVATE
    WORDHOARD_GENERATOR_FIXTURES="${CMAKE_CURRENT_LIST_DIR}"
    WORDHOARD_DESIGNS_DIR="${PROJECT_SOURCE_DIR}/designs"
    WORDHOARD_BUILTIN_TABLE_FILE="${builtin_table}"
    WORDHOARD_DESIGNGEN="$<TARGET_FILE:designgen>")
  add_dependencies(generator_tests designgen)
endif()
