# The design generator (designgen), the built-in window table it writes from
# the design sources, and the library that embeds that table in the program.
if(TARGET wordhoard_description)
  # The generator's parts and every drawer, as objects, so that each drawer's
  # registration runs in the tool and in the tests that link these objects.
  file(GLOB designgen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/generator/*.cpp)
  list(REMOVE_ITEM designgen_sources ${CMAKE_CURRENT_LIST_DIR}/generator/main.cpp)
  file(GLOB designgen_drawers CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*.cpp)
  add_library(designgen_objects OBJECT ${designgen_sources} ${designgen_drawers})
  target_link_libraries(designgen_objects PUBLIC wordhoard_description wordhoard_cp1252 Qt6::Gui)
  target_include_directories(designgen_objects PUBLIC ${CMAKE_CURRENT_LIST_DIR}/generator)
  wordhoard_warnings(designgen_objects)

  add_executable(designgen ${CMAKE_CURRENT_LIST_DIR}/generator/main.cpp)
  target_link_libraries(designgen PRIVATE designgen_objects)
  wordhoard_warnings(designgen)

  # The window table, from every design source in designs/windows.list. The
  # drawers write the worksheets' answer keys into the data folder as they go.
  set(WORDHOARD_BUILTIN_TABLE ${CMAKE_BINARY_DIR}/designs/descriptions.bin)
  set_property(GLOBAL PROPERTY WORDHOARD_BUILTIN_TABLE ${WORDHOARD_BUILTIN_TABLE})
  file(GLOB design_windows CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows/*.design)
  file(GLOB_RECURSE design_content CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/content/*)
  file(GLOB_RECURSE design_pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pictures/*)
  set(designgen_env QT_QPA_PLATFORM=offscreen)
  if(WORDHOARD_SANITIZE)
    # Qt and fontconfig keep caches to the end of the process; only real
    # faults should stop the build.
    list(APPEND designgen_env ASAN_OPTIONS=detect_leaks=0)
  endif()
  add_custom_command(OUTPUT ${WORDHOARD_BUILTIN_TABLE}
    COMMAND ${CMAKE_COMMAND} -E env ${designgen_env}
            $<TARGET_FILE:designgen> build
            --designs ${CMAKE_CURRENT_LIST_DIR}
            --list ${CMAKE_CURRENT_LIST_DIR}/windows.list
            --out ${WORDHOARD_BUILTIN_TABLE}
            --data ${WORDHOARD_PROGRAM_DIR}
    DEPENDS designgen ${CMAKE_CURRENT_LIST_DIR}/windows.list
            ${design_windows} ${design_content} ${design_pictures}
    COMMENT "Generating the built-in window table"
    VERBATIM)
  add_custom_target(wordhoard_builtin_table DEPENDS ${WORDHOARD_BUILTIN_TABLE})

  # The table inside the program, compressed by the resource compiler and
  # unpacked once on first use.
  add_library(wordhoard_builtin STATIC
    ${CMAKE_CURRENT_LIST_DIR}/builtin.h
    ${CMAKE_CURRENT_LIST_DIR}/builtin.cpp)
  target_link_libraries(wordhoard_builtin PUBLIC wordhoard_description Qt6::Core)
  wordhoard_warnings(wordhoard_builtin)
  set_source_files_properties(${WORDHOARD_BUILTIN_TABLE} PROPERTIES
    GENERATED TRUE QT_RESOURCE_ALIAS descriptions.bin)
  qt_add_resources(wordhoard_builtin wordhoard_builtin_table_resource
    PREFIX /wordhoard
    BIG_RESOURCES
    FILES ${WORDHOARD_BUILTIN_TABLE})
  add_dependencies(wordhoard_builtin wordhoard_builtin_table)
endif()
