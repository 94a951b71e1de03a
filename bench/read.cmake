# Reading every built-in description, side by side with a memcpy of the same bytes.
add_executable(bench_read ${CMAKE_CURRENT_LIST_DIR}/read_descriptions.cpp)
target_link_libraries(bench_read PRIVATE wordhoard_description benchmark::benchmark)
target_include_directories(bench_read PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/designs)
target_compile_definitions(bench_read PRIVATE
  WORDHOARD_DESCRIPTIONS_BIN="${CMAKE_BINARY_DIR}/designs/descriptions.bin")
set_target_properties(bench_read PROPERTIES AUTOMOC OFF)
wordhoard_warnings(bench_read)
