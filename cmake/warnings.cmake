# Our own code builds with warnings as errors; third-party headers come in as SYSTEM.
add_library(sf_warnings INTERFACE)
target_compile_options(sf_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Werror)

# Sets up an executable or library of ours: warnings, include root.
function(sf_target name)
  target_link_libraries(${name} PRIVATE sf_warnings)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The precompiled header every test binary shares. Precompiled, the standard headers lose their
# system-header status, and gcc 12 at -O3 reports its known false overflow warnings from inside
# std::string, hence the options.
# Every test compiles with -pthread (which defines _REENTRANT), as some of their libraries ask.
set(SF_TEST_PCH_OPTIONS -Wno-stringop-overflow -Wno-array-bounds -pthread)
function(sf_test_pch)
  if(TARGET sf_test_pch)
    return()
  endif()
  add_library(sf_test_pch STATIC ${PROJECT_SOURCE_DIR}/tests/support/pch_anchor.cpp)
  target_link_libraries(sf_test_pch PRIVATE sf_warnings GTest::gtest GTest::gmock)
  target_precompile_headers(sf_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>
    <memory> <functional> <filesystem> <map>)
  target_compile_options(sf_test_pch PRIVATE ${SF_TEST_PCH_OPTIONS})
endfunction()

# One GoogleTest binary, registered with CTest test by test.
include(GoogleTest)
function(sf_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE sf_warnings ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Shared test helpers are included as "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Every test file starts with the same heavy headers: compiled once for all test binaries.
  sf_test_pch()
  target_precompile_headers(${name} REUSE_FROM sf_test_pch)
  target_compile_options(${name} PRIVATE ${SF_TEST_PCH_OPTIONS})
  target_link_options(${name} PRIVATE -pthread)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SF_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
