# The companion PDF "puzzle-almanac-full.pdf" in the data folder: every
# worksheet's caption and pictures, printed from the built-in window table.
add_library(wordhoard_companion STATIC
  ${CMAKE_CURRENT_LIST_DIR}/companion/companion.h
  ${CMAKE_CURRENT_LIST_DIR}/companion/companion.cpp)
target_link_libraries(wordhoard_companion PUBLIC wordhoard_description Qt6::Gui)
target_include_directories(wordhoard_companion PUBLIC ${CMAKE_CURRENT_LIST_DIR}/companion)
wordhoard_warnings(wordhoard_companion)

add_executable(companiongen ${CMAKE_CURRENT_LIST_DIR}/companion/main.cpp)
target_link_libraries(companiongen PRIVATE wordhoard_companion)
wordhoard_warnings(companiongen)

set(companion_pdf ${WORDHOARD_PROGRAM_DIR}/puzzle-almanac-full.pdf)
add_custom_command(OUTPUT ${companion_pdf}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:companiongen> --table ${WORDHOARD_BUILTIN_TABLE} --out ${companion_pdf}
  DEPENDS companiongen ${WORDHOARD_BUILTIN_TABLE} wordhoard_builtin_table
  COMMENT "Writing the companion PDF"
  VERBATIM)
add_custom_target(wordhoard_companion_pdf ALL DEPENDS ${companion_pdf})
