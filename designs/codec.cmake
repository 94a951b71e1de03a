# The page description codec: the byte format of a window's description and
# of the window table. Plain C++, no Qt, so the generator, the builder, the
# tests, the fuzzer and the benchmark all share it.
add_library(wordhoard_description STATIC
  ${CMAKE_CURRENT_LIST_DIR}/description.h
  ${CMAKE_CURRENT_LIST_DIR}/codec_internal.h
  ${CMAKE_CURRENT_LIST_DIR}/description.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/codec_media.cpp
)
target_include_directories(wordhoard_description PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_features(wordhoard_description PUBLIC cxx_std_20)
set_target_properties(wordhoard_description PROPERTIES AUTOMOC OFF)
wordhoard_warnings(wordhoard_description)
