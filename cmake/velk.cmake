# Helpers shared by the folders' CMakeLists.

# The top library: it links every folder below it, in order, for programs and test binaries.
set(VELK_LIBRARY velk_pipeline)

# velk_library(<subsystem> SOURCES ... TESTS ...)
# Builds velk_<subsystem> on top of the folder before it in VELK_SUBSYSTEMS (VELK_BELOW) and,
# when tests are on, velk_<subsystem>_tests. A folder links only what lies below it, so a
# call upward fails to link.
function(velk_library sub)
  cmake_parse_arguments(ARG "" "" "SOURCES;TESTS" ${ARGN})
  add_library(velk_${sub} STATIC ${ARG_SOURCES})
  target_include_directories(velk_${sub} PUBLIC ${PROJECT_SOURCE_DIR})
  if(VELK_BELOW)
    target_link_libraries(velk_${sub} PUBLIC velk_${VELK_BELOW})
  endif()
  if(VELK_TESTS AND ARG_TESTS)
    add_executable(velk_${sub}_tests ${ARG_TESTS})
    target_include_directories(velk_${sub}_tests PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(velk_${sub}_tests PRIVATE ${VELK_LIBRARY} GTest::gtest GTest::gtest_main)
    # Each build tree's tests get temporary files of their own: builds side by side run the
    # same tests with the same file names at the same time.
    set(test_tmp ${CMAKE_CURRENT_BINARY_DIR}/test-tmp)
    file(MAKE_DIRECTORY ${test_tmp})
    gtest_discover_tests(velk_${sub}_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "TEST_TMPDIR=${test_tmp}/")
  endif()
endfunction()
