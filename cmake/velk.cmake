# Helpers shared by the folders' CMakeLists.

# The whole library as one link group, for programs and test binaries.
set(VELK_LINK_GROUP "$<LINK_GROUP:RESCAN,velk_platform,velk_io,velk_tree,velk_context,velk_pipeline,velk_dict,velk_lexer,velk_parser,velk_clean,velk_print,velk_report,velk_access,velk_html5>")

# velk_library(<subsystem> SOURCES ... TESTS ...)
# Builds velk_<subsystem> and, when tests are on, velk_<subsystem>_tests.
function(velk_library sub)
  cmake_parse_arguments(ARG "" "" "SOURCES;TESTS" ${ARGN})
  add_library(velk_${sub} STATIC ${ARG_SOURCES})
  target_include_directories(velk_${sub} PUBLIC ${PROJECT_SOURCE_DIR})
  if(VELK_TESTS AND ARG_TESTS)
    add_executable(velk_${sub}_tests ${ARG_TESTS})
    target_include_directories(velk_${sub}_tests PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(velk_${sub}_tests PRIVATE ${VELK_LINK_GROUP} GTest::gtest GTest::gtest_main)
    # Each build tree's tests get temporary files of their own: builds side by side run the
    # same tests with the same file names at the same time.
    set(test_tmp ${CMAKE_CURRENT_BINARY_DIR}/test-tmp)
    file(MAKE_DIRECTORY ${test_tmp})
    gtest_discover_tests(velk_${sub}_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "TEST_TMPDIR=${test_tmp}/")
  endif()
endfunction()
