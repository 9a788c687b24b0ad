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

# One GoogleTest binary, registered with CTest test by test.
include(GoogleTest)
function(sf_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE sf_warnings ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Shared test helpers are included as "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Every test file starts with these heavy headers; compiling them once per binary saves most
  # of the suite's build time.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector>
    <memory> <functional> <filesystem> <map>)
  # Precompiled, the standard headers lose their system-header status, and gcc 12 at -O3
  # reports its known false overflow warnings from inside std::string.
  target_compile_options(${name} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SF_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
