# Shared helpers for the folders' CMakeLists.
#
# Every folder builds one static library from the .cpp files directly inside it
# and one GoogleTest executable from the .cpp files of its tests/ folder, so a new
# unit or test file needs no edit of a CMakeLists.

set(ROOFPLAN_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Test executables are built for a short build, not for speed: most of a test
# unit's compile time goes into optimising and describing GoogleTest's
# expansions, while the code under test stays in the optimised libraries. Line
# tables keep backtraces readable; to step through a test with its variables,
# configure with -DROOFPLAN_TEST_COMPILE_OPTIONS="-O0;-g".
set(ROOFPLAN_TEST_COMPILE_OPTIONS -O0 -g1 CACHE STRING "Compile options of the test executables' own units")

# roofplan_test_options(<target>): the warnings and build options of a test executable.
function(roofplan_test_options name)
  target_compile_options(${name} PRIVATE ${ROOFPLAN_WARNINGS} ${ROOFPLAN_TEST_COMPILE_OPTIONS})
endfunction()

# roofplan_library(<name> [SHARED] [DEPS <targets...>] [SUBDIRS <folders...>])
# SUBDIRS adds the .cpp files of sub-folders (their tests/ folders too).
# SHARED builds a shared library instead: for the code whose state must exist
# once per process however many server libraries the process loads.
function(roofplan_library name)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    # A folder whose units are still to come: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    return()
  endif()
  # The fuzz build links everything into its targets: sanitizer runtimes do not
  # resolve in shared libraries linked with --no-undefined.
  if(ARG_SHARED AND NOT ROOFPLAN_FUZZ)
    add_library(${name} SHARED ${sources})
    # Calls inside the library bind inside it.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ROOFPLAN_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# roofplan_tests(<name> [DEPS <targets...>] [LABELS <labels...>] [SUBDIRS <folders...>])
function(roofplan_tests name)
  if(ROOFPLAN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  foreach(sub ${ARG_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/tests/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  roofplan_test_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    PROPERTIES LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# roofplan_outside_tests(<name> LABEL <net|db> [FOLDER <folder>] [DEPS <targets...>]
#                        [NEEDS <targets...>] [DEFINITIONS <defs...>] [TIMEOUT <seconds>])
# Tests that reach outside the process: `net` starts httpsrvr on loopback (its
# path comes as ROOFPLAN_HTTPSRVR_PATH), `db` starts a throwaway MariaDB and
# runs as one process so one database server serves all its cases. FOLDER is
# the folder of the sources (tests/net or tests/db by default); NEEDS are
# targets that must be built first (server libraries, regsvr).
function(roofplan_outside_tests name)
  if(ROOFPLAN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LABEL;FOLDER;TIMEOUT" "DEPS;NEEDS;DEFINITIONS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER tests/${ARG_LABEL})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  roofplan_test_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  set(needs ${ARG_NEEDS})
  if(ARG_LABEL STREQUAL "net")
    list(APPEND needs httpsrvr)
  endif()
  list(REMOVE_DUPLICATES needs)
  if(needs)
    add_dependencies(${name} ${needs})
  endif()
  if("httpsrvr" IN_LIST needs)
    # httpsrvr is defined by server/; the generator expression waits for it.
    target_compile_definitions(${name} PRIVATE ROOFPLAN_HTTPSRVR_PATH="$<TARGET_FILE:httpsrvr>")
  endif()
  if(ARG_LABEL STREQUAL "db")
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
      set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS db TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
