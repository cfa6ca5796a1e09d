# Helpers shared by the folder CMakeLists: every folder is one static library
# built from its *.cpp files (tests, mains, fuzz targets, benchmarks and test
# rigs left out) and, with DISCARIA_TESTS, one GoogleTest binary built from its
# *_test.cpp files; each program is built from its main and installed in bin/.
# With DISCARIA_FUZZ each *_fuzz.cpp of a folder becomes a libFuzzer target
# linked with the folder's library; the target `fuzz_targets` builds them all.

# discaria_library(<name> DEPS <libs...> [RIGS <sources...>] [RIG_DEPS <libs...>]
#                  [FUZZ_DEPS <libs...>]): the library <name> of the folder.
# RIGS are the folder's test rigs and fakes: they stay out of the product
# library and make the test-only library <name>_rigs (on <name> and RIG_DEPS),
# built only for the tests, fuzz targets and benchmarks that link it.
# FUZZ_DEPS: what the folder's fuzz targets link besides <name>.
function(discaria_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;RIGS;RIG_DEPS;FUZZ_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|_main|_fuzz|_bench|test_support)\\.cpp$")
  foreach(rig ${ARG_RIGS})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${rig})
  endforeach()
  if(ARG_RIGS)
    add_library(${name}_rigs STATIC EXCLUDE_FROM_ALL ${ARG_RIGS})
    target_link_libraries(${name}_rigs PUBLIC ${name} ${ARG_RIG_DEPS})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  if(sources)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(DISCARIA_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
    foreach(source ${fuzzers})
      get_filename_component(target ${source} NAME_WE)
      add_executable(${target} ${source})
      target_link_libraries(${target} PRIVATE ${name} ${ARG_FUZZ_DEPS})
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      set_property(GLOBAL APPEND PROPERTY DISCARIA_FUZZ_TARGETS ${target})
    endforeach()
  endif()
endfunction()

# discaria_program(<name> <main.cpp> DEPS <libs...>): the program <name>,
# installed in bin/ by `make install` and part of the target `programs`.
function(discaria_program name main)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_dependencies(programs ${name})
endfunction()

# discaria_tests(<name> DEPS <libs...> [DEFINITIONS <defs...>]): one test
# binary <name>_tests from the folder's *_test.cpp (plus its helpers for
# tests, the files *test_support.cpp), registered with CTest. Nothing without
# DISCARIA_TESTS.
function(discaria_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;DEFINITIONS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*test_support.cpp)
  if(NOT DISCARIA_TESTS OR NOT tests)
    return()
  endif()
  add_executable(${name}_tests ${tests} ${support})
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE ${ARG_DEFINITIONS})
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DISCARIA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
