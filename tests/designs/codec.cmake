# Tests of the page description codec, and its fuzz target.
wordhoard_add_test(codec_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/codec_format_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec_read_checks_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec_table_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec_media_tests.cpp
  LIBS wordhoard_description)

# libFuzzer target (clang): the codec's sources built with coverage and the
# address and undefined-behaviour sanitizers, and the tool that writes its seeds.
if(WORDHOARD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WORDHOARD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  get_target_property(wordhoard_codec_sources wordhoard_description SOURCES)
  add_executable(fuzz_read_description ${CMAKE_CURRENT_LIST_DIR}/fuzz_read_description.cpp ${wordhoard_codec_sources})
  target_include_directories(fuzz_read_description PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../..)
  target_compile_options(fuzz_read_description PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_read_description PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(fuzz_read_description PROPERTIES AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)

  add_executable(fuzz_seed_writer ${CMAKE_CURRENT_LIST_DIR}/fuzz_seed_writer.cpp)
  target_link_libraries(fuzz_seed_writer PRIVATE wordhoard_description)
  set_target_properties(fuzz_seed_writer PROPERTIES AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_read_description fuzz_seed_writer)
  if(TARGET wordhoard_builtin_table)
    add_dependencies(fuzz_read_description wordhoard_builtin_table)
  endif()
endif()
